/*
 * Supplies the parts that the ledger reports share: page breaks, headings, page numbers,
 * underlines, footers and the warning about missing accounts. Reports call pageRule ahead of a
 * block of lines, and it starts a page through breakPage when too few lines are left. Several of
 * these parts work in two ways, chosen by ToPrinter: measured positions on paper, or plain lines
 * and characters in a text report.
 */
#include <QtCore/QTime>

#include <algorithm>

#include "ledger/reports/ledger_reports.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "runtime/number_format.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::reportOutput;

// The order is that of the report numbers, which runLedgerReports uses as index.
const std::array<const char*, 7> kReportCaptions = {
    "Transaction Listing", "General Ledger",    "Income Statement", "Balance Sheet",
    "Chart of Accounts",   "Trial Balance",     "Account Summary"};

namespace {

std::string ltrim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

std::int32_t textWidth(std::string text) { return PRNTWPTEXTWIDTH(text); }

// Replaces the first occurrence of `tag` in any case.
void replaceTag(std::string& text, const std::string& tag, const std::string& value) {
  for (std::size_t i = 0; i + tag.size() <= text.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < tag.size() && match; ++k) {
      // The casts matter because tolower is undefined for negative char values.
      match = std::tolower(static_cast<unsigned char>(text[i + k])) ==
              std::tolower(static_cast<unsigned char>(tag[k]));
    }
    if (match) {
      text.replace(i, tag.size(), value);
      return;
    }
  }
}

}  // namespace

// Joins type, total level and title type with blanks, so 2, 3 and 0 give "2 3 0".
std::string accountCode(const LedgerCoaRec& a) {
  return std::to_string(a.AccountType) + " " + std::to_string(a.TotalLevel) + " " +
         std::to_string(a.TitleType);
}

bool LedgerReports::aborted() const { return reportOutput().AbortPrint != 0; }

void LedgerReports::progress(double fraction, const std::string& caption) {
  shell::ShowProgress(fraction, caption);
}

// A page number of 0 means that nothing has been printed yet, so the first page needs no form
// feed. The top position is set before the page number and the heading, which are printed from
// there; page 1 carries no number.
void LedgerReports::breakPage(Page& page, const std::function<void()>& heading, bool numbered, int minLines) {
  if (reportOutput().ToPrinter != 0) {
    if (page.number > 0) shell::PrintNewPage();
    PRNSETTOPLOCATION(cfg_.TopMarginHalfLines);
  }
  ++page.number;
  if (numbered && reportOutput().ToPrinter != 0 && page.number > 1) PrintPageNo(page.number);
  heading();
  shell::PageHoldsLines(minLines);
}

// With 5 lines left and minLines 6 a new page starts, which keeps the block together. The first
// call always breaks, so the heading is printed.
void LedgerReports::pageRule(Page& page, int minLines, const std::function<void()>& heading,
                             bool numbered) {
  if (page.number == 0 || shell::LinesLeft() < minLines) breakPage(page, heading, numbered, minLines);
}

void LedgerReports::centredHeading(const std::string& title) {
  shell::PrintCentered(cfg_.CompanyNameHead);
  shell::PrintCentered(title);
  shell::PrintCentered("As Of " + ltrim(DateTxt));
  shell::PrintNewLines(1);
}

void LedgerReports::PrintPageNo(int n) {
  const std::string text = "Page " + std::to_string(n);
  // Aligns the text by its right end, which lies the width of two digits beyond RightEdge,
  // whatever the number's length.
  shell::PrintAt(RightEdge + textWidth("00") - textWidth(text), text);
}

void LedgerReports::PrintUnderline(char kind, std::int32_t x, Currency amount) {
  const std::string s = formatNumber(amount, shell::shellGlobals().AmountFmt);
  if (reportOutput().ToPrinter != 0) {
    // The rule ends at x and grows with the amount, but is never shorter than the sample text.
    const std::int32_t w = std::max(textWidth("_________)"), textWidth(s + ")"));
    PRNPRINTLINE(x - w, w, 0, kind == '=' ? 4 : 3);
    return;
  }
  // Ten or more characters get one extra: 13 give 14. Shorter amounts share a fixed 11.
  const std::int32_t len = s.size() > 9 ? static_cast<std::int32_t>(s.size()) + 1 : 11;
  shell::PrintAt(x - shell::shellGlobals().TwipsPerCol * (len - 6) - reportOutput().TwoCharWidth,
                 std::string(static_cast<std::size_t>(len), kind));
}

void LedgerReports::PrintFooter(std::int32_t x, const std::string& footer) {
  std::string text = rtrimText(ltrim(footer));
  if (text.empty()) return;
  if (reportOutput().ToPrinter != 0) {
    // The page's last line, counted from the top of the printable area, where the position is
    // measured from the paper's top; never over a line the statement has printed.
    const std::int32_t lastLine = PRNPAGELINES() * PRNTWPLINEHEIGHT() - PRNTWPLINEHEIGHT() - 60;
    // Taking the larger of the two positions moves the footer down when the printed lines already
    // reach past the last line.
    PRNSETYPOS(std::max(lastLine, PRNCURRENTTWPYPOS()) + PRNGETTWPYOFFSET());
  } else {
    shell::PrintNewLines(1);
  }
  replaceTag(text, "@Date", formatDate(today(), shell::shellGlobals().DateFmt));
  replaceTag(text, "@Time", formatTime(QTime::currentTime().msecsSinceStartOfDay() / 1000, "hh:mm AM/PM"));
  shell::PrintAt(x, text);
  if (reportOutput().ToPrinter == 0) shell::PrintNewLines(1);
}

void LedgerReports::WarnUnknownAccounts(int report, const char* willOrMay) {
  // The list starts as a single blank, so size 1 means that no account is missing.
  if (data_.UnknownAccounts.size() <= 1) return;
  const std::string text = std::string("The ") + kReportCaptions[static_cast<std::size_t>(report)] +
                           " " + willOrMay +
                           " not be correct unless the following account(s) are reentered:\n\n" +
                           rtrimText(ltrim(data_.UnknownAccounts));
  // A caller that sets Warn receives the text in place of the message box.
  if (Warn) {
    Warn(text);
  } else {
    shell::ShowMsg(text, 3, 1, 1, true);
  }
}

}  // namespace brisko::ledger
