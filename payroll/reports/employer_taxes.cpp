/*
 * Works out how much of the employees' pay each configured employer tax row taxes. The small
 * predicates sort rows by name and by limit, where very large positive or negative limits act as
 * markers instead of amounts. employerTaxWages combines them per employee and row, and percentOf
 * turns a taxable sum into tax.
 */
#include "payroll/reports/employer_taxes.h"

#include "payroll/entry/decimal.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/report_run.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

// At or above this a limit means no limit; at or below its negative the row is an hours row.
constexpr float kBigLimit = 1e6f;

std::string rowName(const PayrollCfgRec& cfg, int row) {
  return upperText(trimText(cfg.EmployerTaxName[static_cast<std::size_t>(row)]));
}

}  // namespace

bool isUnemploymentRow(const std::string& name) {
  const std::string key = upperText(trimText(name)).substr(0, 3);
  if (key.empty()) return false;
  // The literals are split because a hex escape would swallow the F that follows as another digit.
  // "Futa tax" is cut to "FUT" and matches.
  static const std::string kList = "\xBB" "FUI\xBB" "SUI\xBB" "FUT\xBB" "SUT\xBB";
  return kList.find(key, 1) != std::string::npos;
}

// Rows without a limit count as wage rows too; a blank name is neither a wage nor an hours row.
bool isWageRow(const PayrollCfgRec& cfg, int row) {
  const auto i = static_cast<std::size_t>(row);
  return !trimText(cfg.EmployerTaxName[i]).empty() && cfg.EmployerTaxLimit[i] > -kBigLimit;
}

bool isHoursRow(const PayrollCfgRec& cfg, int row) {
  const auto i = static_cast<std::size_t>(row);
  return !trimText(cfg.EmployerTaxName[i]).empty() && cfg.EmployerTaxLimit[i] <= -kBigLimit;
}

Currency taxRowRate(const PayrollCfgRec& cfg, int row) {
  return currencyOf(cfg.EmployerTaxRate[static_cast<std::size_t>(row)]);
}

std::optional<Currency> taxRowLimit(const PayrollCfgRec& cfg, int row) {
  const float limit = cfg.EmployerTaxLimit[static_cast<std::size_t>(row)];
  if (limit >= kBigLimit || limit <= -kBigLimit) return std::nullopt;
  return currencyOf(limit);
}

int section125Slot(const PayrollCfgRec& cfg) {
  for (int i = 0; i < 3; ++i) {
    const int type = cfg.OtherIncomeType[static_cast<std::size_t>(i)];
    if (type == kIncomeCafeteria || type == kIncomeSect125) return i;
  }
  return -1;
}

EmployerTaxWages employerTaxWages(const PayrollStore& s, const EmployeeWages& w, const QuarterSplit& split) {
  EmployerTaxWages t;
  for (int e = 1; e <= s.EmpCount; ++e) {
    const auto k = static_cast<std::size_t>(e);
    const Currency g = k < w.gross.size() ? w.gross[k] : Currency();
    const Currency y = k < w.yearToDate.size() ? w.yearToDate[k] : Currency();
    const bool exempt = TestEmpFlag(s, e, kExemptFuiSui);
    bool exemptCounted = false;
    for (int row = 0; row < kTaxRows; ++row) {
      if (!isWageRow(s.Cfg, row) && !isHoursRow(s.Cfg, row)) continue;
      const std::string name = rowName(s.Cfg, row);
      if (isUnemploymentRow(name) && exempt) {
        // An exempt employee may meet several unemployment rows, but the gross is added once.
        if (!exemptCounted) t.exemptWages += g.roundedToCents();
        exemptCounted = true;
        continue;
      }
      // An exact "FUI" overrides a "FUTA" row found earlier, while "FUTA" never replaces a row
      // already chosen; SUI and SUTA work alike.
      if (name == "FUI" || (name == "FUTA" && t.fui < 0)) t.fui = row;
      if (name == "SUI" || (name == "SUTA" && t.sui < 0)) t.sui = row;
      if (!isWageRow(s.Cfg, row)) continue;
      Currency taxed = g;
      const std::optional<Currency> limit = taxRowLimit(s.Cfg, row);
      // The year-to-date gross includes this period. With limit 7000, gross 1500 and 8000 to date,
      // 500 is taxed; at 9000 to date the result is -500 and becomes zero below.
      if (limit && *limit < y) taxed = g + *limit - y;
      if (taxed < Currency()) taxed = Currency();
      t.taxable[static_cast<std::size_t>(row)] += taxed;
    }
    // Exemption is not tested again here, so the caller must leave exempt employees' quarters at
    // zero.
    if (!split.wanted || t.fui < 0 || k >= w.quarters.size()) continue;
    const std::optional<Currency> cap = split.fixedCap ? split.fixedCap : taxRowLimit(s.Cfg, t.fui);
    Currency before;
    for (std::size_t q = 0; q < 4; ++q) {
      const Currency amount = w.quarters[k][q];
      // Under a cap of 7000, four quarters of 3000 count as 3000, 3000, 1000 and 0; before keeps
      // the uncapped running sum.
      if (!cap || before + amount <= *cap) {
        t.futaQuarters[q] += amount;
      } else if (before < *cap) {
        t.futaQuarters[q] += *cap - before;
      }
      before += amount;
    }
  }
  return t;
}

Currency percentOf(Currency taxable, Currency ratePercent) {
  // Rounding comes last: 1234.56 at 6.2 percent is 76.54272, giving 76.54.
  return (Decimal::fromCurrency(taxable) * Decimal::fromCurrency(ratePercent) / Decimal(100)).cents().toCurrency();
}

}  // namespace brisko::payroll
