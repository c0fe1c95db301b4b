/*
 * Prints a roster of employees, three lines apiece, with blank rules on the first line for writing
 * in hours, other income and deductions by hand. PEmpListing first settles what holds for the
 * whole run: whether former employees are wanted, where the write-in columns stand and which
 * deduction slots matter. It then walks the employee array in order and calls heading when a page
 * starts. The column positions are computed once and shared, so titles and blanks line up.
 */
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/payroll_listings.h"
#include "payroll/reports/report_page.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

using shell::PrintAt;
using shell::PrintNewLines;
using shell::PrintRight;

constexpr int kFormerEmployee = 10;
const std::string kBlank(5, '_');

// The write-in columns: five, or eight at the right edge of the wide layout.
std::vector<int> blankColumns(const ReportLayout& l) {
  // The wide layout is counted back from its right edge: e is where a five-character mark must
  // start to end there. The starts lie 650 apart and the last is e + 650 * 7 - 4550 = e, so a new
  // count or step needs a new 4550.
  if (l.LastAmountColumn != 9) return {8160, 8760, 9360, 9960, 10560};
  std::string mark = "=====";
  const int e = l.ExtraWidth + l.ReportLeft + 11290 - (onPrinter() ? PRNTWPTEXTWIDTH(mark) : 5 * twipsPerCol());
  std::vector<int> x;
  for (int i = 0; i < 8; ++i) x.push_back(e + 650 * i - 4550);
  return x;
}

// The sign carries the unit: -5 prints as "5.00%", 5 as "5.00".
std::string listedAmountOrPercent(float value) {
  const Currency c = currencyOf(value);
  return c.raw() < 0 ? formatNumber(-c, "0.00") + "%" : formatNumber(c, "0.00");
}

// The loop runs on after a match, so the highest of several matching slots wins; -1 means none.
int lastSlotOfType(const PayrollCfgRec& c, int type) {
  int slot = -1;
  for (int i = 0; i < 6; ++i) {
    if (c.DedSlotType[static_cast<std::size_t>(i)] == type) slot = i;
  }
  return slot;
}

void heading(ReportRun& run, const std::vector<int>& cols, bool firstPage) {
  const ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  const int left = r.Layout.ReportLeft;
  const bool wide = r.Layout.LastAmountColumn == 9;
  if (!firstPage) shell::PrintNewPage();
  reportPageTop(c);
  reportFont(c, true);
  PrintAt(left, EmployerDataStr(c, 1));
  PrintAt(left + 4680 + (wide ? 1080 : 0), "EMPLOYEE LISTING");
  reportFont(c, false);
  PrintNewLines(2);
  const char* firstRow[] = {c.OvertimeAsExcess != 0 ? "Total" : "Reg.", "OT", "Other"};
  PrintAt(left, "Employee Name");
  PrintAt(left + 2620, "Social Sec #");
  PrintAt(left + 4180, "Rate");
  PrintAt(left + 5140, "Status");
  PrintAt(left + 6080, "Dept");
  PrintRight(left + 7660, "Additional");
  // Five columns read two of hours, one of income and two of deductions; the wide layout has a
  // second income column, which leaves four for deductions.
  for (std::size_t i = 0; i < cols.size(); ++i) {
    PrintAt(cols[i], i < 3 ? firstRow[i] : (wide && i == 3) ? "Other" : kBlank);
  }
  PrintNewLines(1);
  PrintAt(left, "& Address");
  PrintAt(left + 2620, "Memo");
  PrintRight(left + 7030, "FWH");
  PrintRight(left + 7660, "SWH");
  for (std::size_t i = 0; i < cols.size(); ++i) {
    PrintAt(cols[i], i < 2 ? "Hrs" : (i == 2 || (wide && i == 3)) ? "Inc." : "Ded.");
  }
  PrintNewLines(1);
  PrintHeadingRule(r);
}

}  // namespace

void PEmpListing(ReportRun& run) {
  PayrollStore& s = run.s;
  const PayrollCfgRec& c = run.cfg();
  const int left = run.r.Layout.ReportLeft;
  bool anyFormer = false;
  for (int j = 1; j <= s.EmpCount; ++j) anyFormer = anyFormer || TestEmpFlag(s, j, kFormerEmployee);
  // The question is put only when a former employee exists; an answer other than 1 leaves them
  // out.
  const bool former = anyFormer && run.ask.showMessage("Include ex-employees?", 0, 0, false) == 1;
  shell::ShowProgress(0.01, "Employee Listing");
  if (ReportRun::aborted()) return;
  const std::vector<int> cols = blankColumns(run.r.Layout);
  const int fixedSlot = lastSlotOfType(c, kDedFixed1);
  bool retirementIncome = false;
  for (int k = 0; k < 3; ++k) {
    const int t = c.OtherIncomeType[static_cast<std::size_t>(k)];
    retirementIncome = retirementIncome || t == kIncome401k || t == kIncomeRetirement;
  }
  // Retirement amounts are listed only if the configuration has both a retirement deduction and a
  // 401k or retirement income slot.
  const bool retirement = lastSlotOfType(c, kDedRetirement) >= 0 && retirementIncome;
  bool first = true;
  for (int j = 1; j <= s.EmpCount; ++j) {
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(j)];
    const bool printed = former || !e.flag(kFormerEmployee);
    // Tested before the skip below, so the first page gets its heading even when employee 1 is
    // left out. On the printer, breaking at fewer than four lines keeps an employee's three lines
    // together.
    if (first || (printed && onPrinter() && shell::LinesLeft() < 4)) {
      heading(run, cols, first);
      first = false;
    }
    if (j % 5 == 0) {
      shell::ShowProgress(static_cast<double>(j) / s.EmpCount, "");
      if (ReportRun::aborted()) return;
    }
    if (!printed) continue;
    reportFont(c, true);  // measured as it prints
    std::string name = run.empName(j);
    if (onPrinter()) {
      name = cutToWidth(name, 2620);
    } else if (name.size() > 22) {
      name.resize(22);
    }
    PrintAt(left, name);
    reportFont(c, false);
    PrintAt(left + 2620, "XXX-XX-" + std::to_string((e.EmployeeKey < 0 ? -e.EmployeeKey : e.EmployeeKey) % 10000));
    std::string rate = formatNumber(e.PayRate, "0.00##");
    if (rate.size() < 11) rate.insert(0, 11 - rate.size(), ' ');
    PrintAt(left + 3880, rate);
    std::string status = rtrimText(e.W4Status) + "-" + std::to_string(e.FedAllowances);
    // Federal and state allowances of 2 give "S-2"; a state figure of 1 gives "S-2-1".
    if (e.StateAllowances != e.FedAllowances) status += "-" + std::to_string(e.StateAllowances);
    PrintAt(left + 5140, status);
    PrintAt(left + 6080, trimText(e.Department));
    PrintRight(left + 7030, std::to_string(e.AdditionalFwh));
    PrintRight(left + 7660, std::to_string(e.AdditionalSwh));
    for (int x : cols) PrintAt(x, kBlank);
    PrintNewLines(1);

    PrintAt(left + 120, e.EmpAddress);
    PrintAt(left + 2620, e.EmpMemo);
    if (e.FixedDed1 != 0 && fixedSlot >= 0) {
      std::string label = trimText(c.DedSlotHeading[static_cast<std::size_t>(fixedSlot)]);
      if (label.empty()) label = std::string(DeductionTypeNames[kDedFixed1]);
      PrintAt(cols[0], label + ": " + listedAmountOrPercent(e.FixedDed1));
    }
    if (e.Retirement != 0 && retirement) PrintAt(left + 9800, "Retmnt: " + listedAmountOrPercent(e.Retirement));
    PrintNewLines(1);
    PrintAt(left + 120, e.EmpCityStateZip);
    PrintNewLines(1);
  }
}

}  // namespace brisko::payroll
