/*
 * Gives the receivables reports their shared page start, date range, aging, balances and record
 * sorting. All of it works on one ReceivablesReportInput handed from report to report, so a range
 * or an aging worked out for one serves the later ones. A prompt left without a date, or a user's
 * abort, shows in the shell's AbortPrint rather than as an error value, and callers must look
 * there after AskDateRange. EnsureAging has to come before a report reads the buckets that agingOf
 * returns.
 */
#include "receivables/report_pages.h"

#include <optional>

#include "library/print/print_layout.h"
#include "library/sorts/record_sorts.h"
#include "receivables/report_figures.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

void sortRecords(std::vector<ReceivablesInvRec>& records, const std::string& key, const SalesCodes* codes,
                 std::int32_t first) {
  // Only key "9" needs the ledger accounts; for other keys, or without a code table, the list goes
  // to the sort empty. The code table counts from 1, hence the loop's bounds.
  std::vector<SalesCodeAccount> accounts;
  if (key == "9" && codes) {
    for (std::int32_t k = 1; k <= codes->count(); ++k) accounts.push_back({(*codes)[k].Code, (*codes)[k].LedgerAccount});
  }
  // The sort leaves its array's last element, the spare, where it is.
  records.emplace_back();
  // The blank record added above takes the spare's place, so the last real record is sorted too,
  // and it is removed again afterwards. Adding it can move the vector's storage, so pointers into
  // the records do not survive this call.
  ARSORTINV(records, key, accounts, first);
  records.pop_back();
}

void sortReportRecords(ReceivablesReportInput& in, const std::string& key, std::int32_t first) {
  sortRecords(in.records, key, in.codes, first);
}

void PrintPageNo(const ReceivablesReportInput& in, int n) {
  shell::PrintRight(in.rightEdge, "Page " + std::to_string(n));
}

void StartReportPage(ReceivablesReportInput& in, bool everyPage) {
  // The count goes up for text and mail output as well, while the page feed, top margin and number
  // are the printer's alone. With everyPage false the first page carries no number and the second
  // one prints "Page 2".
  ++in.pageNo;
  if (shell::reportOutput().ToPrinter == 0) return;
  if (in.pageNo > 1) shell::PrintNewPage();
  PRNSETTOPLOCATION(in.cfg.TopMarginHalfLines);
  if (in.pageNo > 1 || everyPage) PrintPageNo(in, in.pageNo);
}

namespace {

// One of the two range prompts; nullopt when the answer is not a date.
std::optional<DayNumber> askRangeDate(ReceivablesReportInput& in, const std::string& which, DayNumber preset,
                                      const std::string& title) {
  shell::InputRequest r;
  r.prompt = "Select the " + which + " date.\n\nAutomatically advances after 10 seconds.";
  r.defaultText = reportDateText(preset);
  r.maxLength = 8;
  r.dateMode = true;
  r.caption = title;
  r.autoOk = true;
  r.upperCase = true;
  // Without a prompt function the answer is empty and so counts as cancelled.
  const std::string answer = in.askInput ? in.askInput(r) : std::string();
  // An empty answer is a cancelled prompt, never today.
  if (trimText(answer).empty()) return std::nullopt;
  const std::optional<DayNumber> d = shell::dateOfBoxText(answer, shell::shellGlobals().DateFmt, today());
  // Zero is refused along with unreadable dates because a rangeStart of 0 means that the range has
  // not been asked yet.
  if (!d || *d <= 0) return std::nullopt;
  return d;
}

}  // namespace

void AskDateRange(ReceivablesReportInput& in, const std::string& title) {
  // A range already held for the run is kept, so only the first report that needs it prompts.
  if (in.rangeStart != 0) return;
  if (in.reportCount > 1 && in.beep) in.beep();
  const std::optional<DayNumber> start = askRangeDate(in, "starting", in.earliestDate, title);
  if (!start) {
    shell::reportOutput().AbortPrint = -1;
    return;
  }
  const std::optional<DayNumber> end = askRangeDate(in, "ending", in.latestDate, title);
  if (!end) {
    shell::reportOutput().AbortPrint = -1;
    return;
  }
  // Both dates are stored only once both are answered. Cancelling the second prompt therefore
  // leaves rangeStart at 0 and no half-set range behind.
  in.rangeStart = *start;
  in.rangeEnd = *end;
}

std::string rangeLine(const ReceivablesReportInput& in) {
  return dateRangeText(reportDateText(in.rangeStart), reportDateText(in.rangeEnd));
}

AgingBuckets& agingOf(ReceivablesReportInput& in) { return in.aging ? *in.aging : in.ownAging; }

// Works on the screen's buckets when they are given, else on the input's own. They are discarded
// when they no longer fit, and the period files are read only if nothing built is left. A true
// result does not promise built buckets, since a file error is shown and still returns true.
bool EnsureAging(ReceivablesReportInput& in, const std::string& caption) {
  AgingBuckets& aging = agingOf(in);
  DayNumber& agingDate = in.agingDate ? *in.agingDate : in.ownAgingDate;
  const auto count = static_cast<std::int32_t>(in.customers.customers.size());
  // A report date box that holds no date counts as day 0.
  const DayNumber reportDate =
      shell::dateOfBoxText(in.reportDate, shell::shellGlobals().DateFmt, today()).value_or(DayNumber(0));
  // The report date matters only when aging goes by days; with AgingDays 0 a changed date leaves
  // the buckets as they are.
  if (in.cfg.AgingDays > 0 && agingDate != reportDate) {
    aging = AgingBuckets(count);
    agingDate = reportDate;
  }
  // Aging made for another customer count would be read out of step.
  if (aging.customerCount() != count) aging = AgingBuckets(count);
  if (aging.built()) return true;
  shell::ShowProgress(0.01, "Calculating aging");
  AgingRequest request;
  request.dataPath = in.dataPath;
  request.reportDate = reportDate;
  request.reportPeriod = in.newestPeriod;
  request.agingDays = in.cfg.AgingDays;
  request.periodsToKeep = in.cfg.PeriodsToKeep;
  request.customerPosition = in.customers.position;
  // An empty total shows as complete instead of dividing by zero. The result turns false as soon
  // as AbortPrint is set, which tells the reader to stop.
  request.progress = [](std::int64_t read, std::int64_t total) {
    shell::ShowProgress(total > 0 ? double(read) / double(total) : 1.0, "");
    return shell::reportOutput().AbortPrint == 0;
  };
  const FileError error = BuildAging(aging, request);
  // Abort is tested before the error, so a user who stops the run gets no file message.
  if (shell::reportOutput().AbortPrint != 0) return false;
  if (error) shell::ShowFileError(error);
  shell::ShowProgress(0.01, caption);
  return true;
}

std::string customerName(const CustomerRec& customer) { return customer.displayName(); }

// Starts from the balance forward, adds the edited period's charges and credits, then takes off
// what happened after the newest selected period. Credits are added, so they must carry their own
// sign: 100 forward, 50 charges, -30 credits and 20 later activity give 100. A position outside
// the customer list gives zero, and a missing sum or activity entry counts as zero.
Currency customerBalance(const ReceivablesReportInput& in, std::int32_t position) {
  const auto at = [position](const std::vector<Currency>& v) {
    return position >= 0 && static_cast<std::size_t>(position) < v.size() ? v[static_cast<std::size_t>(position)]
                                                                            : Currency();
  };
  if (position < 0 || static_cast<std::size_t>(position) >= in.customers.customers.size()) return Currency();
  Currency b = in.customers.customers[static_cast<std::size_t>(position)].BalanceForward;
  if (static_cast<std::size_t>(position) < in.periodSums.sums.size()) {
    const CustomerPeriodSum& s = in.periodSums.sums[static_cast<std::size_t>(position)];
    b += s.charges + s.credits;
  }
  return b - at(in.laterActivity);
}

std::string salesCodeDescription(const ReceivablesReportInput& in, const std::string& code) {
  // The code is brought to 4 characters before the search. Positions count from 1, so 0 stands
  // both for a code not found and for no table.
  const std::int32_t at = in.codes ? in.codes->find(fixedText(code, 4), false) : 0;
  return at > 0 ? fixedText((*in.codes)[at].Description, 32) : std::string("Unidentifed Account");
}

std::string reportDateText(DayNumber day) { return formatDate(day, shell::shellGlobals().DateFmt); }

}  // namespace brisko::receivables
