// The employer tax rows of the configuration as the annual return and the tax summary read
// them: which rows are unemployment rows, which is the federal (FUI) and the state (SUI) row,
// the wages each wage-based row taxes, the wages of employees exempt from unemployment taxes,
// the FUTA-taxable wages of each quarter, and the section 125 income.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "payroll/entry/payroll_store.h"
#include "runtime/currency.h"

namespace brisko::payroll {

inline constexpr int kTaxRows = 4;

// A row whose name begins FUI, SUI, FUT or SUT (a shorter name: found in that list).
bool isUnemploymentRow(const std::string& name);
// A row with a limit: not an "Hours" row and not left blank.
bool isWageRow(const PayrollCfgRec& cfg, int row);
bool isHoursRow(const PayrollCfgRec& cfg, int row);
// The row's rate in percent (dollars an hour for an "Hours" row), as typed.
Currency taxRowRate(const PayrollCfgRec& cfg, int row);
// The row's limit as typed; nullopt for "None".
std::optional<Currency> taxRowLimit(const PayrollCfgRec& cfg, int row);

// The first other-income slot (0..2) of a cafeteria or section 125 plan, -1 when none is.
int section125Slot(const PayrollCfgRec& cfg);

// Per employee 1..EmpCount: the wages the rows tax, the year-to-date gross their limits are
// measured against, and the FUI/SUI-taxable gross of each calendar quarter.
struct EmployeeWages {
  std::vector<Currency> gross;
  std::vector<Currency> yearToDate;
  std::vector<std::array<Currency, 4>> quarters;
};
// The quarters are split only when asked: under `fixedCap` (the return's 7000), or else under
// the FUI row's limit (no limit: the whole of each quarter).
struct QuarterSplit {
  bool wanted = false;
  std::optional<Currency> fixedCap;
};

struct EmployerTaxWages {
  std::array<Currency, kTaxRows> taxable{};
  int fui = -1;  // row index, -1 when none
  int sui = -1;
  Currency exemptWages;  // employees exempt from FUI/SUI, each once
  std::array<Currency, 4> futaQuarters{};
};
EmployerTaxWages employerTaxWages(const PayrollStore& s, const EmployeeWages& w, const QuarterSplit& split);

// taxable x rate percent, half away from zero to the cent.
Currency percentOf(Currency taxable, Currency ratePercent);

}  // namespace brisko::payroll
