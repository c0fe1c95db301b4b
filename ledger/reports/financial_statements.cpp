// Income Statement and Balance Sheet, laid out by the chart's types, levels and title types.
#include <algorithm>

#include "ledger/reports/ledger_reports.h"
#include "ledger/reports/statement_lines.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/report_columns.h"
#include "shell/report_output.h"

namespace brisko::ledger {

using shell::PrintAmount;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;
using shell::reportOutput;
using shell::widestAmountText;

namespace {

// Drops the sign, so a large negative figure counts towards the column width as much as a positive
// one.
Currency size(Currency c) { return c < Currency{} ? -c : c; }

// The largest figure each column of the lines shows.
template <typename Line, std::size_t N>
std::array<Currency, N> largestByColumn(const std::vector<Line>& lines) {
  std::array<Currency, N> largest{};
  for (const Line& line : lines) {
    for (std::size_t k = 0; k < N; ++k) {
      // An empty cell is skipped; a column without figures keeps zero as its largest.
      if (line.columns[k]) largest[k] = std::max(largest[k], size(*line.columns[k]));
    }
  }
  return largest;
}

}  // namespace

// Builds all lines first, because the column widths depend on the largest figures, then places the
// columns and prints line by line. Blank lines, page breaks and rules follow each account's
// TitleType.
void LedgerReports::PIncomeStatement() {
  WarnUnknownAccounts(kIncomeStatement, "may");
  const bool percents = cfg_.OmitPercentages != 1;
  const std::vector<IncomeLine> lines = incomeStatementLines(chart_, data_, cfg_, percents);
  const auto largest = largestByColumn<IncomeLine, 7>(lines);

  // Columns 1..6 as designed; 0 where the column does not exist.
  const std::array<std::int32_t, 7> design =
      percents ? std::array<std::int32_t, 7>{0, 720, 5976, 7076, 8876, 9876, RightEdge}
               : std::array<std::int32_t, 7>{0, 1800, 7056, 0, 9956, 0, 0};
  const char* top[] = {"", "", "Current", "Current", "Y-T-D", "Y-T-D", "Prior"};
  const char* bottom[] = {"", "", "Amount", "Percent", "Amount", "Percent", "Yr %"};
  shell::ReportColumns cols;
  std::array<int, 7> col{};
  col[1] = cols.Texts(design[1], {{0, ""}}, 6);
  for (std::size_t k = 2; k <= 6; ++k) {
    // A column with design 0 is not registered and its col entry stays 0, so x(k) has no meaning
    // for it. Without percentages only amount columns 2 and 4 exist.
    if (design[k] != 0) col[k] = cols.Amounts(design[k], {widestAmountText(largest[k]), top[k], bottom[k]});
  }
  cols.Place();
  // Call this only after Place has settled the positions.
  auto x = [&](std::size_t k) { return cols.X(col[k]); };

  auto heading = [&] {
    PrintCentered(cfg_.CompanyNameHead);
    PrintCentered(cfg_.IncomeHeading1);
    PrintCentered(rtrimText(cfg_.IncomeHeading2) + " " + ltrimText(DateTxt));
    PrintNewLines(1);
    for (const char* const* captions : {top, bottom}) {
      for (std::size_t k = 2; k <= 6; ++k) {
        if (design[k] != 0) PrintRight(x(k), captions[k]);
      }
      PrintNewLines(1);
    }
  };
  Page page;
  // Progress is measured from the first statement line, not from the start of the chart: with
  // first 41 and 141 accounts, position 51 gives 10 / 100.
  const std::int32_t first = lines.empty() ? 0 : lines.front().position;
  const auto count = static_cast<std::int32_t>(chart_.size());
  for (const IncomeLine& line : lines) {
    if (aborted()) return;
    const std::int32_t j = line.position;
    const LedgerCoaRec& a = chart_[static_cast<std::size_t>(j - 1)];
    if (a.TitleType == 1 || a.TitleType == 4 || a.TitleType == 5) PrintNewLines(1);
    // TitleType 4 opens a new page on the printer. Before the first page, or in the text file,
    // pageRule decides instead.
    if (a.TitleType == 4 && shell::ReportToPrinter() && page.number > 0) {
      breakPage(page, heading, true, 3);
    } else {
      pageRule(page, 3, heading);
    }
    if (aborted()) return;
    if ((j - first) % 10 == 0 && j > first) progress(static_cast<double>(j - first) / (count - first));
    // Unprinted lines stop here, after their spacing and page handling have already taken effect.
    if (!line.printed) continue;

    cols.Print(col[1], a.Description);
    for (std::size_t k = 2; k <= 6; ++k) {
      if (line.columns[k]) PrintAmount(x(k), *line.columns[k]);
    }
    if (a.TitleType == 2 || a.TitleType == 3) {
      // Ends the amount row so that the rules fall below the figures; when both figures are zero,
      // no extra row is spent.
      if (!line.current.isZero() || !line.ytd.isZero()) PrintNewLines(1);
      const char kind = a.TitleType == 2 ? '_' : '=';
      PrintUnderline(kind, x(2), line.current);
      PrintUnderline(kind, x(4), line.ytd);
    }
    PrintNewLines(1);
  }
  if (aborted()) return;
  PrintFooter(x(1), cfg_.IncomeFooter);
}

// Works like the income statement, but with three amount columns and one rule per line, placed
// under the column the line names.
void LedgerReports::PBalanceSheet() {
  WarnUnknownAccounts(kBalanceSheet, "may");
  const std::vector<BalanceLine> lines = balanceSheetLines(chart_, data_, cfg_);
  const auto largest = largestByColumn<BalanceLine, 4>(lines);
  shell::ReportColumns cols;
  const int description = cols.Texts(864, {{0, ""}}, 6);
  std::array<int, 4> col{};
  for (std::size_t k = 1; k <= 3; ++k) {
    // The columns stand 2160 apart: 6912, 9072 and 11232.
    col[k] = cols.Amounts(2160 * static_cast<std::int32_t>(k) + 4752, {widestAmountText(largest[k])});
  }
  cols.Place();

  auto heading = [&] {
    PrintCentered(cfg_.CompanyNameHead);
    PrintCentered(cfg_.BalanceHeading1);
    PrintCentered(rtrimText(cfg_.BalanceHeading2) + " " + ltrimText(DateTxt));
    PrintNewLines(1);
  };
  const auto total = static_cast<std::int32_t>(lines.size());
  Page page;
  for (std::int32_t i = 0; i < total; ++i) {
    if (aborted()) return;
    const BalanceLine& line = lines[static_cast<std::size_t>(i)];
    const LedgerCoaRec& a = chart_[static_cast<std::size_t>(line.position - 1)];
    // The page.number test leaves the first page to pageRule, so a leading TitleType 4 line does
    // not start two pages.
    if (a.TitleType == 4 && page.number > 0) {
      breakPage(page, heading, true, 3);
    } else {
      pageRule(page, 3, heading);
    }
    if (aborted()) return;
    // Counts lines rather than chart positions: with 21 lines, i = 10 reports 0.5. The total > 1
    // test guards the division.
    if (i % 10 == 0 && i > 0 && total > 1) progress(static_cast<double>(i) / (total - 1));
    if (!line.printed) continue;
    // Tested after the printed check, so a suppressed line leaves no gap.
    if (line.blankBefore) PrintNewLines(1);
    cols.Print(description, a.Description);
    for (std::size_t k = 1; k <= 3; ++k) {
      if (line.columns[k]) PrintAmount(cols.X(col[k]), *line.columns[k]);
    }
    if (a.TitleType == 2 || a.TitleType == 3) {
      if (!line.underline.isZero()) PrintNewLines(1);
      // lastColumn has to be 1 to 3, since slot 0 of col holds no registered column.
      PrintUnderline(a.TitleType == 2 ? '_' : '=', cols.X(col[static_cast<std::size_t>(line.lastColumn)]),
                     line.underline);
    }
    PrintNewLines(1);
  }
  if (aborted()) return;
  PrintFooter(cols.X(description), cfg_.BalanceFooter);
}

}  // namespace brisko::ledger
