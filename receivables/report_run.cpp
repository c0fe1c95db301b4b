/*
 * Carries one report run from reading the periods to closing the printer, text file or mail. The
 * records and sums are read into ReportRunState first; statements work straight from that state,
 * while the other reports get a ReceivablesReportInput copied from it for each copy. Failures and
 * cancellations set the shell's abort flag, which is tested between steps so that the run winds
 * down through its common clean-up. The order matters: the newest period's records are set aside
 * before any sort, and SortKey must keep naming the order the records are really in.
 */
#include "receivables/report_run.h"

#include "library/customers/customer_files.h"
#include "library/customers/customer_routines.h"
#include "library/mail/dial_up_connect.h"
#include "library/sorts/record_sorts.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include "receivables/ar_ledger_report.h"
#include "receivables/customer_reports.h"
#include "receivables/receivables_program.h"
#include "receivables/report_input.h"
#include "receivables/sales_summary_report.h"
#include "receivables/sales_tax_report.h"
#include "receivables/statement_run.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

// Indexed by ReportBox, so the order must match that enum. The doubled "&&" is how Qt shows a
// single ampersand in a button's text.
const std::array<const char*, 11> kReportBoxCaptions = {
    "Print / Send Statements", "Charges && Payments", "A/R Ledger",        "Sales Summary",
    "Sales Tax Summary",       "Delinquent Customers", "Customer Listing", "Customer Activity",
    "Account Summary",         "Posted to KVGL Summary", "Sort Transactions"};

// The delinquent customers and the customer listing are left out, so ticking just those two skips
// the chosen sort.
bool listsRecords(const std::array<bool, 11>& t) {
  return t[kStatements] || t[kChargesPayments] || t[kArLedger] || t[kSalesSummary] || t[kSalesTaxSummary] ||
         t[kCustomerActivity] || t[kAccountSummary] || t[kPostedSummary];
}

// Decides whether the read gathers the activity after the newest selected period and whether the
// edited period is summed by customer. A new report that calls customerBalance belongs here, or it
// would work with missing parts.
bool needsBalances(const std::array<bool, 11>& t) {
  return t[kStatements] || t[kArLedger] || t[kDelinquentCustomers] || t[kCustomerListing] ||
         t[kCustomerActivity] || t[kAccountSummary] || t[kPostedSummary];
}

// Each box here is in needsBalances too, so customer sums are never asked for without the later
// activity.
bool agesBalances(const std::array<bool, 11>& t) {
  return t[kStatements] || t[kDelinquentCustomers] || t[kCustomerListing];
}

namespace {

using shell::reportOutput;

// Turns the button caption into plain text for the progress bar: "Charges && Payments" becomes
// "Charges & Payments".
std::string boxTitle(int box) {
  std::string t = kReportBoxCaptions[static_cast<std::size_t>(box)];
  if (const std::size_t amp = t.find("&&"); amp != std::string::npos) t.erase(amp, 1);
  return t;
}

// Holds what one run needs: references to the caller's state and request, which must outlive it,
// and its own copy of the configuration. go() is meant to be called once, as the flags and the
// set-aside recipient are not reset.
class Run {
 public:
  Run(ReportRunState& state, const ReportRunRequest& q) : s_(state), q_(q), program_(program()), cfg_(program_.cfg()) {}

  ReportRunResult go() {
    ReportRunResult result;
    // When the read fails no output is opened, so there is nothing to close. The result is filled
    // in either way, with the abort flag telling the two cases apart.
    if (read()) output();
    result.aborted = shell::ReportAborted();
    result.toText = toText_;
    result.lines = reportOutput().ReportLineCount;
    return result;
  }

 private:
  // The chosen periods' records and sums, sorted as chosen; false when the run must end.
  bool read() {
    const shell::ShellGlobals& g = shell::shellGlobals();
    shell::ShowProgress(0.01, "Reading data");
    ReportReadRequest rq;
    rq.dataPath = g.DataPath;
    rq.rows = q_.rows;
    rq.firstSelected = q_.firstSelected;
    rq.lastSelected = q_.lastSelected;
    rq.customerSums = agesBalances(q_.ticked);
    rq.laterActivity = needsBalances(q_.ticked);
    rq.customerCount = program_.CustomerCount;
    rq.customerPosition = [](const std::string& code) { return ARCUSTARRAYPOS(code); };
    rq.progress = [](std::int64_t read, std::int64_t total) {
      shell::ShowProgress(total > 0 ? static_cast<double>(read) / static_cast<double>(total) : 1.0, "");
      return !shell::ReportAborted();
    };
    rq.today = today();
    const ReportReadResult read = readReportData(s_, rq);
    if (read.error) {
      shell::ShowFileError(read.error);
      shell::AbortReportRun();
    }
    if (!read) {
      shell::AbortReportRun();
      return false;
    }
    if (needsBalances(q_.ticked)) {
      shell::ShowProgress(0.01, "Calculating balances");
      s_.PeriodSums = program_.SumPeriodByCustomer(false, true);
      if (s_.PeriodSums.aborted) shell::AbortReportRun();
    }
    shell::ShowProgress(1, "");
    // The newest chosen period's records, read last, before any sort mixes them in.
    const std::int32_t newest = q_.firstSelected >= 0 ? q_.rows[static_cast<std::size_t>(q_.firstSelected)].count : 0;
    // The newest period is read last, so its records are the tail of the list: with 50 records and
    // 12 in that period, indexes 38 to 49. RecordTotal marks the end rather than the vector's
    // size, because a spare element follows the records.
    newestRecords_.assign(s_.ReportRecords.begin() + std::max(s_.RecordTotal - newest, 0),
                          s_.ReportRecords.begin() + s_.RecordTotal);
    // Freshly read records are in no sort's order, so the key of an earlier copy must not survive.
    // If it did, sortFor would skip a sort that is needed.
    s_.SortKey.clear();
    if (listsRecords(q_.ticked) && !q_.sortKey.empty()) sortBy(q_.sortKey);
    return !shell::ReportAborted();
  }

  void sortBy(const std::string& key) {
    // The length takes in the spare element after the last record, which the sort leaves in place;
    // without the extra one the last real record would stay unsorted. No ledger accounts are
    // passed, so key "9" must not come this way.
    ARSORTINV(std::span<ReceivablesInvRec>(s_.ReportRecords.data(), static_cast<std::size_t>(s_.RecordTotal) + 1), key,
              {}, 1);
    s_.SortKey = key;
  }

  // Counts the ticked reports besides the statements, which are box 0. "Sort Transactions" lies
  // past kReportBoxes and is not counted, as it prints nothing.
  int otherReports() const {
    int n = 0;
    for (int b = 1; b < kReportBoxes; ++b) n += q_.ticked[static_cast<std::size_t>(b)];
    return n;
  }

  StatementRun statementRun() {
    StatementRun r(s_);
    r.cfg = cfg_;
    r.reportDate = q_.reportDate;
    r.selectedCount = q_.selectedCount;
    r.customerCount = program_.CustomerCount;
    r.customerAt = [](std::int32_t p) {
      CustomerRec c;
      ARGETCUST(p, c);
      return c;
    };
    r.customerPosition = [](const std::string& code) { return ARCUSTARRAYPOS(code); };
    // The lambda below captures this reference, which means it reaches the program's own table and
    // stays valid after this function returns. A code that is not found gives an empty description
    // here, unlike salesCodeDescription's fixed text.
    const SalesCodes& codes = program_.Codes;
    r.describe = [&codes](const std::string& code) {
      const std::int32_t p = codes.find(code, false);
      return p > 0 ? rtrimText(codes[p].Description) : std::string();
    };
    r.logo = q_.logo;
    r.owner = q_.owner;
    r.dataPath = shell::shellGlobals().DataPath;
    r.layoutFolder = layoutFolder();
    return r;
  }

  // Each kind of output opens its own target and then runs the reports. A break inside the switch,
  // whether after an abort or with nothing left to print, still reaches the recipient's restoring
  // and the hang-up below it.
  void output() {
    shell::ReportOutputState& out = reportOutput();
    shell::ShellGlobals& g = shell::shellGlobals();
    const bool statements = q_.ticked[kStatements];
    std::int32_t copies = 1;
    bool mailAfter = false;
    switch (q_.output) {
      case ReportOutputKind::Mail: {
        if (statements) {
          shell::ShowProgress(0.01, "Connecting to Mail Server");
          std::string several = "5";
          // Cancelling the mail settings abandons the whole run, including other reports that are
          // ticked.
          if (!shell::AskMailSettings("STATEMENT", trimText(cfg_.CompanyName), &several)) {
            shell::AbortReportRun();
            break;
          }
          shell::ShowProgress(0.33, "");
          out.ToMail = -1;
          out.ToPrinter = 0;
          if (const FileError err = shell::SaveConfig()) shell::ShowFileError(err);
          StatementRun r = statementRun();
          EStatements(r);
          if (!shell::ReportAborted() && shell::ShowMsg("Print a list of statements sent by e-mail?", 0) == 1) {
            PrintSentList(cfg_, g.DataPath, q_.owner);
          }
          // With no other report ticked the mail ends here; going on would open a report output
          // with nothing to put in it.
          if (shell::ReportAborted() || otherReports() == 0) break;
        }
        // The activity of one customer goes to that customer; the stored recipient comes back after.
        if (q_.ticked[kCustomerActivity] && otherReports() == 1 && q_.selectedCount == 1 &&
            !trimText(q_.activityAddress).empty()) {
          setAside_ = g.Config.recentTo(0);
          g.Config.setRecentTo(0, q_.activityAddress);
          swapped_ = true;
        }
        if (!shell::OpenReportOutput(q_.owner, false, "KVAR Reports", "KVAR REPORT", copies, rightEdge_)) break;
        mailAfter = true;
        reports(copies, mailAfter);
        break;
      }
      case ReportOutputKind::Screen:
        out.ToMail = 0;
        if (!shell::OpenReportOutput(q_.owner, false, "KVAR Reports", "", copies, rightEdge_)) break;
        // Set only after the output has opened, so the caller is not told of a text file that was
        // never started.
        toText_ = true;
        if (statements) {
          // Only the statements are dropped for the screen; the other ticked reports still run.
          shell::ShowMsg("Statements cannot be printed to the screen. Balances can be reviewed with the "
                         "Customer Listing.",
                         3, 2);
        }
        reports(copies, false);
        break;
      case ReportOutputKind::Printer: {
        out.ToPrinter = -1;
        out.ToMail = 0;
        if (statements) {
          StatementRun r = statementRun();
          PrintStatements(r);
          // Set again after the statements, so that the reports below go to the printer whatever
          // value PrintStatements left here.
          out.ToPrinter = -1;
          if (shell::ReportAborted()) break;
          // The paper has to be changed only if the statements used a form, that is a layout file
          // without "PLAIN" in its name, and the reports go to the same printer. The message waits
          // for the user before the next output is opened.
          if (otherReports() > 0 && upperText(cfg_.StatementLayoutFile).find("PLAIN") == std::string::npos &&
              rtrimText(cfg_.ReportPrinter) == rtrimText(cfg_.FormsPrinter)) {
            shell::ShowMsg("Remaining reports use plain paper. When printer stops, change to plain paper and "
                           "click 'Continue'.",
                           3, 2);
          }
          if (otherReports() == 0) break;
        }
        if (!shell::OpenReportOutput(q_.owner, true, "KVAR Reports", "", copies, rightEdge_)) break;
        reports(copies, false);
        break;
      }
    }
    // Tested after the switch, so the stored recipient comes back even when the output could not
    // be opened. Saving then puts the restored address in the configuration file too.
    if (swapped_) {
      g.Config.setRecentTo(0, setAside_);
      if (const FileError err = shell::SaveConfig()) shell::ShowFileError(err);
    }
    // The line is dropped after an aborted run as well, and the state is cleared so that a later
    // run does not hang up again.
    if (s_.DialUpState == 1) EMAILHANGUP();
    s_.DialUpState = 0;
  }

  // Every ticked report once per copy, in box order, into the output opened.
  void reports(std::int32_t copies, bool mailAfter) {
    bool jobStarted = false;
    in_.rangeStart = 0;  // the first listing asks the range; later ones and copies keep it
    for (std::int32_t copy = 1; copy <= copies && !shell::ReportAborted(); ++copy) {
      // The first copy uses what go() has read, and each further copy reads again, so 3 copies
      // make 3 reads. That also brings back the chosen order, which the previous copy's reports
      // may have changed.
      if (copy > 1 && !read()) break;
      fillInput();
      for (int box = 1; box < kReportBoxes && !shell::ReportAborted(); ++box) {
        if (!q_.ticked[static_cast<std::size_t>(box)]) continue;
        shell::ShowProgress(0.01, boxTitle(box));
        // jobStarted is shared by the parts of all copies and is handed to FinishReportRun at the
        // end, so it must not be reset for each copy.
        if (!shell::StartReportPart(jobStarted, "KVAR Reports", rightEdge_)) break;
        report(box);
        if (shell::ReportAborted()) break;
        shell::ShowProgress(1, "");
        shell::EndReportPart();
      }
    }
    // Reached after an abort too, so that an opened output is always finished or abandoned.
    shell::FinishReportRun(jobStarted, mailAfter);
  }

  // What the reports read, from this copy's data; the date range and aging stay for the run.
  void fillInput() {
    const shell::ShellGlobals& g = shell::shellGlobals();
    // Stops at RecordTotal to leave the spare behind; sortRecords adds and removes its own. The
    // reports sort this copy, not the records in the run state.
    in_.records.assign(s_.ReportRecords.begin(), s_.ReportRecords.begin() + s_.RecordTotal);
    in_.customers = program_.customerBook();
    in_.periodSums = s_.PeriodSums;
    in_.laterActivity = s_.LaterActivity;
    in_.selectedActivity = s_.SelectedActivity;
    in_.newestCharges = s_.NewestCharges;
    in_.customerSelection = s_.CustomerSelection;
    in_.codes = &program_.Codes;
    in_.cfg = cfg_;
    in_.dataPath = g.DataPath;
    in_.reportDate = q_.reportDate;
    in_.newestPeriod = s_.NewestPeriod;
    // Without a valid first selected row the period's text is left as it was.
    if (q_.firstSelected >= 0 && q_.firstSelected < static_cast<int>(q_.rows.size())) {
      in_.newestPeriodText = q_.rows[static_cast<std::size_t>(q_.firstSelected)].text;
    }
    in_.newestPeriodCount = static_cast<std::int32_t>(newestRecords_.size());
    in_.newestPeriodRecords = newestRecords_;
    in_.earliestDate = s_.EarliestDate;
    in_.latestDate = s_.LatestDate;
    in_.reportCount = s_.ReportCount;
    in_.rightEdge = rightEdge_;
    // These point into the run state rather than into this object, so an aging built now can still
    // be used by a later run.
    in_.aging = &s_.Buckets;
    in_.agingDate = &s_.AgingDate;
    in_.askInput = [](const shell::InputRequest& r) {
      // Without hooks the answer is empty, which askRangeDate takes as cancelled, so a report that
      // needs the range then aborts the run.
      return shell::shellGlobals().Hooks ? shell::shellGlobals().Hooks->AskInput(r) : std::string();
    };
    in_.beep = [] { QApplication::beep(); };
    in_.message = [](const std::string& text) { shell::ShowMsg(text, 3, 2); };
    in_.yield = [] { QCoreApplication::processEvents(); };
  }

  // Sorts only when the records are not already in the wanted order. From fillInput on, SortKey
  // describes in_.records and no longer the state's own list, so a report that reorders them must
  // keep the key in step. After the sales summary has sorted by "3", for instance, the account
  // summary can skip the same sort as long as the key still says "3".
  void sortFor(const std::string& key) {
    if (s_.SortKey == key) return;
    sortReportRecords(in_, key);
    s_.SortKey = key;
  }

  // Box by box, in the order of the boxes; a sorting report leaves its order to those after.
  void report(int box) {
    // Taken again for each report because StartReportPart is handed rightEdge_ after fillInput has
    // copied it.
    in_.rightEdge = rightEdge_;
    switch (box) {
      case kChargesPayments:
        // Listed in the order the user chose, or in read order when no sort was chosen, because no
        // earlier box has sorted the records.
        PrintChargesListing(in_);
        break;
      case kArLedger:
        sortFor("0");
        PrintArLedger(in_);
        break;
      case kSalesSummary:
        sortFor("3");
        PrintSalesSummaries(in_, 0, 0);
        break;
      case kSalesTaxSummary:
        // Asks for no order of its own and gets the records as the boxes before it left them.
        PrintSalesTaxSummary(in_);
        break;
      case kDelinquentCustomers:
        PrintCustomerReport(in_, -1);
        break;
      case kCustomerListing:
        PrintCustomerReport(in_, 0);
        break;
      case kCustomerActivity:
        PrintCustomerActivity(in_);
        if (!shell::ReportAborted()) shell::PrintNewLines(1);
        break;
      case kAccountSummary:
        sortFor("3");
        PrintSalesSummaries(in_, 0, -1);
        break;
      case kPostedSummary:
        sortFor("3");
        PrintSalesSummaries(in_, -1, 0);
        break;
      default:
        break;
    }
  }

  ReportRunState& s_;
  const ReportRunRequest& q_;
  ReceivablesProgram& program_;
  // Must stay declared after program_, since members are initialised in the order of declaration
  // and this one is read through it. Being a copy, it keeps the same settings for the whole run.
  const ReceivablesCfgRec cfg_;
  std::int32_t rightEdge_ = 11600;  // the text file's; the printer gives its own
  ReceivablesReportInput in_;
  std::vector<ReceivablesInvRec> newestRecords_;
  bool toText_ = false;
  bool swapped_ = false;
  std::string setAside_;
};

}  // namespace

// The run object lives only for this call; what must last, such as the aging buckets and the
// records, stays in `state`.
ReportRunResult RunReceivablesReports(ReportRunState& state, const ReportRunRequest& request) {
  return Run(state, request).go();
}

}  // namespace brisko::receivables
