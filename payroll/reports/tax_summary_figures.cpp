/*
 * Adds up the selected checks and derives from them the summary's totals, its tax rows and the
 * lines of the quarterly and yearly returns. One pass over the checks fills the period amounts,
 * the wages per employee and the hours; the employee wages then give the taxable wages, and the
 * tax rows and return lines follow from those. Year-to-date wages come from r.EmpYearTotals, so
 * CalcBalances has to have run for the same checks beforehand.
 */
#include "payroll/reports/tax_summary_figures.h"

#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/form941_figures.h"

namespace brisko::payroll {
namespace {

// A negative slot means that no slot has the wanted type, and its total is zero.
Currency slotTotal(const std::array<Currency, kAmountCount>& a, int slot) {
  return slot < 0 ? Currency() : a[static_cast<std::size_t>(kDedSlot0 + slot)];
}

}  // namespace

TaxSummaryFigures computeTaxSummary(const ReportRun& run) {
  const PayrollStore& s = run.s;
  const ReportState& r = run.r;
  const PeriodKind kind = run.kind;
  TaxSummaryFigures f;
  const PayrollCfgRec& cfg = s.Cfg;
  const int s125 = section125Slot(cfg);
  f.hasSection125 = s125 >= 0;
  // Employees count from 1 and entry 0 stays unused, because employeeOf answers 0 for an unknown
  // employee.
  const auto entries = static_cast<std::size_t>(s.EmpCount) + 1;
  EmployeeWages w;
  w.gross.assign(entries, Currency());
  w.yearToDate.assign(entries, Currency());
  w.quarters.assign(entries, {});
  std::optional<int> hoursRow;
  for (int row = 0; row < kTaxRows && !hoursRow; ++row) {
    if (isHoursRow(cfg, row)) hoursRow = row;
  }
  Decimal hours;
  const int lastQuarter = r.LastCheck >= 1 ? QuarterOfCheck(s, r.LastCheck) : 0;
  // A yearly report starts at check 1 even when the period begins later, since the quarterly wages
  // need the earlier checks; the test against FirstCheck below keeps those out of the period
  // amounts.
  const int from = kind == PeriodKind::Year ? 1 : r.FirstCheck;
  for (int n = from; n <= r.LastCheck && n <= s.CheckCount; ++n) {
    const PayrollPrcRec c = readCheck(s, n);
    if (s125 >= 0) f.section125 += currencyOf(c.OtherIncome[static_cast<std::size_t>(s125)]).roundedToCents();
    const int e = run.employeeOf(c.EmployeeKey);
    if (e == 0) continue;
    const auto k = static_cast<std::size_t>(e);
    if (!TestEmpFlag(s, e, kExemptFuiSui)) {
      w.quarters[k][static_cast<std::size_t>(QuarterOfCheck(s, n))] += c.Amounts[kGrossPay].roundedToCents();
    }
    if (n < r.FirstCheck) continue;
    for (std::size_t a = 0; a < kAmountCount; ++a) f.period[a] += c.Amounts[a].roundedToCents();
    w.gross[k] += c.Amounts[kGrossPay].roundedToCents();
    // Hours count just for the quarter of the last check, even in a longer period. With Hours 40
    // and OvertimeHours 5, a check adds 45 when OvertimeAsExcess is 0, otherwise 40.
    if (QuarterOfCheck(s, n) == lastQuarter) {
      hours += Decimal::fromFloat(c.Hours);
      if (cfg.OvertimeAsExcess == 0) hours += Decimal::fromFloat(c.OvertimeHours);
    }
  }
  for (std::size_t e = 1; e < entries && e < r.EmpYearTotals.size(); ++e) w.yearToDate[e] = r.EmpYearTotals[e][kGrossPay];

  const Currency base = Currency::fromUnits(s.SSWageBase);
  for (int e = 1; e <= s.EmpCount; ++e) {
    const auto k = static_cast<std::size_t>(e);
    // The year's wages go in beside the period's, as the part under the base depends on what was
    // paid earlier. Medicare wages have no such limit.
    if (!TestEmpFlag(s, e, kExemptSocSec)) f.ssWages += wagesUnderBase(w.gross[k], w.yearToDate[k], base);
    if (!TestEmpFlag(s, e, kExemptMedicare)) f.medicareWages += w.gross[k];
  }
  f.rows = employerTaxWages(s, w, {kind == PeriodKind::Year, std::nullopt});

  const auto& p = f.period;
  f.deductions = p[kFederalWh] + p[kSocSec] + p[kMedicare];
  // Employee and employer each bear social security and Medicare, hence the doubling: 100.00
  // federal, 62.00 and 14.50 make a deposit of 253.00, against 176.50 deducted from the employee.
  f.deposit = p[kFederalWh] + p[kSocSec] * 2 + p[kMedicare] * 2;
  for (int slot = 0; slot < 6; ++slot) {
    const int type = cfg.DedSlotType[static_cast<std::size_t>(slot)];
    if (type > 0) f.deductions += slotTotal(p, slot);
    if (type == kDedAdvEic) f.deposit += slotTotal(p, slot);
  }
  f.employerShare = p[kSocSec] + p[kMedicare];

  const Currency gross = p[kGrossPay];
  for (int row = 0; row < kTaxRows; ++row) {
    if (!isWageRow(cfg, row)) continue;
    TaxRowLine l;
    l.row = row;
    l.taxable = f.rows.taxable[static_cast<std::size_t>(row)];
    l.exempt = gross - l.taxable;
    // These rows also show the section 125 amount as exempt: gross 10000, taxable 7000 and section
    // 125 of 200 give 3200, and the row is starred.
    if (row == f.rows.fui || row == f.rows.sui) {
      l.exempt += f.section125;
      l.starred = !f.section125.isZero();
    }
    l.tax = percentOf(l.taxable, taxRowRate(cfg, row));
    f.rowLines.push_back(l);
  }
  if (hoursRow) {
    f.hoursRow = hoursRow;
    f.hours = hours.toCurrency();
    // The rate here is an amount per hour, not a percentage: 160 hours at 0.03 make 4.80. Rounding
    // waits until after the multiplication.
    f.hoursTax = (hours * Decimal::fromCurrency(taxRowRate(cfg, *hoursRow))).cents().toCurrency();
  }

  const TaxSlots slots = taxSlots(cfg);
  QuarterLines941& q = f.quarter;
  const Currency withheld = p[kSocSec] * 2 + p[kMedicare] * 2;
  q.line2 = gross - slotTotal(p, slots.retirement);
  q.line3 = p[kFederalWh];
  q.tips = slotTotal(p, slots.tips);
  // Tips have their own line, so they leave the wages here and are not taxed twice.
  q.ssWages = f.ssWages - q.tips;
  q.line5a = socialSecurityTax(q.ssWages);
  q.line5b = socialSecurityTax(q.tips);
  q.medicareWages = f.medicareWages;
  q.line5c = medicareTax(q.medicareWages);
  q.line5d = q.line5a + q.line5b + q.line5c;
  q.line6 = q.line5d + q.line3;
  q.line7a = withheld - q.line5d;
  q.line8 = withheld + q.line3;
  q.line9 = -slotTotal(p, slots.advanceEic);
  q.line10 = q.line8 - q.line9;

  YearLines940& y = f.year;
  const Currency fui = f.rows.fui >= 0 ? f.rows.taxable[static_cast<std::size_t>(f.rows.fui)] : Currency();
  if (f.rows.sui >= 0) y.lineA = percentOf(f.rows.taxable[static_cast<std::size_t>(f.rows.sui)], taxRowRate(cfg, f.rows.sui));
  y.line1 = gross + f.section125;
  y.line2 = f.section125 + f.rows.exemptWages;
  y.line3 = gross - fui - f.rows.exemptWages;
  y.line4 = gross + f.section125 - fui;
  y.line5 = fui;
  if (f.rows.fui >= 0) {
    const Currency rate = taxRowRate(cfg, f.rows.fui);
    y.line6 = percentOf(fui, rate);
    for (std::size_t i = 0; i < 4; ++i) y.quarterTax[i] = percentOf(f.rows.futaQuarters[i], rate);
  }
  // Exactly 500.00 does not set it.
  y.partII = y.line6 > Currency::fromUnits(500);
  return f;
}

}  // namespace brisko::payroll
