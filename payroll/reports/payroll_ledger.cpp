/*
 * Prints a balance forward, the checks from FirstCheck to LastCheck, and quarter and year rows for
 * each employee that otherState() lets through, then three rows of grand totals. The balance,
 * quarter and year rows come from the EmpYearTotals, EmpQuarterTotals and EmpPeriodTotals tables,
 * which must be filled before PLedger runs. The checks are summed in LineAmounts, restarted for
 * each employee, and carried into DeptTable for the closing rows.
 */
#include "payroll/entry/paycheck_file.h"
#include "payroll/reports/payroll_listings.h"
#include "payroll/reports/report_page.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

using shell::PrintAt;
using shell::PrintNewLines;

void PrintLedgerHeading(ReportRun& run) {
  ReportState& r = run.r;
  const int left = r.Layout.ReportLeft;
  r.HeadingTitle = "PAYROLL LEDGER";
  r.HeadingOffset = r.Layout.LastAmountColumn == 9 ? 1080 : 0;
  reportPageTop(run.cfg());
  reportFont(run.cfg(), true);
  PrintAt(left, EmployerDataStr(run.cfg(), 1));
  // The state is named only when there are several and one was picked. The longer title starts 432
  // further left (4488 against 4920).
  if (run.stateEntries > 1 && !run.allStates()) {
    PrintAt(r.HeadingOffset + left + 4488, r.HeadingTitle + " for " + run.state);
  } else {
    PrintAt(r.HeadingOffset + left + 4920, r.HeadingTitle);
  }
  if (onPrinter()) PrintPageNo(r);
  PrintPeriodName(r, run.periodName);
  reportFont(run.cfg(), false);
  PrintAt(left, "Name / Soc Sec #");
  PrintColumnTitles(r, run.cfg());
  PrintHeadingRule(r);
}

void nextPage(ReportRun& run) {
  // The number goes up first because the heading prints it.
  ++run.r.PageNo;
  shell::PrintNewPage();
  PrintLedgerHeading(run);
}

}  // namespace

void PLedger(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const int left = r.Layout.ReportLeft;
  shell::ShowProgress(0.01, "Payroll Ledger");
  r.PageNo = 1;
  ClearTotals(r);
  PrintLedgerHeading(run);
  // An employee beyond the end of a table gets zero totals instead of a read out of bounds.
  const auto totals = [](const std::vector<EmpTotals>& t, int e) {
    return static_cast<std::size_t>(e) < t.size() ? t[static_cast<std::size_t>(e)] : EmpTotals{};
  };
  for (int i = 1; i <= s.EmpCount; ++i) {
    // Seven lines hold an employee with one check: name, number, balance, check, quarter, year and
    // the blank line after.
    if (shell::LinesLeft() < 7) nextPage(run);
    if (i % 5 == 0) {
      shell::ShowProgress(static_cast<double>(i) / s.EmpCount, "");
      if (ReportRun::aborted()) return;
    }
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(i)];
    if (run.otherState(e)) continue;
    r.LineAmounts = {};
    PrintAt(left, run.empName(i));
    PrintNewLines(1);
    PrintAt(left, ssnText(e.EmployeeKey));
    PrintNewLines(1);
    const EmpTotals year = totals(r.EmpYearTotals, i);
    const EmpTotals quarter = totals(r.EmpQuarterTotals, i);
    const EmpTotals period = totals(r.EmpPeriodTotals, i);
    EmpTotals forward{};
    // The year less the period: 5,200 for the year with 400 in the period brings 4,800 forward.
    for (std::size_t k = 0; k < kAmountCount; ++k) forward[k] = year[k] - period[k];
    PrintAt(left, "Bal Fwd");
    printAmountRow(r, forward);
    PrintNewLines(1);
    for (int j = r.FirstCheck; j <= r.LastCheck && j <= s.CheckCount; ++j) {
      // The key in the index is compared first, so only this employee's checks are read in full.
      if (s.CheckIndex[static_cast<std::size_t>(j)].EmployeeKey != e.EmployeeKey) continue;
      // Four lines keep a check together with the quarter and year rows and the blank line that
      // may follow it.
      if (shell::LinesLeft() < 4) nextPage(run);
      r.CurrentCheck = readCheck(s, j);
      const PayrollPrcRec& c = r.CurrentCheck;
      PrintAt(left, dateText(c.CheckDate));
      PrintAt(left + 960, shownCheckNumber(c.CheckNumber) ? "#" + rtrimText(c.CheckNumber) : "#  ");
      // Each amount is rounded before it is added, so two of 10.004 sum to 20.00, not 20.008.
      for (std::size_t k = 0; k < kAmountCount; ++k) r.LineAmounts[k] += c.Amounts[k].roundedToCents();
      printAmountRow(r, c.Amounts);
      PrintNewLines(1);
    }
    PrintAt(left, "Quarter");
    printAmountRow(r, quarter);
    PrintNewLines(1);
    PrintAt(left, "Year to Date");
    for (std::size_t k = 0; k < kAmountCount; ++k) {
      // Columns 0, 1 and 2 match the order of the labels below. Column 0 takes the sum of the
      // checks just printed, not EmpPeriodTotals.
      r.DeptTable[k][0] += r.LineAmounts[k];
      r.DeptTable[k][1] += quarter[k];
      r.DeptTable[k][2] += year[k];
    }
    printAmountRow(r, year);
    PrintNewLines(2);
  }
  PrintNewLines(1);
  if (shell::LinesLeft() < 5) {
    nextPage(run);
    if (ReportRun::aborted()) return;
  }
  reportFont(run.cfg(), true);
  const char* labels[] = {"Current", "Quarter", "Year to Date"};
  for (std::size_t col = 0; col < 3; ++col) {
    std::array<Currency, 11> row{};
    for (std::size_t k = 0; k < kAmountCount; ++k) row[k] = r.DeptTable[k][col];
    PrintAt(left, labels[col]);
    printAmountRow(r, row);
    PrintNewLines(1);
  }
  reportFont(run.cfg(), false);
  PrintNewLines(1);
}

}  // namespace brisko::payroll
