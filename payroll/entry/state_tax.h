// State and city income-tax withholding of one paycheck by the 2005 method of the
// employee's two-letter state-table code ("NX" is New York City). Unknown codes give 0.
#pragma once

#include <string_view>

#include "payroll/entry/decimal.h"

namespace brisko::payroll {

struct StateTaxInput {
  std::string_view code;  // StateTable
  Decimal annualWages;    // annualised taxable wages, in cents
  Decimal annualFederal;  // this check's federal withholding x pay periods
  char status = 'S';      // W4Status: "S", "M", "2" or "H"; anything else counts as "S"
  int allowances = 0;     // StateAllowances
  std::string_view memo;  // EmpMemo: Arizona's and Maryland's rates may be written there
  int payPeriods = 26;
};

// The withholding for this check, rounded as the state rounds (cents, dimes or dollars).
Decimal CalcStateTax(const StateTaxInput& in);

// The value of a number written at the start of `text`, blanks ignored; 0 when none.
Decimal valueOfText(std::string_view text);

}  // namespace brisko::payroll
