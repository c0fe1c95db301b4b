/*
 * Runs the ticked reports over one record array, held in PayablesReports and read again for each
 * copy. readRecords collects the selected periods, sortRecords reorders the array in place, and
 * the box loop calls one report after another, so a sort made for one report holds for those after
 * it in that copy. AbortPrint is the shared stop signal: it is tested between stages, and the
 * loops are left by break, so FinishReportRun is still called after an abort.
 */
#include "payables/report_run.h"

#include <QtCore/QCoreApplication>

#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "library/sorts/record_sorts.h"
#include "library/vendors/vendor_routines.h"
#include "payables/payables_state.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/report_screen.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::reportOutput;

// 1099 forms need the records but do not count in runSortable, so the user's sort is not applied
// when they are ticked alone.
bool runNeedsRecords(const std::array<bool, 6>& t, const PayablesCfgRec& cfg) {
  return t[kCheckListing] || t[kInvoiceListing] || t[kAccountSummary] || t[kVendorActivity] || t[k1099Forms] ||
         (t[kVendorListing] && cfg.PrintVendorAddresses != 0);
}

bool runSortable(const std::array<bool, 6>& t) {
  return t[kCheckListing] || t[kInvoiceListing] || t[kAccountSummary] || t[kVendorActivity];
}

// A negative count adds nothing: 12, -1 and 5 give 17. This matches readRecords, whose loop makes
// no pass for such a period.
std::int32_t selectedRecordTotal(const std::vector<ReportPeriod>& periods) {
  std::int32_t total = 0;
  for (const ReportPeriod& p : periods) total += std::max(p.count, 0);
  return total;
}

namespace {

// The span takes entries 0 to RecordTotal and leaves out the spare behind them, which has to stay
// last.
void sortRecords(PayablesReports& r, const std::string& key) {
  APSORTINV(std::span<PayablesInvRec>(r.ReportRecords.data(), static_cast<std::size_t>(r.RecordTotal) + 1), key);
}

// The selected entries' records into the array; false when aborted.
bool readRecords(PayablesReports& r, const ReportRunRequest& q, const PayablesState& state,
                 const std::optional<PriorYear>& prior) {
  r.StartReading(selectedRecordTotal(q.Periods));
  PayablesInvRec rec;
  for (const ReportPeriod& p : q.Periods) {
    for (std::int32_t k = 0; k < p.count; ++k) {
      if (p.prior()) {
        // Undoes the negative start: -11 with k at 2 is record 13, held in records[12].
        const std::int32_t n = -p.start + k;
        // Ends this period only; the next selected one is still read. When the prior year could
        // not be loaded, its periods add no records.
        if (!prior || n < 1 || n > static_cast<std::int32_t>(prior->records.size())) break;
        r.AddRecord(prior->records[static_cast<std::size_t>(n) - 1]);
      } else {
        if (!state.read(p.start + k, rec)) break;
        r.AddRecord(rec);
      }
    }
    QCoreApplication::processEvents();
    if (reportOutput().AbortPrint != 0) return false;
  }
  // Taken before the spare is added, so the spare is not counted: a size of 4 gives a RecordTotal
  // of 3 and puts the spare at index 4.
  r.RecordTotal = static_cast<std::int32_t>(r.ReportRecords.size()) - 1;
  r.ReportRecords.emplace_back();  // the spare the reports compare the last record with
  return true;
}

}  // namespace

ReportRunResult RunPayablesReports(PayablesReports& r, const ReportRunRequest& q, const PayablesCfgRec& cfg,
                                   PayablesState& state, const std::string& dataPath) {
  ReportRunResult result;
  shell::ReportOutputState& out = reportOutput();
  const bool toMail = q.Output == ReportOutputKind::Mail;
  std::int32_t copies = 1;
  shell::OpenReportOutput(q.Owner, q.Output == ReportOutputKind::Printer, "KVAP Reports",
                          toMail ? "KVAP REPORT" : "", copies, r.RightEdge);

  const bool needsRecords = runNeedsRecords(q.Ticked, cfg);
  bool priorNeeded = false;
  for (const ReportPeriod& p : q.Periods) priorNeeded |= p.prior();
  const std::optional<PriorYear> prior = priorNeeded ? readPriorYear(dataPath) : std::nullopt;
  bool jobStarted = false;
  for (std::int32_t copy = 1; copy <= copies && out.AbortPrint == 0; ++copy) {
    // Set again for each copy, since vendor activity below changes both SortKey and DateRangeOn.
    r.SortKey = q.SortKey;
    r.DateRangeOn = cfg.SelectListDates != 0 ? -1 : 0;
    if (needsRecords && !readRecords(r, q, state, prior)) break;
    shell::ShowProgress(1, "");
    if (out.AbortPrint != 0) break;
    if (q.Ticked[kCheckListing] && r.SortKey != "2") sortRecords(r, "2");
    if (runSortable(q.Ticked) && q.SortTicked && !r.SortKey.empty()) sortRecords(r, r.SortKey);
    for (int box = 0; box < 6 && out.AbortPrint == 0; ++box) {
      if (!q.Ticked[static_cast<std::size_t>(box)]) continue;
      shell::ShowProgress(0.01, kReportCaptions[static_cast<std::size_t>(box)]);
      if (!shell::StartReportPart(jobStarted, "KVAP Reports", r.RightEdge)) break;
      switch (box) {
        case kCheckListing:
          r.PrintCheckListing("");
          break;
        case kInvoiceListing:
          r.PrintInvoiceListing();
          break;
        case kVendorListing:
          r.PrintVendorListing();
          break;
        case kAccountSummary:
          r.PrintAccountSummary();
          break;
        case k1099Forms:
          r.Print1099Forms();
          break;
        case kVendorActivity: {
          r.DateRangeOn = 0;
          if (r.SortKey != "0") {
            r.SortKey = "0";
            sortRecords(r, "0");
          }
          bool first = true;
          for (std::int32_t p : r.SelectedVendors) {
            // The break comes ahead of each vendor but the first, so three vendors get two.
            if (!first) shell::BreakBetweenItems();
            first = false;
            VendorRec v;
            APGETVND(p, v);
            r.PrintCheckListing(v.Code);
            QCoreApplication::processEvents();
            if (out.AbortPrint != 0) break;
          }
          break;
        }
      }
      // The break in the vendor loop leaves only that loop, so the flag is tested again here; an
      // aborted report gets no EndReportPart.
      if (out.AbortPrint != 0) break;
      shell::ShowProgress(1, "");
      shell::EndReportPart();
    }
  }
  shell::FinishReportRun(jobStarted, toMail);
  result.Aborted = out.AbortPrint != 0;
  result.Lines = out.ReportLineCount;
  return result;
}

}  // namespace brisko::payables
