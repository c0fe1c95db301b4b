/*
 * Turns a run's invoice records and the vendor index into the payables reports, written through
 * the shell's output to the printer or the text file. Reset must come first, since it sizes the
 * vendor totals and builds the chart lookup; StartReading then empties the record array and
 * AddRecord fills it. The check, invoice and account reports walk that array, while the vendor
 * listing and the 1099 forms read the live records through state_ and keep their totals for later
 * calls. The reports share a heading routine, a vendor cache and a progress test that ends them
 * once AbortPrint is set.
 */
#include "payables/payables_reports.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/sorts/record_sorts.h"
#include "library/vendors/vendor_routines.h"
#include "payables/payables_state.h"
#include "payables/report_periods.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/program_hooks.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::reportOutput;
using shell::shellGlobals;

namespace {

constexpr const char* kDeletedVendorCode = "zzzzzzzzzz";
constexpr double kFormPitch = 32.91669845581055;

bool toPrinter() { return reportOutput().ToPrinter != 0; }
bool aborted() { return reportOutput().AbortPrint != 0; }
// Accounts are cut or padded to four characters on both sides of a comparison; a key built any
// other way would miss its match in the chart lookup or in the summary's sums.
std::string account4(const std::string& a) { return fixedText(a, 4); }
std::string upper(const std::string& s) { return upperText(rtrimText(s)); }

void line(int n = 1) { shell::PrintNewLines(n); }

// Headings of a report on a page narrower than the text file's: the place where `text` must
// start at the latest to keep a blank before a heading that starts at `nextLeft`.
std::int32_t leftOf(std::int32_t nextLeft, std::string text) {
  // The blank is measured together with the text, so the gap follows the font. If the next heading
  // starts at 9000 and " Account" is 700 wide, the result is 8300.
  text.insert(text.begin(), ' ');
  return nextLeft - PRNTWPTEXTWIDTH(text);
}

// Where a heading printed by PrintRight at `x` starts.
std::int32_t rightHeadingLeft(std::int32_t x, std::string text) {
  return x + shell::reportOutput().TwoCharWidth - PRNTWPTEXTWIDTH(text);
}

}  // namespace

std::string MonthEndDate(const PayablesInvRec& rec, const std::string& longDateFmt) {
  const DayNumber d = rec.CheckDate != 0 ? rec.CheckDate : rec.InvoiceDate;
  return formatDate(monthEnd(d), longDateFmt);
}

// Every entry takes five bytes, the mark and four characters, and chart positions count from 1.
// The mark keeps a search from matching across two neighbours: accounts 1000 and 1100 without it
// would give "10001100", which also contains "0011".
std::string chartLookupText(const shell::Chart& chart) {
  std::string out;
  out.reserve(static_cast<std::size_t>(chart.ChartCount) * 5);
  for (int i = 1; i <= chart.ChartCount; ++i) {
    out += "\xBB";
    out += account4(chart.ChartAccounts[static_cast<std::size_t>(i)].Account);
  }
  return out;
}

std::string PayablesReports::summaryKindWord(int choice) {
  switch (choice) {
    case 1:
      return "Unpaid";
    case 3:
      return "Paid";
    case 5:
      return "All";
  }
  return "";
}

// Two entries are added to the vendor count: entry 0 and one last row for vendors that the index
// no longer has. Three vendors give five entries, 0 to 4. A negative count is taken as none. The
// chart lookup has to be built here before AddRecord runs, because with an empty lookup every
// account would be reported as missing. Cached vendors go too, since their index positions may
// have changed.
void PayablesReports::Reset(std::int32_t vendorCount) {
  const auto n = static_cast<std::size_t>(std::max(vendorCount, 0)) + 2;
  VendorYtdChecks.assign(n, Currency());
  VendorUnpaid.assign(n, Currency());
  Vendor1099Totals.assign(n, {Currency(), Currency()});
  ChartLookup = chartLookupText(state_.chart);
  vendorCache_.clear();
}

// Entry 0 is a placeholder, so that records count from 1; the reserve leaves room for it and for
// the spare entry after the last record. A bound of 0 means that no date has been seen yet.
// MissingAccounts starts as a single blank because AddRecord looks for numbers with a blank on
// each side.
void PayablesReports::StartReading(std::int32_t total) {
  ReportRecords.assign(1, PayablesInvRec{});
  ReportRecords.reserve(static_cast<std::size_t>(total) + 2);
  RecordTotal = total;
  FirstCheckDate = LastCheckDate = FirstInvoiceDate = LastInvoiceDate = 0;
  MissingAccounts = " ";
  vendorCache_.clear();
}

void PayablesReports::AddRecord(const PayablesInvRec& rec) {
  ReportRecords.push_back(rec);
  const auto count = static_cast<std::int32_t>(ReportRecords.size() - 1);
  // A paid record widens only the check date bounds and an unpaid one only the invoice date
  // bounds. These become the default answers and the limits of the date questions, so without a
  // range they stay 0.
  if (DateRangeOn != 0) {
    const bool paid = rec.CheckDate != 0;
    const DayNumber d = paid ? rec.CheckDate : rec.InvoiceDate;
    DayNumber& first = paid ? FirstCheckDate : FirstInvoiceDate;
    DayNumber& last = paid ? LastCheckDate : LastInvoiceDate;
    if (d < first || first == 0) first = d;
    if (d > last || last == 0) last = d;
  }
  const std::string key = "\xBB" + account4(rec.Account);
  if (ChartLookup.find(key) == std::string::npos) {
    // Each missing account is listed once. Searching with blanks around the number compares whole
    // numbers: with " 1000 " already in the list, "100" is still added, because " 100 " does not
    // occur in it.
    const std::string named = trimText(rec.Account) + " ";
    if (MissingAccounts.find(" " + named) == std::string::npos) MissingAccounts += named;
  }
  if (count % 100 == 0 && RecordTotal > 0) shell::ShowProgress(static_cast<double>(count) / RecordTotal, "");
}

std::string PayablesReports::companyName() const {
  return rtrimText(ltrimText(cfg_.CompanyName1).empty() ? cfg_.CompanyName2 : cfg_.CompanyName1);
}

// Misses are cached as well, with their negative position, so a deleted vendor is looked up only
// once. The position is handed back even when the result is null. The pointer refers to an entry
// of the map and stays valid while other vendors are added, but not after Reset or StartReading
// clears the cache.
const VendorRec* PayablesReports::vendorOf(const std::string& code, std::int32_t* position) {
  auto it = vendorCache_.find(code);
  if (it == vendorCache_.end()) {
    std::pair<std::int32_t, VendorRec> entry{APVNDARRAYPOS(code), VendorRec{}};
    if (entry.first >= 0) APGETVND(entry.first, entry.second);
    it = vendorCache_.emplace(code, std::move(entry)).first;
  }
  if (position) *position = it->second.first;
  return it->second.first >= 0 ? &it->second.second : nullptr;
}

// The abort flag is tested on every call, but the bar moves only when `done` is a multiple of
// `every`. The flag is read after the bar is drawn because the user may cancel during that call.
// On false the caller must stop at once.
bool PayablesReports::progressAt(std::int32_t done, std::int32_t every, double fraction) {
  if (done % every != 0) return !aborted();
  shell::ShowProgress(fraction, "");  // the screen's bar lets the window system in
  return !aborted();
}

void PayablesReports::PrintPageNo() { shell::PrintRight(RightEdge, "Page " + std::to_string(PageNo)); }

// A report sets PageNo to 0 before its first call, which forces the first heading without a page
// feed. Later calls do nothing while enough lines are left: with minLines 3, two remaining lines
// bring a new page and three do not. The margin is set before anything is printed on the page, and
// page numbers appear on the printer from page 2 on.
void PayablesReports::pageFor(int minLines, const std::function<void()>& heading) {
  if (PageNo > 0 && shell::LinesLeft() >= minLines) return;
  if (PageNo == 0) {
    PageNo = 1;
  } else {
    ++PageNo;
    shell::PrintNewPage();
  }
  if (toPrinter()) {
    PRNSETTOPLOCATION(cfg_.TopMarginHalfLines);
    if (PageNo > 1) PrintPageNo();
  }
  heading();
}

void PayablesReports::titleRange(std::string& title, DayNumber start, DayNumber end) const {
  if (DateRangeOn != 0) {
    title += " For " + shell::DateText(start);
    if (end != start) title += " to " + shell::DateText(end);
  } else {
    title += " As Of " + ltrimText(DateText);
  }
}

// `limit` is both the answer offered and the bound: the earliest starting date or the latest
// ending date. A date beyond it brings a message and the question again. An empty answer, or one
// that is not a date, sets AbortPrint and returns 0, so callers can test for 0 alone.
DayNumber PayablesReports::AskReportDate(int which, DayNumber limit, const std::string& reportName) {
  shell::ShellGlobals& g = shellGlobals();
  for (;;) {
    shell::InputRequest r;
    r.prompt = std::string(which == -1 ? "Enter the start" : "Enter the end") + "ing date for the " + reportName + ".";
    r.caption = reportName;
    r.defaultText = shell::DateText(limit);
    r.maxLength = 8;
    r.dateMode = true;
    r.upperCase = true;
    const std::string answer = g.Hooks ? g.Hooks->AskInput(r) : std::string();
    const std::optional<DayNumber> d =
        trimText(answer).empty() ? std::nullopt : shell::dateOfBoxText(answer, g.DateFmt, today());
    if (!d || *d <= 0) {
      reportOutput().AbortPrint = -1;
      return 0;
    }
    if (which == -1 && *d < limit) {
      shell::ShowMsg("Starting date must be " + shell::DateText(limit) + " or later.", 3, 2, 1, true);
    } else if (which == 0 && *d > limit) {
      shell::ShowMsg("Ending date must be " + shell::DateText(limit) + " or earlier.", 3, 2, 1, true);
    } else {
      return *d;
    }
  }
}

// ---- Check Listing and Activity Report

void PayablesReports::PrintCheckListing(const std::string& vendorCode) {
  const bool activity = !vendorCode.empty();
  // With no check date among the records there is nothing to offer as a limit, so the range is
  // dropped and the title falls back to the "As Of" form.
  if (FirstCheckDate == 0 && LastCheckDate == 0) DateRangeOn = 0;
  DayNumber start = 0, end = 0;
  if (DateRangeOn != 0) {
    start = AskReportDate(-1, FirstCheckDate, kReportCaptions[kCheckListing]);
    if (start == 0) return;
    end = AskReportDate(0, LastCheckDate, kReportCaptions[kCheckListing]);
    if (end == 0) return;
  }
  // A range that starts at the first check date leaves out no earlier check, so the closing
  // balances and totals still hold. With a later start they would not, and they are left out
  // below.
  const bool fromBeginning = DateRangeOn == 0 || start == FirstCheckDate;
  const std::string code = fixedText(vendorCode, 10);
  std::string title;
  if (activity) {
    shell::ShowProgress(0.01, trimText(vendorCode) + " Activity Report");
    const VendorRec* v = vendorOf(code);
    title = std::string("Activity Report For ") + (v ? rtrimText(v->displayName()) : rtrimText(vendorCode));
  } else {
    title = std::string(kReportCaptions[kCheckListing]) + " For " + companyName();
  }
  titleRange(title, start, end);
  // The activity report always has the invoice and account columns, the check listing only when
  // the configuration asks for them. Without them the check columns move 1440 to the right into
  // the free space, and the invoices of a check are merged into one line.
  const bool invoiceColumns = activity || cfg_.PrintCheckListAccounts == 1;
  const std::int32_t X = invoiceColumns ? 0 : 1440;
  const auto heading = [&] {
    shell::PrintAt(720, title);
    line(2);
    shell::PrintAt(X + 4752, activity ? "Ref." : "Check");
    shell::PrintAt(X + 6012, "Check");
    if (invoiceColumns) {
      shell::PrintAt(7344, "Invoice");
      shell::PrintAt(9504, "Account");
    }
    line();
    shell::PrintAt(720, "Payee");
    shell::PrintAt(X + 4752, "Number");
    shell::PrintAt(X + 6012, "Date");
    if (invoiceColumns) {
      shell::PrintAt(7344, "Number");
      shell::PrintAt(9504, "Number");
    }
    shell::PrintRight(RightEdge, "Amount");
    line();
    shell::PrintRule();
  };
  PageNo = 0;
  pageFor(3, heading);

  Currency total, running, unpaid;
  std::int32_t lines = 0;
  bool multiple = false;
  for (std::int32_t i = 1; i <= RecordTotal; ++i) {
    // Jumps to the vendor's next record. The search stops at RecordTotal whether or not that
    // record matches, so the vendor test further down is still needed for the last one.
    if (activity) {
      while (i < RecordTotal && fixedText(ReportRecords[static_cast<std::size_t>(i)].VendorCode, 10) != code) ++i;
    }
    if (!progressAt(i, 25, static_cast<double>(i) / RecordTotal)) return;
    const PayablesInvRec& r = ReportRecords[static_cast<std::size_t>(i)];
    // This reference is formed for the last record too, so the array must hold one entry beyond
    // RecordTotal. The entry's contents are not used, as the test below checks i < RecordTotal
    // first.
    const PayablesInvRec& next = ReportRecords[static_cast<std::size_t>(i) + 1];
    const bool inRange = DateRangeOn == 0 || (r.CheckDate >= start && r.CheckDate <= end);
    if (!inRange || (r.CheckDate == 0 && !activity) || (activity && fixedText(r.VendorCode, 10) != code)) continue;
    total += r.Amount;
    running += r.Amount;
    // Invoices of one check are added up until the check number changes, which works only when
    // they stand next to each other. Invoices of 50.00 and 25.00 on check 1001 print as one line
    // of 75.00. Differing vendor codes within the group set `multiple`, and the payee is then
    // replaced by a general text.
    if (!invoiceColumns && i < RecordTotal && next.CheckNumber == r.CheckNumber) {
      if (next.VendorCode != r.VendorCode) multiple = true;
      continue;
    }
    pageFor(3, heading);
    std::string payee;
    // A voided check is recognised by a zero amount together with the void text in the invoice
    // number. This comes before the vendor lookup so that the text takes the payee's place.
    if (r.Amount.raw() == 0 && rtrimText(r.InvoiceNumber) == kVoidedCheckText) {
      payee = std::string(kVoidedCheckText) + std::string(18, ' ');
    } else if (multiple) {
      payee = "* MULTIPLE VENDORS *";
    } else {
      const VendorRec* v = vendorOf(r.VendorCode);
      payee = v ? rtrimText(v->displayName()) : rtrimText(r.VendorCode);
    }
    shell::PrintAt(720, payee);
    if (r.CheckDate == 0) {
      unpaid += r.Amount;
    } else {
      shell::PrintAt(X + 4752, rtrimText(r.CheckNumber));
      shell::PrintAt(X + 5904, shell::DateText(r.CheckDate));
    }
    if (invoiceColumns) {
      shell::PrintAt(7344, rtrimText(r.InvoiceNumber));
      shell::PrintAt(9648, rtrimText(r.Account));
      shell::PrintAmount(RightEdge, r.Amount);
    } else {
      shell::PrintAmount(RightEdge, running);
    }
    // Both carry over from record to record within a check, so they are cleared only once its line
    // has been printed.
    running = Currency();
    multiple = false;
    line();
    ++lines;
  }

  line();
  const std::int32_t labelX = RightEdge - 5040;
  const auto footer = [&](const std::string& label, Currency amount) {
    pageFor(3, heading);
    shell::PrintAt(labelX, label);
    shell::PrintAmount(RightEdge, amount);
    line();
  };
  // The ledger's cash balance is shown only in the check listing, and only with the last period
  // selected. It serves as the balance before these checks: 5000.00 with checks of 1200.00 ends at
  // 3800.00.
  const bool bankLines = !activity && LastPeriodSelected;
  if (bankLines && fromBeginning) footer("Beginning Bank Balance:", state_.LedgerCashBalance);
  footer(std::to_string(lines) + " Transactions Totaling:", total);
  if (!fromBeginning) return;
  if (bankLines) footer("Ending Bank Balance:", state_.LedgerCashBalance - total);
  if (activity) footer("Total Unpaid:", unpaid);
}

// ---- Invoice Listing

void PayablesReports::PrintInvoiceListing() {
  shell::ShellGlobals& g = shellGlobals();
  if (state_.UnpaidCount == 0 || (FirstInvoiceDate == 0 && LastInvoiceDate == 0)) DateRangeOn = 0;
  DayNumber start = 0, end = 0;
  const std::string name = kReportCaptions[kInvoiceListing];
  if (DateRangeOn != 0) {
    start = AskReportDate(-1, FirstInvoiceDate, name);
    if (start == 0) return;
    end = AskReportDate(0, LastInvoiceDate, name);
    if (end == 0) return;
  }
  std::int32_t W = 0, N = 0;
  // W is the room kept at the right for the "*" of invoices selected for payment; the amounts and
  // the columns from the invoice date on move left by it. N is where vendor names start, clear of
  // the "!" printed at 720. With 120 twips to a column in the text file, W is 240 and N is 1080.
  if (toPrinter()) {
    std::string mark = ")*";
    W = PRNTWPTEXTWIDTH(mark);
    N = 864;
  } else {
    W = 2 * g.TwipsPerCol;
    N = 3 * g.TwipsPerCol + 720;
  }
  std::string title = name + " For " + companyName();
  titleRange(title, start, end);
  // On a page narrower than the text file's the account heading would run into the amount's:
  // it moves left until a blank parts them.
  std::int32_t accountX = 9504 - W;
  if (toPrinter()) accountX = std::min(accountX, leftOf(rightHeadingLeft(RightEdge - W, "Invoice"), "Account"));
  const auto heading = [&] {
    shell::PrintAt(720, title);
    line(2);
    shell::PrintAt(4536 - W, "Invoice");
    shell::PrintAt(6012 - W, "Due");
    shell::PrintAt(7344 - W, "Invoice");
    shell::PrintAt(accountX, "Account");
    shell::PrintRight(RightEdge - W, "Invoice");
    line();
    shell::PrintAt(720, "Vendor Name");
    shell::PrintAt(4536 - W, "Date");
    shell::PrintAt(6012 - W, "Date");
    shell::PrintAt(7344 - W, "Number");
    shell::PrintAt(accountX, "Number");
    shell::PrintRight(RightEdge - W, "Amount");
    line();
    shell::PrintRule();
    shell::PrintAt(720, "! = Prior Period Invoices");
    line();
  };
  PageNo = 0;
  pageFor(3, heading);
  Currency selected, notSelected;
  const std::int32_t nameWidth = 4392 - W - N;
  for (std::int32_t i = 1; i <= RecordTotal; ++i) {
    if (!progressAt(i, 25, static_cast<double>(i) / RecordTotal)) return;
    const PayablesInvRec& r = ReportRecords[static_cast<std::size_t>(i)];
    if (r.CheckDate != 0) continue;
    if (DateRangeOn != 0 && (r.InvoiceDate < start || r.InvoiceDate > end)) continue;
    (r.Marked != 0 ? selected : notSelected) += r.Amount;
    pageFor(3, heading);
    if (r.CarriedForward != 0) shell::PrintAt(720, "!");
    const VendorRec* v = vendorOf(r.VendorCode);
    std::string vendorName = v ? rtrimText(v->displayName()) : rtrimText(r.VendorCode);
    // Printed characters differ in width, so the name loses its last character until its measured
    // width fits before the date column. In the text file a plain count of 22 characters does.
    if (toPrinter()) {
      while (!vendorName.empty() && PRNTWPTEXTWIDTH(vendorName) > nameWidth) vendorName.pop_back();
    } else if (vendorName.size() > 22) {
      vendorName.resize(22);
    }
    shell::PrintAt(N, vendorName);
    shell::PrintAt(4464 - W, shell::DateText(r.InvoiceDate));
    shell::PrintAt(5904 - W, shell::DateText(r.DueDate));
    shell::PrintAt(7344 - W, rtrimText(r.InvoiceNumber));
    shell::PrintAt(9648 - W, rtrimText(r.Account));
    shell::PrintAmount(RightEdge - W, r.Amount);
    if (r.Marked != 0) shell::PrintAt(RightEdge + reportOutput().TwoCharWidth, "*");
    line();
  }
  line();
  pageFor(3, heading);
  shell::PrintAt(1200, "Invoices Selected for Payment");
  shell::PrintAmount(RightEdge - W, selected);
  shell::PrintAt(RightEdge + reportOutput().TwoCharWidth, "*");
  line();
  shell::PrintAt(1200, "Invoices Not Selected for Payment");
  shell::PrintAmount(RightEdge - W, notSelected);
  line();
}

// ---- Vendor Listing

void PayablesReports::PrintVendorListing() {
  const bool balances = cfg_.PrintVendorAddresses != 0;
  const std::int32_t vendorCount = state_.VendorCount;
  if (VendorYtdChecks.size() < static_cast<std::size_t>(vendorCount) + 2) Reset(vendorCount);
  // Entry 0 holds the grand totals, and zero in both means that they have not been calculated.
  // Both arrays are cleared first because a cancelled pass leaves partial sums in the rows while
  // entry 0 is still zero; without that, the next pass would add to them.
  if (balances && VendorYtdChecks[0].raw() == 0 && VendorUnpaid[0].raw() == 0) {
    std::fill(VendorYtdChecks.begin(), VendorYtdChecks.end(), Currency());
    std::fill(VendorUnpaid.begin(), VendorUnpaid.end(), Currency());
    shell::ShowProgress(0.01, "Calculating YTD Totals");
    PayablesInvRec r;
    for (std::int32_t n = 1; n <= state_.LiveRecordCount; ++n) {
      if (!state_.read(n, r)) break;
      std::int32_t p = -1;
      // Row p + 1 belongs to the vendor at index position p. A code that is not in the index goes
      // to the row after the last vendor: with three vendors, position 0 uses row 1 and an unknown
      // code row 4. A check date of 1 or more puts the amount under checks, anything else under
      // unpaid.
      vendorOf(r.VendorCode, &p);
      const auto row = static_cast<std::size_t>(p >= 0 ? p + 1 : vendorCount + 1);
      (r.CheckDate >= 1 ? VendorYtdChecks : VendorUnpaid)[row] += r.Amount;
      if (!progressAt(n, 100, static_cast<double>(n) / state_.LiveRecordCount)) return;
    }
    // The sum starts at row 1 and runs through the last row, so amounts of vendors missing from
    // the index are part of the grand total.
    for (std::size_t k = 1; k < VendorYtdChecks.size(); ++k) {
      VendorYtdChecks[0] += VendorYtdChecks[k];
      VendorUnpaid[0] += VendorUnpaid[k];
    }
    shell::ShowProgress(0.01, kReportCaptions[kVendorListing]);
  }
  const std::string title =
      std::string(kReportCaptions[kVendorListing]) + " For " + companyName() + " As Of " + ltrimText(DateText);
  // On the printer the two middle headings move left as far as the right one needs.
  std::int32_t unpaidX = 8436, autoX = 6624;
  if (balances && toPrinter()) {
    // Worked out from right to left: "Auto Amounts" depends on where "Unpaid Invoices" ends up, so
    // unpaidX must be final first. Taking the minimum means a heading can only move left of its
    // usual place.
    unpaidX = std::min(unpaidX, leftOf(rightHeadingLeft(RightEdge, "YTD Checks"), "Unpaid Invoices"));
    autoX = std::min(autoX, leftOf(unpaidX, "Auto Amounts"));
  }
  const auto heading = [&] {
    shell::PrintAt(720, title);
    line(2);
    shell::PrintAt(720, "Vendor Code");
    if (balances) {
      shell::PrintAt(2448, "Vendor Name and Address");
      shell::PrintAt(autoX, "Auto Amounts");
      shell::PrintAt(unpaidX, "Unpaid Invoices");
      shell::PrintRight(RightEdge, "YTD Checks");
    } else {
      shell::PrintAt(2448, "Vendor Name");
      shell::PrintAt(7100, "Account Number / Memo / Phone");
    }
    line();
    shell::PrintRule();
  };
  PageNo = 0;
  pageFor(5, heading);
  for (std::int32_t p = 0; p < vendorCount; ++p) {
    if (!progressAt(p, 10, static_cast<double>(p) / vendorCount)) return;
    VendorRec v;
    APGETVND(p, v);
    // The placeholder code still occupies an index position but gets no lines. Skipping it here
    // leaves the other vendors' rows unchanged, since a row comes from the position and not from a
    // running count.
    if (v.Code == kDeletedVendorCode) continue;
    VendorMemoRec memo;
    APGETMEMO(v.Code, memo);
    pageFor(5, heading);
    shell::PrintAt(720, rtrimText(v.Code));
    shell::PrintAt(2448, rtrimText(v.NameLine1));
    const std::string acctMemo = rtrimText(memo.AcctMemo), phone = rtrimText(memo.Phone);
    const bool name2 = !rtrimText(v.NameLine2).empty();
    if (balances) {
      const auto row = static_cast<std::size_t>(p) + 1;
      shell::PrintAmount(7272, v.AutoAmount1);
      shell::PrintAmount(9288, VendorUnpaid[row]);
      shell::PrintAmount(RightEdge, VendorYtdChecks[row]);
      line();
      if (name2) shell::PrintAt(2448, rtrimText(v.NameLine2));
      shell::PrintAmount(7272, v.AutoAmount2);
      line();
      shell::PrintAt(2448, rtrimText(v.Street));
      line();
      shell::PrintAt(2448, rtrimText(v.CityStateZip));
      line();
      for (const std::string& memoLine : {acctMemo, phone}) {
        if (memoLine.empty()) continue;
        shell::PrintAt(2448, memoLine);
        line();
      }
      line();
    } else {
      if (!acctMemo.empty()) shell::PrintAt(7100, acctMemo);
      line();
      // The second line only when it has something: no blank line between vendors.
      if (name2 || !phone.empty()) {
        if (name2) shell::PrintAt(2448, rtrimText(v.NameLine2));
        if (!phone.empty()) shell::PrintAt(7100, phone);
        line();
      }
    }
  }
  if (!balances) return;
  const auto deleted = static_cast<std::size_t>(vendorCount) + 1;
  pageFor(5, heading);
  // Printed only when there is something to show; without this line the vendors above would not
  // add up to the total below.
  if (VendorUnpaid[deleted].raw() != 0 || VendorYtdChecks[deleted].raw() != 0) {
    shell::PrintAt(2448, "Deleted Vendors");
    shell::PrintAmount(9288, VendorUnpaid[deleted]);
    shell::PrintAmount(RightEdge, VendorYtdChecks[deleted]);
    line(2);
  }
  shell::PrintAt(2448, "Total For All Vendors");
  shell::PrintAmount(9288, VendorUnpaid[0]);
  shell::PrintAmount(RightEdge, VendorYtdChecks[0]);
  line();
}

// ---- Account Summary

void PayablesReports::PrintAccountSummary() {
  shell::ShellGlobals& g = shellGlobals();
  shell::InputRequest ask;
  ask.caption = "Print Summary for:";
  ask.useChoices = true;
  ask.choiceSet = -1;
  ask.defaultText = RememberedSort;
  const std::string answer = g.Hooks ? g.Hooks->AskInput(ask) : std::string();
  if (answer.empty()) {
    reportOutput().AbortPrint = -1;
    return;
  }
  const int choice = static_cast<int>(val(answer));
  // The list starts as a single blank, so a longer text means that at least one account is
  // missing. Such accounts are left out of the report and its totals, because the printing loop
  // goes through the chart.
  if (MissingAccounts.size() > 1) {
    shell::ShowMsg("This Account Summary may not be correct unless the following account(s) are reentered.\n\n" +
                       trimText(MissingAccounts),
                   3, 1, 1, true);
  }
  // SortKey records the order the array is in, which saves a second sort. The span covers the
  // placeholder at entry 0 and the records up to RecordTotal, but not the spare entry after them.
  if (SortKey != "6") {
    SortKey = "6";
    APSORTINV(std::span<PayablesInvRec>(ReportRecords.data(), static_cast<std::size_t>(RecordTotal) + 1), SortKey);
  }
  // Sums by account, so that records of an account missing from the chart leave out only
  // their own amounts, wherever they sort.
  std::map<std::string, std::pair<Currency, Currency>> sums;
  for (std::int32_t i = 1; i <= RecordTotal; ++i) {
    const PayablesInvRec& r = ReportRecords[static_cast<std::size_t>(i)];
    const bool counts = choice == 5 || (choice == 1 && r.CheckDate == 0) || (choice == 3 && r.CheckDate > 0);
    if (!counts) continue;
    // The first sum takes debits and the second credits, decided by the sign of each amount and
    // not by the account's net. Amounts of 120.00 and -20.00 give debits of 120.00 and credits of
    // -20.00.
    std::pair<Currency, Currency>& s = sums[account4(r.Account)];
    (r.Amount.raw() < 0 ? s.second : s.first) += r.Amount;
    if (!progressAt(i, 10, 0.01)) return;
  }
  const std::string title = "Summary of " + summaryKindWord(choice) + " Invoices for " + companyName() +
                            " As Of " + ltrimText(DateText);
  const auto heading = [&] {
    shell::PrintAt(720, title);
    line(2);
    shell::PrintAt(720, "Acct.");
    shell::PrintAt(1584, "Description");
    shell::PrintRight(7200, "Debits");
    shell::PrintRight(9600, "Credits");
    line();
    shell::PrintRule();
  };
  PageNo = 0;
  pageFor(3, heading);
  Currency debits, credits;
  const shell::Chart& chart = state_.chart;
  for (int a = 1; a <= chart.ChartCount; ++a) {
    if (!progressAt(a, 5, static_cast<double>(a) / chart.ChartCount)) return;
    const LedgerCoaRec& acct = chart.ChartAccounts[static_cast<std::size_t>(a)];
    const auto it = sums.find(account4(acct.Account));
    // An account is skipped when nothing was counted for it or both sums are zero. Equal debits
    // and credits still print, because the two sums are tested separately.
    if (it == sums.end() || (it->second.first.raw() == 0 && it->second.second.raw() == 0)) continue;
    pageFor(3, heading);
    shell::PrintAt(720, rtrimText(acct.Account));
    shell::PrintAt(1584, rtrimText(acct.Description));
    shell::PrintAmount(7200, it->second.first);
    shell::PrintAmount(9600, it->second.second);
    line();
    debits += it->second.first;
    credits += it->second.second;
  }
  line();
  pageFor(3, heading);
  shell::PrintAt(1584, "Total for all accounts:");
  shell::PrintAmount(7200, debits);
  shell::PrintAmount(9600, credits);
  line();
}

// ---- 1099-MISC forms

void PayablesReports::GoFormLine(double lineNo) {
  if (toPrinter()) {
    PRNGOLINE(static_cast<float>(lineNo - 1), cfg_.TopMarginHalfLines);
    return;
  }
  if (lineNo < 5) formLine_ = 0;
  while (lineNo > formLine_) {
    line();
    formLine_ += 1;
  }
}

// Adds paid records from the prior-year file and the live file by the calendar year of the check
// date, so a fiscal year that spans two calendar years is split correctly. Unpaid records, other
// years and vendors not in the index are left out. Amounts are rounded to cents one by one before
// they are added.
void PayablesReports::build1099Totals() {
  shell::ShowProgress(0.01, "Building calendar year totals");
  const std::array<int, 2> years = {static_cast<int>(val(Years1099[0])), static_cast<int>(val(Years1099[1]))};
  const std::vector<PayablesInvRec> prior = readPriorYearRecords(dataPath_);
  const auto priorCount = static_cast<std::int32_t>(prior.size());
  const std::int32_t all = priorCount + state_.LiveRecordCount;
  std::int32_t done = 0;
  const auto add = [&](const PayablesInvRec& r) {
    ++done;
    if (r.CheckDate >= 1) {
      std::int32_t p = -1;
      vendorOf(r.VendorCode, &p);
      const DayNumber d = shell::centuryWindow(r.CheckDate);
      const int year = civilDateOf(d).year;
      const int column = year == years[0] ? 0 : year == years[1] ? 1 : -1;
      if (p >= 0 && column >= 0) {
        Vendor1099Totals[static_cast<std::size_t>(p) + 1][static_cast<std::size_t>(column)] +=
            shell::RoundCents(r.Amount);
      }
    }
    return progressAt(done, 100, all > 0 ? static_cast<double>(done) / all : 1);
  };
  for (const PayablesInvRec& r : prior) {
    if (!add(r)) return;
  }
  PayablesInvRec r;
  for (std::int32_t n = 1; n <= state_.LiveRecordCount; ++n) {
    if (!state_.read(n, r)) break;
    if (!add(r)) return;
  }
  // Entry 0 is not a sum here: 1.00 in both columns only marks the totals as built. That spares
  // another pass over the records even when every vendor's total is zero. A cancelled pass returns
  // earlier and never sets the mark.
  Vendor1099Totals[0] = {Currency::fromCents(100), Currency::fromCents(100)};
  shell::ShowProgress(0.01, kReportCaptions[k1099Forms]);
}

void PayablesReports::Print1099Forms() {
  const std::int32_t vendorCount = state_.VendorCount;
  if (Vendor1099Totals.size() < static_cast<std::size_t>(vendorCount) + 2) Reset(vendorCount);
  if (Vendor1099Totals[0][0].raw() == 0 && Vendor1099Totals[0][1].raw() == 0) {
    build1099Totals();
    if (aborted()) return;
  }
  const int column = Year1099Column == 0 ? 0 : 1;
  if (column == 1 && !Notice2006Shown) {
    Notice2006Shown = true;
    shell::ShowMsg("The official " + Years1099[1] + " format was not available when this program was written.", 3, 2);
  }
  const bool printer = toPrinter();
  int onPage = 0;
  int printed = 0;
  Currency grand;
  std::vector<bool> selected(static_cast<std::size_t>(std::max(vendorCount, 0)), false);
  // Positions outside the index are ignored and repeated ones count once. Forms come out in index
  // order, whatever the order of the selection.
  for (std::int32_t p : SelectedVendors) {
    if (p >= 0 && p < vendorCount) selected[static_cast<std::size_t>(p)] = true;
  }
  for (std::int32_t p = 0; p < vendorCount; ++p) {
    if (selected[static_cast<std::size_t>(p)]) {
      VendorRec v;
      APGETVND(p, v);
      const Currency total = Vendor1099Totals[static_cast<std::size_t>(p) + 1][static_cast<std::size_t>(column)];
      if (v.Form1099Type != 0 && total.raw() != 0) {
        // The page feed waits until a third form is really due, so an even number of forms does
        // not end with an empty page.
        if (printer && onPage == 2) {
          shell::PrintNewPage();
          onPage = 0;
        }
        // In the text file the forms follow one another, each counted from its own first line.
        const double shift = printer ? onPage * kFormPitch : 0;
        const auto at = [&](double lineNo, std::int32_t x, const std::string& text) {
          GoFormLine(lineNo + shift);
          shell::PrintAt(x, text);
        };
        const auto amountAt = [&](double lineNo) {
          GoFormLine(lineNo + shift);
          shell::PrintAmount(7056, total);
        };
        // Has to come before the form's other lines: in the text file it restarts the line count,
        // and without it a second form would write no new lines and run on from the first.
        GoFormLine(1);
        at(5, 864, upper(cfg_.CompanyName1));
        if (v.Form1099Type == 1) amountAt(5);
        at(6, 864, upper(cfg_.CompanyName2));
        at(7, 864, upper(cfg_.CompanyAddress));
        at(8, 864, upper(cfg_.CompanyCityStZip));
        at(14.5, 864, fixedText(cfg_.FederalIdNumber, 12));
        at(14.5, 3312, fixedText(v.TaxId, 12));
        at(17.5, 864, upper(v.NameLine1));
        if (!rtrimText(v.NameLine2).empty()) at(18.5, 864, upper(v.NameLine2));
        if (v.Form1099Type == 2) amountAt(18.5);
        at(21.5, 864, upper(v.Street));
        at(23.5, 864, upper(v.CityStateZip));
        grand += total;
        ++onPage;
        ++printed;
      }
    }
    if (!progressAt(p, 5, vendorCount > 0 ? static_cast<double>(p) / vendorCount : 1)) return;
  }
  // A single form already shows its own amount, so the total appears only from two forms on. On
  // the printer it goes to a message, which keeps it off the form paper; in the text file it
  // follows the last form.
  if (printed <= 1) return;
  const std::string sum = formatNumber(grand, "0.00");
  if (printer) {
    shell::ShowMsg("Total of the 1099's printed:\n\n" + sum, 3, 2);
  } else {
    line(2);
    shell::PrintAt(864, "TOTAL: " + sum);
    line();
  }
}

}  // namespace brisko::payables
