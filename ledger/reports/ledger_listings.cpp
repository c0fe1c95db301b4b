// Transaction Listing, Account Summary, General Ledger, Chart of Accounts and Trial Balance.
#include <algorithm>

#include "ledger/reports/ledger_reports.h"
#include "library/print/print_measures.h"
#include "library/sorts/record_sorts.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "shell/report_columns.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::PrintAmount;
using shell::PrintAt;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;
using shell::reportOutput;

namespace {

// A nonzero YtdFlag puts an asterisk before the date; the listing headings explain it when the
// range has such entries.
std::string entryDate(const LedgerTrnRec& e) {
  return (e.YtdFlag != 0 ? "*" : "") + formatDate(e.TrnDate, shell::shellGlobals().DateFmt);
}

Currency absolute(Currency c) { return c < Currency{} ? -c : c; }

// The widest date a listing shows: a year-to-date entry's, two-digit month and day.
std::string widestEntryDate() {
  // A sample record goes through entryDate itself, so the measured text follows the configured
  // date format and includes the asterisk.
  LedgerTrnRec e;
  e.TrnDate = dayNumberOf(2088, 12, 28);
  e.YtdFlag = -1;
  return entryDate(e);
}

// The widest account number of the chart, or of four digits.
std::string widestAccount(std::span<const LedgerCoaRec> chart) {
  std::string widest = "0000";
  std::int32_t w = 0;
  // Text widths are measured only for the printer; the text file uses the four-digit sample
  // whatever the chart holds.
  if (!shell::ReportToPrinter()) return widest;
  for (const LedgerCoaRec& a : chart) {
    std::string t = rtrimText(a.Account);
    const std::int32_t tw = PRNTWPTEXTWIDTH(t);
    if (tw > w) {
      w = tw;
      widest = t;
    }
  }
  std::string digits = "0000";
  // The digits win only if strictly wider than the widest account. An empty chart leaves w at 0,
  // so it also ends with \"0000\".
  return PRNTWPTEXTWIDTH(digits) > w ? digits : widest;
}

}  // namespace

// Prints in two passes over the range: the first finds the largest amount and the net, which fix
// the column widths, and the second prints. A summary, or a listing with descriptions, takes one
// entry a line; otherwise two entries share a line. Both layouts accumulate net and count for the
// common closing line.
void LedgerReports::PTrnListing(const std::string& account, const std::string& accountDescription) {
  const bool summary = !account.empty();
  const std::int32_t first = data_.FirstEntry, last = data_.LastEntry;
  if (summary) progress(0.01, rtrimText(account) + " Account Summary");
  bool hasYtd = false;
  for (std::int32_t j = first; j <= last && !hasYtd; ++j) hasYtd = data_.entry(j).YtdFlag != 0;
  // The largest amount listed, and the net they come to.
  Currency largest, total;
  for (std::int32_t j = first; j <= last; ++j) {
    const LedgerTrnRec& e = data_.entry(j);
    // The comparison is exact, so account must carry the same padding as the entries' own field.
    if (summary && e.Account != account) continue;
    largest = std::max(largest, absolute(e.Amount));
    total += e.Amount;
  }
  // The net shares the amount column and can be wider than any single entry: two entries of 600.00
  // come to 1200.00.
  largest = std::max(largest, absolute(total));
  const std::string widestAmount = shell::widestAmountText(largest);
  const std::string widestDate = widestEntryDate();
  const std::string widestAcct = widestAccount(chart_);

  auto titles = [&] {
    shell::PrintCentered(cfg_.CompanyNameHead);
    if (summary) PrintCentered(accountDescription);
    PrintCentered(summary ? "Account Summary" : "Transaction Listing");
    // For blank text find_first_not_of returns npos, which substr would reject by throwing; the
    // min turns it into an empty result.
    PrintCentered("As Of " + DateTxt.substr(std::min(DateTxt.find_first_not_of(' '), DateTxt.size())));
    PrintNewLines(1);
  };
  Currency net;
  std::int32_t count = 0;
  Page page;
  const bool withDescriptions = summary || cfg_.OmitTrnDescriptions == 0;
  shell::ReportColumns cols;
  int netColumn = 0;
  std::int32_t closingX = 720;
  // Columns are registered first, Place then fixes them, and X is read only afterwards. The
  // heading and row code depend on that order.
  if (withDescriptions) {
    const int cDesc = cols.Texts(1412, {{0, "DESCRIPTION"}}, 6);
    const int cRef = cols.Texts(5064, {{0, "REF."}, {0, "00000"}}, 3);
    const int cDate = cols.Texts(6480, {{0, widestDate}, {144, "DATE"}});
    const int cAcct = cols.Texts(8082, {{0, widestAcct}, {-90, "ACCT."}});
    const int cAmount = cols.Amounts(10392, {widestAmount, "AMOUNT"});
    cols.Place();
    netColumn = cAmount;
    closingX = 5832;
    auto heading = [&] {
      titles();
      cols.Print(cDesc, "DESCRIPTION");
      cols.Print(cRef, "REF.");
      cols.Print(cDate, "DATE", 144);
      cols.Print(cAcct, "ACCT.", -90);
      PrintRight(cols.X(cAmount), "AMOUNT");
      PrintNewLines(1);
      shell::PrintRule();
      if (hasYtd) {
        PrintAt(cols.X(cDesc), "* Year To Date Entry");
        PrintNewLines(1);
      }
    };
    for (std::int32_t j = first; j <= last; ++j) {
      // Runs before the account filter, so a summary that matches no entry still gets its heading,
      // provided the range is not empty.
      pageRule(page, 4, heading);
      if (aborted()) return;
      if ((j - first) % 25 == 0 && j > first) {
        progress(static_cast<double>(j - first) / (last - first));
      }
      const LedgerTrnRec& e = data_.entry(j);
      if (summary && e.Account != account) continue;
      net += e.Amount;
      cols.Print(cDesc, e.Description);
      cols.Print(cRef, e.Reference);
      cols.Print(cDate, entryDate(e));
      cols.Print(cAcct, e.Account);
      PrintAmount(cols.X(cAmount), e.Amount);
      PrintNewLines(1);
      ++count;
      // A running net of zero closes a balanced group with a dashed line: 100, -60 and -40 get one
      // after the third entry. A summary shows one account's side only, so it has none.
      if (!summary && net.isZero()) {
        std::size_t dashes = 84;
        if (shell::ReportToPrinter()) {
          std::string dash = "-";
          const std::int32_t w = PRNTWPTEXTWIDTH(dash);
          // Fills a width of 9940 with as many dashes as fit, for example 140 at a dash width of
          // 71. A zero width gives no dashes instead of a division by zero.
          dashes = w > 0 ? static_cast<std::size_t>(9940 / w) : 0;
        }
        PrintAt(1052, std::string(dashes, '-'));
        PrintNewLines(1);
      }
    }
  } else {
    // Two entries a line: reference, date, account and amount on each side.
    struct Side {
      int ref, date, acct, amount;
    };
    auto side = [&](std::int32_t ref, std::int32_t date, std::int32_t acct, std::int32_t amount) {
      return Side{cols.Texts(ref, {{0, "REF."}, {0, "00000"}}, 3),
                  cols.Texts(date, {{0, widestDate}, {144, "DATE"}}),
                  cols.Texts(acct, {{0, widestAcct}, {-90, "ACCT."}}),
                  cols.Amounts(amount, {widestAmount, "AMOUNT"})};
    };
    const Side left = side(720, 1800, 3240, 5280);
    const Side right = side(6768, 7848, 9288, RightEdge);
    cols.Place();
    netColumn = left.amount;
    auto heading = [&] {
      titles();
      for (const Side& c : {left, right}) {
        cols.Print(c.ref, "REF.");
        cols.Print(c.date, "DATE", 144);
        cols.Print(c.acct, "ACCT.", -90);
        PrintRight(cols.X(c.amount), "AMOUNT");
      }
      PrintNewLines(1);
      shell::PrintRule();
      if (hasYtd) {
        PrintAt(720, "* Year To Date Entry");
        PrintNewLines(1);
      }
    };
    // Adds to net as it prints, so each entry must pass through here exactly once.
    auto print = [&](const Side& c, const LedgerTrnRec& e) {
      cols.Print(c.ref, e.Reference);
      cols.Print(c.date, entryDate(e));
      cols.Print(c.acct, e.Account);
      PrintAmount(cols.X(c.amount), e.Amount);
      net += e.Amount;
    };
    // d is the first entry of the current page. Entries run down the left side from d to m, then
    // continue down the right side from m + 1.
    std::int32_t d = first;
    do {
      breakPage(page, heading);
      if (aborted()) return;
      // At least one row a page, so that every page moves the listing on.
      const std::int32_t e = shell::ReportToPrinter() ? std::max(shell::LinesLeft() - 4, 0) : 32760;
      // m is the last entry on the left. A full page takes e + 1 rows: with d = 1, last = 100 and
      // e = 20, the left side holds 1 to 21 and the right 22 to 42. Otherwise the rest is split in
      // half, the left side taking the odd entry: d = 85 gives m = 92. The text file takes this
      // split whatever e is.
      const std::int32_t m = (shell::ReportToPrinter() && 2 * e < last - d) ? d + e : d + (last - d) / 2;
      // An empty range has no rows: only the heading and the closing line.
      for (std::int32_t k = d; k <= m && k <= last; ++k) {
        if (aborted()) return;
        print(left, data_.entry(k));
        // The row's right-hand partner lies one column height further on: with d = 1 and m = 21,
        // entry 1 stands beside 22. It can fall past last on the final row.
        const std::int32_t r = k + (m - d + 1);
        int added = 1;
        if (r <= last) {
          print(right, data_.entry(r));
          added = 2;
        }
        PrintNewLines(1);
        for (int a = 0; a < added; ++a) {
          ++count;
          // The last > first test guards the division when the range holds a single entry.
          if (count % 25 == 0 && last > first) progress(static_cast<double>(count) / (last - first));
        }
      }
      // The single pass has already split the whole range for the text file, so there is no
      // further page.
      if (!shell::ReportToPrinter()) break;
      // Skips the 2 * (e + 1) entries of a full page, from 1 to 43 when e is 20. After a final
      // page it lands beyond last and ends the loop.
      d = d + 2 * e + 2;
    } while (d <= last && !aborted());
  }
  if (aborted()) return;
  PrintNewLines(1);
  // In the two-entry layout the net stands under the left amount column.
  const std::int32_t netX = cols.X(netColumn);
  cols.PrintBefore(netColumn, closingX + 1080, std::to_string(count) + " Transactions");
  PrintAmount(netX, net);
  PrintAt(netX + 576, "Net");
  PrintNewLines(1);
}

namespace {

// An account the General Ledger prints, with its entries [first, end) of the sorted range.
struct GlAccount {
  std::int32_t position;
  std::int32_t first;
  std::int32_t end;
};

// The walk matches entries to accounts in step: entries of an account that the chart lacks
// stop the matching for every later account. A title account prints only with entries.
std::vector<GlAccount> generalLedgerAccounts(std::span<const LedgerCoaRec> chart, const ReportData& data) {
  std::vector<GlAccount> out;
  std::int32_t i = data.FirstEntry;
  const std::int32_t last = data.LastEntry;
  for (std::size_t j = 0; j < chart.size(); ++j) {
    const LedgerCoaRec& acc = chart[j];
    // begin stays at i when the account has no entries, giving an empty range. For accounts 1000,
    // title 1010 and 1020, with entries 1 and 2 for 1000 and entry 3 for 1020, the result is {1,
    // 1, 3} and {3, 3, 4}; the title account is dropped.
    const std::int32_t begin = i;
    while (i <= last && data.entry(i).Account == acc.Account) ++i;
    if (acc.TitleType != 0 && i == begin) continue;
    out.push_back({static_cast<std::int32_t>(j + 1), begin, i});
  }
  return out;
}

}  // namespace

// Sorts the entries if needed, assigns each account its run of them, measures the columns and then
// prints. Each account shows its balance forward, its entries and a line with current activity and
// closing balance; grand totals end the report.
void LedgerReports::PGeneralLedger() {
  WarnUnknownAccounts(kGeneralLedger, "will");
  // The account walk below needs entries grouped in chart order, so the sort must come before it.
  // WorkEntries is reordered in place and stays that way for whoever uses the data next.
  if (SortKey != "3") {
    GLSORTTRN(std::span<LedgerTrnRec>(data_.WorkEntries), "3");
    progress(0.01, "General Ledger");
  }
  const std::vector<GlAccount> accounts = generalLedgerAccounts(chart_, data_);
  // The largest figure of each amount column, totals included.
  Currency openingTotal, currentTotal, largestOpening, largestCurrent, largestClosing;
  for (const GlAccount& g : accounts) {
    const auto a = static_cast<std::size_t>(g.position);
    // Year-to-date entries of the range are listed singly in the opening column, so their sum is
    // taken out of the balance forward. With an opening balance of 500 and 120 of such entries,
    // the line shows 380 and the entries supply the rest.
    largestOpening = std::max(largestOpening, absolute(data_.OpeningBalance[a] - data_.YtdInRange[a]));
    largestCurrent = std::max(largestCurrent, absolute(data_.CurrentActivity[a]));
    largestClosing = std::max(largestClosing, absolute(data_.closing(g.position)));
    for (std::int32_t i = g.first; i < g.end; ++i) {
      const LedgerTrnRec& e = data_.entry(i);
      // Must pick the same column as the printing loop, or an entry could be wider than the column
      // measured for it.
      Currency& largest = e.YtdFlag != 0 ? largestOpening : largestCurrent;
      largest = std::max(largest, absolute(e.Amount));
    }
    // Takes the full opening balance, because the balance forward and the year-to-date entries
    // both belong to the opening column.
    openingTotal += data_.OpeningBalance[a];
    currentTotal += data_.CurrentActivity[a];
  }
  // Totals share the columns with the accounts and may outgrow each single figure, so they are
  // measured too.
  largestOpening = std::max(largestOpening, absolute(openingTotal));
  largestCurrent = std::max(largestCurrent, absolute(currentTotal));
  largestClosing = std::max(largestClosing, absolute(openingTotal + currentTotal));

  // In the text file the account and name columns move right by 130.
  const std::int32_t h = shell::ReportToPrinter() ? 0 : 130;
  shell::ReportColumns cols;
  const int cDate = cols.Texts(720, {{0, widestEntryDate()}, {0, "Bal Fwd"}, {0, "Date"}});
  const int cAcct = cols.Texts(h + 1760, {{0, widestAccount(chart_)}, {0, "Acct."}});
  // Entries' descriptions stand a little right of the accounts' names.
  const std::int32_t entryText = h + 144;
  const int cName = cols.Texts(h + 2410, {{0, "Account Name"}, {entryText, ""}}, 6);
  const int cRef = cols.Texts(5998, {{0, "Check/"}, {0, "Ref Num"}, {0, "00000"}});
  const int cOpening = cols.Amounts(7884, {shell::widestAmountText(largestOpening), "Opening", "Balance"});
  const int cCurrent = cols.Amounts(9564, {shell::widestAmountText(largestCurrent), "Current", "Period"});
  const int cMark = cols.Texts(10044, {{0, "*"}});
  const int cClosing = cols.Amounts(RightEdge, {shell::widestAmountText(largestClosing), "Closing", "Balance"});
  cols.Place();

  Page page;
  // This heading prints the page number itself, which is why the page calls in this report pass
  // false for numbered.
  auto heading = [&] {
    PrintAt(720, cfg_.CompanyNameHead);
    if (shell::ReportToPrinter()) {
      PrintPageNo(page.number);
    } else {
      PrintNewLines(1);
    }
    PrintCentered("General Ledger");
    PrintAt(720, DateTxt.substr(std::min(DateTxt.find_first_not_of(' '), DateTxt.size())));
    PrintNewLines(1);
    cols.Print(cRef, "Check/");
    PrintRight(cols.X(cOpening), "Opening");
    PrintRight(cols.X(cCurrent), "Current");
    PrintRight(cols.X(cClosing), "Closing");
    PrintNewLines(1);
    cols.Print(cDate, "Date");
    cols.Print(cAcct, "Acct.");
    cols.Print(cName, "Account Name");
    cols.Print(cRef, "Ref Num");
    PrintRight(cols.X(cOpening), "Balance");
    PrintRight(cols.X(cCurrent), "Period");
    PrintRight(cols.X(cClosing), "Balance");
    PrintNewLines(1);
    shell::PrintRule();
  };
  const auto count = static_cast<std::int32_t>(chart_.size());
  for (const GlAccount& g : accounts) {
    pageRule(page, 4, heading, false);
    if (aborted()) return;
    const std::int32_t j = g.position;
    if (j % 10 == 0) progress(static_cast<double>(j) / count);
    // Positions count from 1: the chart is indexed with j - 1, while the balance arrays are
    // indexed with j directly.
    const LedgerCoaRec& acc = chart_[static_cast<std::size_t>(j - 1)];
    const auto a = static_cast<std::size_t>(j);
    PrintAt(cols.X(cDate), "Bal Fwd ");
    cols.Print(cAcct, acc.Account);
    // A name has no reference beside it: it may reach to the opening balance.
    cols.PrintUpTo(cOpening, cols.X(cName), acc.Description);
    PrintAmount(cols.X(cOpening), data_.OpeningBalance[a] - data_.YtdInRange[a]);
    PrintNewLines(1);
    for (std::int32_t i = g.first; i < g.end; ++i) {
      // The account's pageRule call has already opened a page, so only the room left needs
      // checking here.
      if (shell::LinesLeft() < 4) breakPage(page, heading, false);
      if (aborted()) return;
      const LedgerTrnRec& e = data_.entry(i);
      cols.Print(cDate, entryDate(e));
      cols.Print(cAcct, e.Account);
      cols.Print(cName, e.Description, entryText);
      cols.Print(cRef, e.Reference);
      // A year-to-date entry goes under Opening, where it completes the balance forward; other
      // entries go under Current.
      PrintAmount(cols.X(e.YtdFlag != 0 ? cOpening : cCurrent), e.Amount);
      PrintNewLines(1);
    }
    PrintAmount(cols.X(cCurrent), data_.CurrentActivity[a]);
    if (shell::ReportToPrinter() || reportOutput().ReportLine.size() < 71) {
      PrintAt(cols.X(cMark), "*");
    } else {
      // A negative amount reaches the marker's column; the marker follows it rather than
      // cutting off its closing parenthesis.
      reportOutput().ReportLine += " *";
    }
    PrintAmount(cols.X(cClosing), data_.closing(j));
    PrintNewLines(1);
  }
  if (aborted()) return;
  PrintNewLines(1);
  cols.PrintBefore(cOpening, 2410, "Total for all accounts:");
  PrintAmount(cols.X(cOpening), openingTotal);
  PrintAmount(cols.X(cCurrent), currentTotal);
  // Derived from the two printed totals, so the bottom line adds up across.
  PrintAmount(cols.X(cClosing), openingTotal + currentTotal);
  PrintNewLines(1);
}

// Serves three layouts. A chart listing without balances prints two accounts a line and returns
// early. The chart with balances and the trial balance share the second half, where the trial
// balance leaves out title accounts and, unless PrintZeroBalances is 1, accounts with two zero
// figures.
void LedgerReports::PChartListing(bool trialBalance) {
  const auto count = static_cast<std::int32_t>(chart_.size());
  const std::string date = DateTxt.substr(std::min(DateTxt.find_first_not_of(' '), DateTxt.size()));
  const std::string chartTitle = std::string(kReportCaptions[kChartOfAccounts]) + " Listing";
  const bool withBalances = cfg_.OmitChartBalances == 0;
  const std::string widestAcct = widestAccount(chart_);
  const std::string widestCode = "0 0 0";
  if (!trialBalance && !withBalances) {
    shell::ReportColumns cols;
    struct Side {
      int acct, code, desc;
    };
    auto side = [&](std::int32_t x) {
      return Side{cols.Texts(x, {{0, "ACCT"}, {0, widestAcct}}), cols.Texts(x + 720, {{0, "CODE"}, {0, widestCode}}),
                  cols.Texts(x + 1584, {{0, "DESCRIPTION"}}, 6)};
    };
    const Side left = side(720);
    const Side right = side(6336);
    cols.Place();
    auto heading = [&] {
      PrintCentered(cfg_.CompanyNameHead);
      PrintCentered(chartTitle);
      PrintCentered("As Of " + date);
      PrintNewLines(1);
      for (const Side& c : {left, right}) {
        cols.Print(c.acct, "ACCT");
        cols.Print(c.code, "CODE");
        cols.Print(c.desc, "DESCRIPTION");
      }
      PrintNewLines(1);
      shell::PrintRule();
    };
    auto print = [&](const Side& c, const LedgerCoaRec& a) {
      cols.Print(c.acct, a.Account);
      cols.Print(c.code, accountCode(a));
      cols.Print(c.desc, a.Description);
    };
    std::int32_t d = 1, rows = 0;
    Page page;
    while (d <= count) {
      if (d == 1) {
        ++page.number;  // the first page keeps the line where the print job put it
        heading();
        shell::PageHoldsLines(4);
      } else {
        breakPage(page, heading);
      }
      if (aborted()) return;
      // For the text file e only has to carry d past the end after one pass: 7 accounts give m =
      // 4, so rows pair 1 to 4 with 5 to 7, and d then becomes 9.
      std::int32_t e = count / 2;
      std::int32_t m = d + (count - d) / 2;
      if (shell::ReportToPrinter()) {
        e = std::max(shell::LinesLeft() - 4, 0);  // at least one row a page
        // When the accounts left exceed the page, the left side stops after e + 1 rows: with 100
        // accounts and e = 20, the page holds 1 to 21 and 22 to 42.
        if (2 * e < count - d) m = d + e;
      }
      for (std::int32_t k = d; k <= m; ++k) {
        if (aborted()) return;
        print(left, chart_[static_cast<std::size_t>(k - 1)]);
        const std::int32_t r = k + (m - d + 1);
        // With an odd number of accounts on the last page, the bottom row has no right-hand
        // partner.
        if (r <= count) print(right, chart_[static_cast<std::size_t>(r - 1)]);
        PrintNewLines(1);
        // The count > 1 test keeps the integer division count / 2 from giving a zero divisor.
        if (++rows % 10 == 0 && count > 1) progress(static_cast<double>(rows) / (count / 2));
      }
      // Moves past both sides of a full page, 2 * (e + 1) accounts.
      d = 2 * e + d + 2;
    }
    PrintNewLines(1);
    PrintAt(720, std::to_string(count) + " Items in COA");
    PrintNewLines(1);
    return;
  }

  if (withBalances) WarnUnknownAccounts(kChartOfAccounts, "will");
  Currency currentTotal, closingTotal, largestCurrent, largestClosing;
  for (std::int32_t j = 1; j <= count; ++j) {
    // Title accounts show asterisks instead of figures, so they enter neither the totals nor the
    // widths.
    if (chart_[static_cast<std::size_t>(j - 1)].TitleType != 0) continue;
    const Currency current = data_.CurrentActivity[static_cast<std::size_t>(j)];
    largestCurrent = std::max(largestCurrent, absolute(current));
    largestClosing = std::max(largestClosing, absolute(data_.closing(j)));
    currentTotal += current;
    closingTotal += data_.closing(j);
  }
  largestCurrent = std::max(largestCurrent, absolute(currentTotal));
  largestClosing = std::max(largestClosing, absolute(closingTotal));
  shell::ReportColumns cols;
  const int cAcct = cols.Texts(720, {{0, "ACCT"}, {0, widestAcct}});
  // The sample carries the same leading space as the codes printed below.
  const int cCode = cols.Texts(1512, {{0, "CODE"}, {0, " " + widestCode}});
  const int cDesc = cols.Texts(2448, {{0, "DESCRIPTION"}}, 6);
  const int cCurrent = cols.Amounts(8500, {shell::widestAmountText(largestCurrent), "CURRENT"});
  const int cClosing = cols.Amounts(RightEdge, {shell::widestAmountText(largestClosing), "YEAR TO DATE"});
  cols.Place();
  auto heading = [&] {
    PrintCentered(cfg_.CompanyNameHead);
    PrintCentered(trialBalance ? kReportCaptions[kTrialBalance] : chartTitle);
    PrintCentered("As Of " + date);
    PrintNewLines(1);
    cols.Print(cAcct, "ACCT");
    cols.Print(cCode, "CODE");
    cols.Print(cDesc, "DESCRIPTION");
    PrintRight(cols.X(cCurrent), "CURRENT");
    PrintRight(cols.X(cClosing), "YEAR TO DATE");
    PrintNewLines(1);
    shell::PrintRule();
    // A trial balance prints no title accounts, so it needs no legend for the asterisk.
    if (!trialBalance) {
      PrintAt(cols.X(cCurrent), "*  = Title Account");
      PrintNewLines(1);
    }
  };
  Currency widest;
  Page page;
  for (std::int32_t j = 1; j <= count; ++j) {
    if (j % 10 == 0) progress(static_cast<double>(j) / count);
    if (aborted()) return;
    const LedgerCoaRec& acc = chart_[static_cast<std::size_t>(j - 1)];
    const Currency current = data_.CurrentActivity[static_cast<std::size_t>(j)];
    const Currency closing = data_.closing(j);
    if (trialBalance) {
      // Both filters come before pageRule, so a skipped account cannot start a page. Accounts
      // dropped for zero balances do not alter the totals, which are summed beforehand.
      if (acc.TitleType != 0) continue;
      if (current.isZero() && closing.isZero() && cfg_.PrintZeroBalances != 1) continue;
    }
    pageRule(page, 4, heading);
    if (aborted()) return;
    cols.Print(cAcct, acc.Account);
    cols.Print(cCode, " " + accountCode(acc));
    cols.Print(cDesc, acc.Description);
    if (acc.TitleType != 0) {
      PrintAt(cols.X(cCurrent), "*");
      PrintAt(cols.X(cClosing), "*");
    } else {
      PrintAmount(cols.X(cCurrent), current);
      PrintAmount(cols.X(cClosing), closing);
      // Collects the largest printed figure of both columns, so the two closing rules are drawn
      // for the same amount. With rows of 50 and -900 that amount is 900.
      widest = std::max({widest, absolute(current), absolute(closing)});
    }
    PrintNewLines(1);
  }
  if (page.number == 0) breakPage(page, heading);  // a chart of no printed line keeps its heading
  if (aborted()) return;
  // The rules close the account rows; the newline after them puts the totals on a row of their
  // own.
  PrintUnderline('=', cols.X(cCurrent), widest);
  PrintUnderline('=', cols.X(cClosing), widest);
  PrintNewLines(1);
  // The label is kept to the space before the current column, so that it does not run into the
  // totals.
  cols.PrintBefore(cCurrent, 4400,
                   trialBalance ? kReportCaptions[kTrialBalance] : std::to_string(count) + " Items in COA");
  PrintAmount(cols.X(cCurrent), currentTotal);
  PrintAmount(cols.X(cClosing), closingTotal);
  PrintNewLines(1);
}

}  // namespace brisko::ledger
