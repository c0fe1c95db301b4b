/*
 * Prints the payroll check listing and, through the same routine, a history for each chosen
 * employee. PCheckListing walks the checks of the period, prints two lines for each and adds its
 * figures to the column, hours and department totals, then prints the totals and a table by
 * department. The title's length selects the mode: a history shows the checks of s.CurEmp, which
 * PEmployeeHistories sets before each call and restores at the end. Page number and totals live in
 * the report state and are reset at the start of each listing.
 */
#include <algorithm>

#include "library/print/print_measures.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/reports/payroll_listings.h"
#include "payroll/reports/report_page.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

using shell::PrintAmount;
using shell::PrintAt;
using shell::PrintNewLines;
using shell::PrintRight;

// Serves both array types of the printAmountRow overloads. Net pay stands outside the loop because
// it has its own position whatever LastAmountColumn is.
template <typename Amounts>
void amountRow(const ReportState& r, const Amounts& a) {
  for (int k = 0; k <= r.Layout.LastAmountColumn; ++k) PrintAmount(amountColumnX(r.Layout, k), a[static_cast<std::size_t>(k)]);
  PrintAmount(netPayColumnX(r.Layout), a[kNetPay]);
}

// "Employee History" has exactly 16 characters, so the title of an ordinary listing must be longer
// than that or it is treated as a history.
bool history(const std::string& title) { return title.size() <= 16; }

int titleOffset(const ReportState& r) { return r.Layout.LastAmountColumn == 9 ? 1080 : 0; }

// Employer name and title in bold, page number, period: the first line of a listing page.
void titleLine(ReportRun& run, const std::string& title, int w) {
  ReportState& r = run.r;
  const int left = r.Layout.ReportLeft;
  reportPageTop(run.cfg());
  reportFont(run.cfg(), true);
  PrintAt(left, EmployerDataStr(run.cfg(), 1));
  if (!history(title) && !run.allStates()) {
    PrintAt(left + 4248 + w, upperText(title) + " for " + run.state);
  } else {
    PrintAt(left + 4680 + w, upperText(title));
  }
  if (r.PageNo > 1) PrintPageNo(r);
  PrintPeriodName(r, run.periodName);
}

void hoursTitles(const ReportState& r) {
  for (int j = 0; j < 8; ++j) PrintRight(hoursTitleX(r.Layout, j), r.HoursColumnTitles[static_cast<std::size_t>(j)]);
  PrintNewLines(1);
}

void heading(ReportRun& run, const std::string& title) {
  ReportState& r = run.r;
  titleLine(run, title, titleOffset(r));
  reportFont(run.cfg(), false);
  PrintAt(r.Layout.ReportLeft, "Check #   Employee Name");
  hoursTitles(r);
  PrintAt(r.Layout.ReportLeft + 720, "Date");
  PrintColumnTitles(r, run.cfg());
  PrintHeadingRule(r);
}

void newPage(ReportRun& run) {
  ++run.r.PageNo;
  shell::PrintNewPage();
}

}  // namespace

void printAmountRow(const ReportState& r, const std::array<Currency, 11>& amounts) { amountRow(r, amounts); }
void printAmountRow(const ReportState& r, const EmpTotals& amounts) { amountRow(r, amounts); }

// A blank or empty number is not shown: a space sorts below "!", while digits and letters sort
// above it.
bool shownCheckNumber(const std::string& number) { return number > std::string("!"); }

void PCheckListing(ReportRun& run, const std::string& title) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const ReportLayout& l = r.Layout;
  const int left = l.ReportLeft;
  shell::ShowProgress(0.01, title);
  r.PageNo = 1;
  ClearTotals(r);
  // The lines that must be left before another check is printed. It rises to 7 once a direct
  // deposit is met, because the closing totals then have the extra lines Checks and Direct
  // Deposit.
  int threshold = 5;
  Currency deposits;
  const int count = r.LastCheck - r.FirstCheck + 1;
  for (int i = r.FirstCheck; i <= r.LastCheck && i <= s.CheckCount; ++i) {
    if (i == r.FirstCheck || shell::LinesLeft() < threshold) {
      if (i != r.FirstCheck && onPrinter()) newPage(run);
      heading(run, title);
    }
    if ((i - r.FirstCheck + 1) % 25 == 0) {
      shell::ShowProgress(static_cast<double>(i - r.FirstCheck + 1) / count, "");
      if (ReportRun::aborted()) return;
    }
    r.CurrentCheck = readCheck(s, i);
    const PayrollPrcRec& c = r.CurrentCheck;
    int emp = 0;
    if (history(title)) {
      // The range test must come first, since CurEmp may name no employee and would index outside
      // EmpArray.
      if (s.CurEmp < 1 || s.CurEmp > s.EmpCount || s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmployeeKey != c.EmployeeKey) continue;
      emp = s.CurEmp;
    } else {
      emp = run.employeeOf(c.EmployeeKey);
      if (emp == 0) continue;
      if (run.otherState(s.EmpArray[static_cast<std::size_t>(emp)])) continue;
    }
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(emp)];
    // AddDept returns the department's row, and the hours below are added to it; SortDepts runs
    // only after the last such use.
    const int f = AddDept(r, fixedText(e.Department, 6));
    const float values[7] = {c.Hours, c.OvertimeHours, c.RegularPay, c.OvertimePay,
                             c.OtherIncome[0], c.OtherIncome[1], c.OtherIncome[2]};
    for (std::size_t j = 0; j < 7; ++j) r.LineAmounts[j] = currencyOf(values[j]);

    const std::string number = rtrimText(c.CheckNumber);
    PrintAt(left, shownCheckNumber(c.CheckNumber) ? number : "  ");
    const std::string dept = trimText(e.Department);
    std::string name = run.empName(emp);
    if (onPrinter()) {
      std::string d = dept;
      name = cutToWidth(name, 2970 - (dept.empty() ? 0 : PRNTWPTEXTWIDTH(d)));
    } else {
      // In the text file name and department share 29 characters: a department of 4 leaves 25 for
      // the name. The floor of 0 keeps a negative length from turning into a huge unsigned one.
      name = name.substr(0, static_cast<std::size_t>(std::max<int>(0, 29 - static_cast<int>(dept.size()))));
    }
    PrintAt(left + 720, name);
    PrintRight(left + 3480, dept);
    for (int j = 0; j < 7; ++j) {
      const Currency v = r.LineAmounts[static_cast<std::size_t>(j)];
      // The first four values, hours and pay, print even when zero, the three other incomes only
      // when not zero.
      if (j < 4 || !v.isZero()) PrintAmount(hoursValueX(l, j), v);
    }
    PrintNewLines(1);
    PrintAt(left + 720, dateText(c.CheckDate));
    amountRow(r, c.Amounts);
    // Each amount is rounded to cents before it is added, so fractions of a cent do not build up
    // in the totals.
    for (std::size_t k = 0; k < kAmountCount; ++k) r.ColumnTotals[k] += c.Amounts[k].roundedToCents();
    if (isDirectDepositMark(c.CheckNumber)) {
      deposits += c.Amounts[kNetPay].roundedToCents();
      threshold = 7;
    }
    PrintNewLines(2);
    for (std::size_t j = 0; j < 7; ++j) {
      r.HoursTotals[j] += r.LineAmounts[j];
      r.DeptTable[static_cast<std::size_t>(f)][j] += r.LineAmounts[j];
    }
  }
  if (ReportRun::aborted()) return;
  // The loop prints the first heading; when it had no check to visit, the heading is printed here.
  if (r.FirstCheck > r.LastCheck || r.FirstCheck > s.CheckCount) heading(run, title);

  reportFont(run.cfg(), true);
  const char* label = run.kind == PeriodKind::Month     ? "Month Totals"
                      : run.kind == PeriodKind::Quarter ? "Quarter Totals"
                      : run.kind == PeriodKind::Year    ? "Year Totals"
                                                        : "Payroll Totals";
  PrintAt(left, label);
  PrintColumnTitles(r, run.cfg());
  amountRow(r, r.ColumnTotals);
  reportFont(run.cfg(), false);
  PrintNewLines(1);
  if (deposits.raw() > 0) {
    PrintNewLines(1);
    PrintAt(left + 8000, "Checks");
    // Checks and deposits split the net pay total: 10000.00 with 4000.00 deposited prints 6000.00
    // as Checks.
    PrintAmount(left + 11040, r.ColumnTotals[kNetPay] - deposits);
    PrintNewLines(1);
    PrintAt(left + 8000, "Direct Deposit");
    PrintAmount(left + 11040, deposits);
    PrintNewLines(1);
  }

  SortDepts(r);
  for (int k = 1; k <= r.DeptCount; ++k) {
    // The table starts on a new page when it would not fit whole; later rows break only with fewer
    // than four lines left.
    const bool breakPage = onPrinter() && (shell::LinesLeft() < 4 || (k == 1 && shell::LinesLeft() < r.DeptCount + 4));
    if (breakPage) {
      newPage(run);
      titleLine(run, title, 0);
      PrintHeadingRule(r);
      reportFont(run.cfg(), false);
    }
    if (k == 1 || breakPage) {
      PrintNewLines(1);
      hoursTitles(r);
    }
    const DeptRow& row = r.DeptTable[static_cast<std::size_t>(k)];
    bool any = false;
    for (int m = 0; m < 7; ++m) any = any || !row[static_cast<std::size_t>(m)].isZero();
    if (!any) continue;
    PrintRight(left + 3480, upperText(trimText(r.DeptList[static_cast<std::size_t>(k)])));
    for (int m = 0; m < 7; ++m) {
      const Currency v = row[static_cast<std::size_t>(m)];
      if (m < 4 || v.raw() > 10 || v.raw() < -10) PrintAmount(hoursValueX(l, m), v);
    }
    PrintNewLines(1);
  }
  PrintNewLines(1);
  PrintAt(left + 3120, "Total  ");
  for (int m = 0; m < 7; ++m) PrintAmount(hoursValueX(l, m), r.HoursTotals[static_cast<std::size_t>(m)]);
  PrintNewLines(1);
}

void PEmployeeHistories(ReportRun& run, const std::vector<int>& employees) {
  const int before = run.s.CurEmp;
  bool first = true;
  for (int e : employees) {
    if (!first && onPrinter()) shell::PrintNewPage();
    if (!first && !onPrinter()) PrintNewLines(1);
    // Leaving by break rather than return lets CurEmp be restored after an abort too.
    if (ReportRun::aborted()) break;
    first = false;
    run.s.CurEmp = e;
    PCheckListing(run, "Employee History");
  }
  run.s.CurEmp = before;
}

}  // namespace brisko::payroll
