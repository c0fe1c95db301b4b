/*
 * Runs the ticked reports of the report screen in table order. ReportDispatcher first settles what
 * can stop the run (checks asked for off the printer, the mail dialog, the text file), then brings
 * the balances up to date, runs the checks and calls one routine per report for every copy. On the
 * printer the reports after the checks share one document. Each routine finds its page layout in
 * r.Layout, which is set before the call and put back to the screen's right after.
 */
#include "payroll/reports/report_dispatch.h"

namespace brisko::payroll {
namespace {

// A report's place here is its index in Ticked, in the routine table and in the switch of
// reportOrientation too, so an entry cannot be moved alone.
constexpr std::array<ReportInfo, kReportCount> kReports = {{
    {"Payroll Checks", "", true},
    {"Payroll Check Listing", "", false},
    {"Payroll Ledger", "", true},
    {"941", "Prints 941 on plain paper", true},
    {"Payroll Tax Summary", "", true},
    {"Quarterly Listing", "", true},
    {"Employee Listing", "", false},
    {"Worker's Compensation", "Also can be used as a departmental summary by paydate", false},
    {"Employee History", "", true},
    {"New Hire Report", "For reporting new employees to your state", false},
    {"Custom Report", "", false},
    {"941-B", "Prints 941 Sch. B on plain paper", true},
    {"940-EZ", "Prints 940-EZ on plain paper", true},
    {"CA DE6", "", true},
    {"CA DE7", "", true},
}};

bool anyTicked(const Ticked& t, int from, int to, bool totalsOnly = false) {
  for (int i = from; i <= to; ++i) {
    if (t[static_cast<std::size_t>(i)] && (!totalsOnly || kReports[static_cast<std::size_t>(i)].needsTotals)) return true;
  }
  return false;
}

}  // namespace

const ReportInfo& reportInfo(int index) { return kReports.at(static_cast<std::size_t>(index)); }

Orientation reportOrientation(int index, bool manyDeductions) {
  switch (index) {
    case 1:
    case 2:
    case kEmployeeListing:
    case kEmployeeHistory:
      return manyDeductions ? Orientation::Landscape : Orientation::Portrait;
    case kCustomReport:
      return Orientation::Landscape;
    default:
      return Orientation::Portrait;
  }
}

ReportLayout reportLayout(int index, const ReportLayout& screenLayout) {
  ReportLayout l = screenLayout;
  if (index == 3 || index == 4 || index == 5 || index == 7 || index == 9) {
    l.ReportLeft = 0;
    l.ExtraWidth = 0;
  }
  return l;
}

DispatchResult ReportDispatcher(PayrollStore& s, ReportState& r, const Ticked& ticked, ReportOutputKind output,
                                const ReportTable& reports, DispatchIo& io) {
  DispatchResult res;
  const bool toPrinter = output == ReportOutputKind::Printer;
  if (!toPrinter && ticked[kChecksReport]) {
    io.showMessage(output == ReportOutputKind::Screen ? "Paychecks cannot be viewed on screen"
                                                      : "Paychecks cannot be sent by E-Mail");
    res.choosePrinter = true;
    return res;
  }
  // Checks were turned away above, so the search starts at 1. With no report ticked the mail
  // dialog is not shown, and both ways out leave a default result, not an aborted one.
  if (output == ReportOutputKind::Mail && (!anyTicked(ticked, 1, kReportCount - 1) || !io.askMail())) return res;
  if (!toPrinter && !io.openTextReport()) {
    res.aborted = true;
    return res;
  }
  // CalcBalances sets BalancesCurrent only at its end, so a run after a stopped one computes the
  // totals anew.
  if (!r.BalancesCurrent && anyTicked(ticked, 0, kReportCount - 1, true)) {
    CalcBalances(r, s, r.FirstCheck, r.LastCheck, [&io](double done) { return io.progress(done); });
  }
  const ReportLayout screenLayout = r.Layout;
  auto abort = [&res] {
    res.aborted = true;
    return res;
  };
  if (io.aborted()) return abort();
  if (ticked[kChecksReport]) {
    const CheckRunResult checks = CheckRun(s, r, io);
    if (checks.aborted) return abort();
    // The range ends at 12, so CA DE6 and CA DE7 alone do not bring up the question.
    if (!checks.stubsConfirmed && io.sameTray() && anyTicked(ticked, 1, 12)) io.askPlainPaper();
  }
  // A report without its routine yet is skipped as if it were not ticked.
  auto runs = [&](int l) { return ticked[static_cast<std::size_t>(l)] && reports[static_cast<std::size_t>(l)]; };
  int first = 1;
  while (first < kReportCount && !runs(first)) ++first;
  if (first == kReportCount) return res;
  int copies = 1;
  // The dialog comes once, for the first report that will run; later reports pass `ask` as false.
  if (toPrinter && (!io.selectReportPrinter(first, true, copies) || !io.startReportJob(true))) return abort();
  bool firstOfRun = true;
  // Copies are whole sets: reports 2 and 5 in two copies print as 2, 5, 2, 5.
  for (int copy = 1; copy <= copies; ++copy) {
    for (int l = 1; l < kReportCount; ++l) {
      if (!runs(l)) continue;
      r.Layout = toPrinter ? reportLayout(l, screenLayout) : ReportLayout{screenLayout.LastAmountColumn, 0, screenLayout.ExtraWidth};
      if (toPrinter && !firstOfRun) {
        int unused = 1;
        if (!io.selectReportPrinter(l, false, unused) || io.aborted() || !io.startReportJob(false)) return abort();
      }
      firstOfRun = false;
      reports[static_cast<std::size_t>(l)]();
      r.Layout = screenLayout;
      if (io.aborted()) return abort();
      if (toPrinter) {
        if (!io.endReportPage()) return abort();
      } else {
        io.textGap();
        res.textWritten = true;
      }
    }
  }
  if (toPrinter) io.endReportDocument();
  return res;
}

}  // namespace brisko::payroll
