// What the payroll reports share: the report state the report screen keeps while it is shown,
// the column grid of the amount reports, the department list, the employer's heading texts,
// the state forms' amount text, and the per-employee totals of the selected period.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/payroll_store.h"
#include "runtime/currency.h"

namespace brisko::payroll {

inline constexpr int kEmpTotalSlots = 14;  // the 11 paycheck amounts, then other incomes 1..3
using EmpTotals = std::array<Currency, kEmpTotalSlots>;
inline constexpr int kDeptColumns = 32;
using DeptRow = std::array<Currency, kDeptColumns>;

// Four deduction columns, or six (shifted and widened) when slot 5 or 6 is in use.
struct ReportLayout {
  int LastAmountColumn = 7;
  int ReportLeft = 0;
  int ExtraWidth = 0;
};
ReportLayout WideLayout(const PayrollCfgRec& cfg);

// Right edges, in twips, of the amount reports' columns.
int amountColumnX(const ReportLayout& l, int k);
int netPayColumnX(const ReportLayout& l);
int hoursTitleX(const ReportLayout& l, int j);
int hoursValueX(const ReportLayout& l, int j);
// The heading's double rule: its width on paper and its "=" in the text file.
int headingRuleWidth(const ReportLayout& l);
int headingRuleChars(const ReportLayout& l);

struct ReportState {
  int FirstCheck = 0;
  int LastCheck = 0;
  bool BalancesCurrent = false;
  ReportLayout Layout;
  int PageNo = 0;
  std::array<std::string, 8> HoursColumnTitles;
  std::vector<std::string> DeptList{""};  // 1..DeptCount
  int DeptCount = 0;
  std::vector<DeptRow> DeptTable = std::vector<DeptRow>(100);  // grows past row 99 as needed
  std::array<Currency, 11> LineAmounts{};
  std::array<Currency, 11> ColumnTotals{};
  std::array<Currency, 11> HoursTotals{};
  std::vector<EmpTotals> EmpYearTotals;     // 0 = all employees
  std::vector<EmpTotals> EmpQuarterTotals;  // 0 = all employees
  std::vector<EmpTotals> EmpPeriodTotals;   // 0 stays zero
  PayrollPrcRec CurrentCheck;
  std::string HeadingTitle;
  int HeadingOffset = 0;
  DayNumber NewHireSince = 0;  // the new hires' date asked last, kept while the program runs
};

void ClearTotals(ReportState& r);
// The department's place in DeptList (letter case ignored), appended when new.
int AddDept(ReportState& r, const std::string& dept);
// DeptList ascending, the first seven columns of each department's row moving with it.
void SortDepts(ReportState& r);

// 1..4 the employer's name and address lines as stored, 5 "Fed ID: ", 6 "State ID: "; else "".
std::string EmployerDataStr(const PayrollCfgRec& cfg, int num);
// The state forms' amounts: a blank between thousands ("1 234.50"); negatives plain.
std::string FormAmount(Currency amount);

// Totals of checks 1..last per employee: the year, the quarter of `last` so far and the
// period first..last. `progress` gets the share done every 25 checks and answers false to stop,
// which leaves BalancesCurrent unset. Checks of no known employee count nowhere.
using ReportProgress = std::function<bool(double done)>;
bool CalcBalances(ReportState& r, const PayrollStore& s, int first, int last, const ReportProgress& progress = {});

}  // namespace brisko::payroll
