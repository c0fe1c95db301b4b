/*
 * Does the arithmetic behind the reports: column places from the layout, department totals, form
 * texts and, in CalcBalances, each employee's year, quarter and period sums from the check file.
 * Departments are numbered from 1, with the same number in DeptList and DeptTable. ClearTotals
 * sets that up, AddDept hands the numbers out and SortDepts renumbers them, so numbers taken
 * before a sort no longer hold after it. CalcBalances sets BalancesCurrent, which spares the
 * dispatcher a second pass.
 */
#include "payroll/reports/report_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "library/sorts/department_sort.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

constexpr std::size_t kSlot5 = 4, kSlot6 = 5;

// Whole cents in groups of three digits, `sep` between them.
std::string grouped(std::int64_t cents, const char* sep) {
  std::string whole = std::to_string(cents / 100);
  // Works from the right so that earlier places stay valid: 1234567 becomes 1234 567, then 1 234
  // 567. Cents must not be negative, which FormAmount sees to.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), sep);
  const std::int64_t c = cents % 100;
  return whole + "." + (c < 10 ? "0" : "") + std::to_string(c);
}

Currency otherIncomeCents(float value) { return Decimal::fromFloat(value).cents().toCurrency(); }

}  // namespace

ReportLayout WideLayout(const PayrollCfgRec& cfg) {
  // Slots five and six need columns 8 and 9, after the four pay columns and slots one to four; the
  // extra width is these two at 1080 twips.
  if (cfg.DedSlotType[kSlot5] != 0 || cfg.DedSlotType[kSlot6] != 0) return {9, 720, 2160};
  return {};
}

int amountColumnX(const ReportLayout& l, int k) { return l.ReportLeft + 2400 + k * 1080; }
// One column right of the last amount: with 9 as the last column and a left edge of 720, that
// amount is at 12840 and net pay at 13920.
int netPayColumnX(const ReportLayout& l) { return l.ReportLeft + 3480 + l.LastAmountColumn * 1080; }
int hoursTitleX(const ReportLayout& l, int j) { return l.ReportLeft + 3480 + j * 1080; }
int hoursValueX(const ReportLayout& l, int j) { return l.ReportLeft + 4560 + j * 1080; }
int headingRuleWidth(const ReportLayout& l) { return l.ExtraWidth + 11290; }
int headingRuleChars(const ReportLayout& l) {
  return l.LastAmountColumn == 10 ? 225 : l.LastAmountColumn == 9 ? 127 : 108;
}

void ClearTotals(ReportState& r) {
  r.LineAmounts = {};
  r.ColumnTotals = {};
  r.HoursTotals = {};
  r.DeptTable.assign(100, DeptRow{});
  // Entry 0 is a filler, so a department's number is its index.
  r.DeptList.assign(1, "");
  r.DeptCount = 0;
}

int AddDept(ReportState& r, const std::string& dept) {
  // Case is ignored in the match, and the first spelling met stays in the list.
  const std::string key = upperText(dept);
  for (int i = 1; i <= r.DeptCount; ++i) {
    if (upperText(r.DeptList[static_cast<std::size_t>(i)]) == key) return i;
  }
  r.DeptList.push_back(dept);
  ++r.DeptCount;
  // More departments than the table's hundred rows get rows of their own, never another's.
  if (static_cast<std::size_t>(r.DeptCount) >= r.DeptTable.size()) r.DeptTable.resize(r.DeptTable.size() + 100);
  return r.DeptCount;
}

void SortDepts(ReportState& r) {
  std::vector<std::int32_t> from(static_cast<std::size_t>(r.DeptCount));
  for (int i = 0; i < r.DeptCount; ++i) from[static_cast<std::size_t>(i)] = i + 1;
  PRSORTDEPT(std::span<std::string>(r.DeptList).subspan(1, static_cast<std::size_t>(r.DeptCount)), from);
  std::vector<DeptRow> sorted(r.DeptTable.size());
  for (int i = 0; i < r.DeptCount; ++i) {
    // `from` holds each sorted name's old number: B, A sorted to A, B gives 2, 1, and row 1 takes
    // old row 2.
    const DeptRow& old = r.DeptTable[static_cast<std::size_t>(from[static_cast<std::size_t>(i)])];
    for (int m = 0; m < 7; ++m) sorted[static_cast<std::size_t>(i) + 1][static_cast<std::size_t>(m)] = old[static_cast<std::size_t>(m)];
  }
  r.DeptTable = std::move(sorted);
}

void BuildPayDateList(ReportState& r, const PayrollStore& s) {
  r.PayDateList.clear();
  for (int i = 1; i <= s.CheckCount; ++i) {
    const DayNumber d = s.CheckIndex[static_cast<std::size_t>(i)].CheckDate;
    if (std::find(r.PayDateList.begin(), r.PayDateList.end(), d) == r.PayDateList.end()) r.PayDateList.push_back(d);
  }
}

std::string EmployerDataStr(const PayrollCfgRec& cfg, int num) {
  switch (num) {
    case 1: return fixedText(cfg.EmployerName, 32);
    case 2: return fixedText(cfg.TradeName, 32);
    case 3: return fixedText(cfg.EmployerAddress, 32);
    case 4: return fixedText(cfg.EmployerCityStateZip, 32);
    case 5: return "Fed ID: " + ltrimText(cfg.FederalId);
    case 6: return "State ID: " + ltrimText(cfg.StateId);
    default: return {};
  }
}

std::string FormAmount(Currency amount) {
  // Raw counts ten thousandths, so 100 of them make a cent. 1234.5 gives 1 234.50, while a
  // negative amount stays ungrouped, as -1234.50.
  const std::int64_t cents = amount.roundedToCents().raw() / 100;
  if (cents < 0) return "-" + grouped(-cents, "");
  return grouped(cents, " ");
}

bool CalcBalances(ReportState& r, const PayrollStore& s, int first, int last, const ReportProgress& progress) {
  const std::size_t entries = static_cast<std::size_t>(s.EmpCount) + 1;
  r.EmpYearTotals.assign(entries, EmpTotals{});
  r.EmpQuarterTotals.assign(entries, EmpTotals{});
  r.EmpPeriodTotals.assign(entries, EmpTotals{});
  if (progress && !progress(0.01)) return false;
  const int quarter = last >= 1 ? QuarterOfCheck(s, last) : 0;
  // The file read in one go: a read per check cost a system call each.
  const std::vector<PayrollPrcRec> checks = readAllChecks(s);
  // Starts at check 1 whatever `first` is, because the year sums run from the first check up to
  // `last`; `first` bounds just the period sums.
  for (int i = 1; i <= last && i <= s.CheckCount; ++i) {
    if (i % 25 == 0 && progress && !progress(static_cast<double>(i) / last)) return false;
    const auto at = static_cast<std::size_t>(i);
    r.CurrentCheck = at <= checks.size() ? checks[at - 1] : readCheck(s, i);
    const PayrollPrcRec& c = r.CurrentCheck;
    int e = 0;
    for (int k = 1; k <= s.EmpCount && e == 0; ++k) {
      if (s.EmpArray[static_cast<std::size_t>(k)].EmployeeKey == c.EmployeeKey) e = k;
    }
    // A check whose employee is not on file counts nowhere, not even in the overall sums of entry
    // 0.
    if (e == 0) continue;
    const auto emp = static_cast<std::size_t>(e);
    const bool inQuarter = QuarterOfCheck(s, i) == quarter;
    for (std::size_t k = 0; k <= 10; ++k) {
      // Rounded before adding, so a total is a sum of whole cents.
      const Currency a = c.Amounts[k].roundedToCents();
      r.EmpYearTotals[emp][k] += a;
      r.EmpYearTotals[0][k] += a;
      if (i >= first) r.EmpPeriodTotals[emp][k] += a;
      if (inQuarter) {
        r.EmpQuarterTotals[emp][k] += a;
        r.EmpQuarterTotals[0][k] += a;
      }
    }
    if (inQuarter) {
      for (std::size_t k = 0; k < 3; ++k) {
        const Currency other = otherIncomeCents(c.OtherIncome[k]);
        r.EmpQuarterTotals[emp][11 + k] += other;
        r.EmpQuarterTotals[0][11 + k] += other;
      }
    }
  }
  if (progress) progress(1);
  r.BalancesCurrent = true;
  return true;
}

}  // namespace brisko::payroll
