/*
 * Carries out one print request from start to finish. It opens the output, then for each copy
 * reads the balances, sorts the entries if asked and prints the ticked reports in their fixed
 * order. AbortPrint is the shared stop signal: the loops test it, and the reading callback turns
 * it into a false answer.
 */
#include "ledger/reports/report_run.h"

#include "formats/ledger/account_index_text.h"
#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "library/sorts/record_sorts.h"
#include "runtime/bytes.h"
#include "shell/report_output.h"
#include "shell/report_screen.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::reportOutput;

// Only the chart of accounts can do without figures, and only when its balances are omitted; such
// a run skips reading the ledger.
bool needsBalances(const std::array<bool, 7>& t, const LedgerCfgRec& cfg) {
  return t[kTransactionListing] || t[kGeneralLedger] || t[kAccountSummary] || t[kIncomeStatement] ||
         t[kBalanceSheet] || t[kTrialBalance] || (t[kChartOfAccounts] && cfg.OmitChartBalances == 0);
}

namespace {

bool anyTicked(const std::array<bool, 7>& t) {
  for (bool b : t) {
    if (b) return true;
  }
  return false;
}

}  // namespace

ReportRunResult runLedgerReports(const ReportRunRequest& request, std::span<const LedgerCoaRec> chart,
                                 const LedgerCfgRec& cfg, const EntryReader& read) {
  ReportRunResult result;
  if (!anyTicked(request.Ticked)) return result;
  shell::ReportOutputState& out = reportOutput();
  // Cleared first, so that a stop left from earlier cannot end this run.
  out.AbortPrint = 0;
  shell::ShowProgress(0.15, "Preparing");
  const bool toMail = request.Destination == ReportDestination::Mail;

  std::int32_t copies = 1;
  std::int32_t rightEdge = 11600;
  shell::OpenReportOutput(request.Owner, request.Destination == ReportDestination::Printer, "KVGL Reports",
                          toMail ? "KVGL REPORT" : "", copies, rightEdge);

  const AccountIndexText index = AccountIndexText::build(chart);
  const bool transactionReport = request.Ticked[kTransactionListing] ||
                                 request.Ticked[kGeneralLedger] || request.Ticked[kAccountSummary];
  bool jobStarted = false;
  ReportData data;
  for (std::int32_t copy = 1; copy <= copies && out.AbortPrint == 0; ++copy) {
    // Reading belongs inside the copy loop: the sort below reorders WorkEntries in place, and each
    // copy has to start from file order.
    if (needsBalances(request.Ticked, cfg)) {
      shell::ShowProgress(0.01, "Reading data");
      const BalanceReadResult read_ = readBalances(
          request.Range, chart, index, read, request.Preview,
          [&out](double f) {
            shell::ShowProgress(f, "");
            return out.AbortPrint == 0;
          },
          data);
      if (read_.aborted) break;
    }
    // A key of one blank leaves the entries in file order. A transaction report always needs
    // balances, so WorkEntries has been filled by now.
    if (transactionReport && request.SortKey != " ") {
      GLSORTTRN(std::span<LedgerTrnRec>(data.WorkEntries), request.SortKey);
    }
    LedgerReports reports(chart, cfg, data);
    reports.DateTxt = request.DateTxt;
    reports.RightEdge = rightEdge;
    reports.SortKey = request.SortKey;
    for (int i = 0; i < 7 && out.AbortPrint == 0; ++i) {
      if (!request.Ticked[static_cast<std::size_t>(i)]) continue;
      shell::ShowProgress(0.01, kReportCaptions[static_cast<std::size_t>(i)]);
      if (!shell::StartReportPart(jobStarted, "KVGL Reports", rightEdge)) break;
      reports.RightEdge = rightEdge;
      // An empty chart leaves only the transaction listing and the account summary able to print.
      const bool hasChart = !chart.empty();
      switch (i) {
        case kTransactionListing:
          reports.PTrnListing("", "");
          break;
        case kGeneralLedger:
          if (hasChart) reports.PGeneralLedger();
          break;
        case kIncomeStatement:
          if (hasChart) reports.PIncomeStatement();
          break;
        case kBalanceSheet:
          if (hasChart) reports.PBalanceSheet();
          break;
        case kChartOfAccounts:
          if (hasChart) reports.PChartListing(false);
          break;
        case kTrialBalance:
          if (hasChart) reports.PChartListing(true);
          break;
        case kAccountSummary:
          // The summary is the transaction listing run once for each chosen account, with a break
          // between accounts but not before the first.
          for (std::size_t k = 0; k < request.SummaryAccounts.size() && out.AbortPrint == 0; ++k) {
            if (k > 0) shell::BreakBetweenItems();
            reports.PTrnListing(request.SummaryAccounts[k].first, request.SummaryAccounts[k].second);
          }
          break;
      }
      // An aborted part skips EndReportPart and goes on to FinishReportRun.
      if (out.AbortPrint != 0) break;
      shell::ShowProgress(1, "");
      shell::EndReportPart();
    }
  }
  // Reached after a normal end, a failed part and an abort alike, so the opened output is finished
  // each time.
  shell::FinishReportRun(jobStarted, toMail);
  // The result must be taken before AbortPrint is cleared below.
  result.Aborted = out.AbortPrint != 0;
  result.Lines = out.ReportLineCount;
  out.AbortPrint = 0;
  return result;
}

}  // namespace brisko::ledger
