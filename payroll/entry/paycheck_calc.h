// Gross-to-net: recalculates a paycheck in place from the employee, the configuration and
// the employee's year-to-date sums, by the 2005 federal, FICA and state methods.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "runtime/currency.h"

namespace brisko::payroll {

// Eleven sums in the order of PayrollPrcRec::Amounts (YtdSums, QtdSums).
using PaycheckTotals = std::array<Currency, kAmountCount>;

inline constexpr std::int32_t kSSWageBase = 90000;
inline constexpr std::int32_t kSSWageBase2004 = 87900;

struct PaycheckContext {
  const PayrollCfgRec& cfg;
  const PayrollEmpRec& emp;
  const PaycheckTotals& ytd;  // the employee's checks before this one
  int payPeriods = 26;        // chosen in the pay-period list
  std::int32_t ssWageBase = kSSWageBase;
};

struct CalcNotes {
  // A retirement income box has an amount but no slot takes it: the screen warns once a run.
  bool retirementNotConfigured = false;
};

inline constexpr std::string_view kRetirementWarning =
    "Retirement not configured correctly. A retirement deduction must also be used.";
inline constexpr int kRetirementHelpTopic = 1014;

// Recalculates regular and overtime pay, the income boxes that depend on the employee and
// amounts 0 to 10. Deduction slots of manually entered kinds keep the amounts they hold.
CalcNotes CalcPaycheck(PayrollPrcRec& check, const PaycheckContext& ctx);

// Net pay (amount 10): gross plus the reimbursing income boxes less amounts 1 to 9.
void CalcNetPay(PayrollPrcRec& check, const PayrollCfgRec& cfg);

// The Indiana county rate written right after the first "%" of an employee memo; 0 when none.
Currency indianaCountyRate(std::string_view memo);

}  // namespace brisko::payroll
