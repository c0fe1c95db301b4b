/*
 * Builds a report's text one line at a time: the print calls place text in ReportLine by column,
 * and EndReportLine moves it to the file text and notes where it began. Calls for one line should
 * run from left to right, since PrintTextAt cuts away what stands past its column while
 * PrintAmountAt only appends. The free functions shape amounts, ratios and the footer.
 */
#include "budget/report_text.h"

#include <algorithm>
#include <cstdlib>

#include "budget/budget_tables.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

constexpr std::int64_t kLargestAmount = 999999999900;  // 99,999,999.99 in ten-thousandths

int columnOf(int x) { return (x - kReportLeft) / kReportTwipsPerCol; }

}  // namespace

ReportText::ReportText() : LineOffsets(1001, 0) {}

void ReportText::PrintTextAt(int x, const std::string& text) {
  const std::size_t col = static_cast<std::size_t>(std::max(0, columnOf(x)));
  if (ReportLine.size() <= col) {
    ReportLine.resize(col, ' ');
  } else {
    ReportLine.resize(col);
    ReportLine += ' ';
  }
  ReportLine += text;
}

void ReportText::PrintRightAt(int x, const std::string& text) {
  PrintTextAt(x - (static_cast<int>(text.size()) - 3) * kReportTwipsPerCol, text);
}

void ReportText::PrintCentred(const std::string& text) {
  const std::string trimmed = trimText(text);
  // A text wider than the page starts at its left edge.
  const int pad = std::max(0, (96 - static_cast<int>(trimmed.size())) / 2);
  PrintTextAt(kReportLeft, std::string(static_cast<std::size_t>(pad), ' ') + trimmed);
  EndReportLine();
}

void ReportText::EndReportLine() {
  if (static_cast<std::size_t>(ReportLineCount) >= LineOffsets.size()) LineOffsets.resize(LineOffsets.size() + 1000, 0);
  // Taken before the line is appended, so the first line gets 1.
  LineOffsets[static_cast<std::size_t>(ReportLineCount)] = static_cast<std::int32_t>(text_.size()) + 1;
  ++ReportLineCount;
  text_ += ReportLine;
  text_ += "\r\n";
  ReportLine.clear();
}

void ReportText::PrintAmountAt(int x, Currency value, bool isPercent) {
  bool negative = false;
  const std::string text = amountText(value, isPercent, negative);
  // At column 40 on an empty line, "1,234" ends at 43 and "(1,234)" at 44, so the digits line up.
  // On a line already too long the amount moves right instead of losing characters.
  const int pad = std::max(0, columnOf(x) - static_cast<int>(text.size()) - static_cast<int>(ReportLine.size()) + 3) +
                  (negative ? 1 : 0);
  ReportLine += std::string(static_cast<std::size_t>(pad), ' ') + text;
}

std::string amountText(Currency value, bool isPercent, bool& negative) {
  Currency v = value;
  if (isPercent) {
    // A zero or oversized ratio becomes a value past kLargestAmount, so the test below returns
    // kTooLarge; raw 100000 is 10.0, or 1000 %.
    if (v.isZero() || std::llabs(v.raw()) > 100000) v = Currency::fromUnits(999999999);
  } else {
    // Rounding before the sign test keeps -0.2 from counting as negative.
    v = roundWhole(value);
  }
  negative = v < Currency();
  if (std::llabs(v.raw()) > kLargestAmount) return kTooLarge;
  if (isPercent) {
    const std::string digits = formatNumber(std::abs(v.toDouble()) * 100, "0");
    return negative ? "(" + digits + "%)" : digits + "%";
  }
  return formatNumber(v, "#,##0;(#,##0)");
}

void ReportText::clear() {
  ReportLine.clear();
  ReportLineCount = 0;
  LineOffsets.assign(1001, 0);
  text_.clear();
}

std::string footerText(const std::string& footer, DayNumber date, const std::string& dateFmt) {
  std::string text = rtrimText(footer);
  const std::string upper = upperText(text);
  if (const std::size_t at = upper.find("@DATE"); at != std::string::npos) {
    text.replace(at, 5, formatDate(date, dateFmt));
  }
  return text;
}

Currency RatioOf(Currency a, Currency b) {
  // Keeps the division from a zero divisor; printed as a percentage, this 0 shows as kTooLarge.
  if (a.isZero() || b.isZero()) return Currency();
  return a / b;
}

}  // namespace brisko::budget
