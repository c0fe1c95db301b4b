/*
 * Takes the allowances off the annual wages, runs the rest through the single or married bracket
 * list, and spreads the annual tax over the pay periods in whole dollars. A period count of zero
 * or less returns zero before the division.
 */
#include "payroll/entry/federal_withholding.h"

#include "payroll/entry/bracket_tax.h"

namespace brisko::payroll {
namespace {

constexpr std::int64_t kAllowance = 3200;
constexpr Bracket kSingle[] = {{9800, 10000},   {31500, 15000},  {69750, 25000},
                               {151950, 28000}, {328250, 33000}, {kAbove, 35000}};
constexpr Bracket kMarried[] = {{22600, 10000},  {66200, 15000},  {120750, 25000},
                                {189600, 28000}, {333250, 33000}, {kAbove, 35000}};

}  // namespace

Decimal FederalWithholdingTable(Decimal annualWages, int allowances, char status, int payPeriods) {
  if (payPeriods <= 0) return Decimal(0);
  TaxRegisters reg;
  reg.AnnualWages = annualWages - Decimal(kAllowance * allowances);
  // A status other than 'M' or '2' uses the single list.
  bool married = status == 'M' || status == '2';
  reg.applyBrackets(married ? BracketList{8000, kMarried} : BracketList{2650, kSingle});
  return (reg.TaxAccum / Decimal(payPeriods)).rounded(0);
}

}  // namespace brisko::payroll
