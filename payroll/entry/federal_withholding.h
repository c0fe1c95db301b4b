// Federal income-tax withholding by the 2005 annual percentage method.
#pragma once

#include "payroll/entry/decimal.h"

namespace brisko::payroll {

// Withholding for one check in whole dollars, before any additional withholding.
// `annualWages` are the check's taxable wages times the pay periods.
Decimal FederalWithholdingTable(Decimal annualWages, int allowances, char status, int payPeriods);

}  // namespace brisko::payroll
