// The figures of the Payroll Tax Summary for the chosen period, apart from the page: the
// period's payroll totals, the employer's share and the 941 deposit, the employer tax rows with
// their taxable and exempt wages and tax, the hours of an "Hours" row, and the quarterly
// return's or the annual return's lines.
#pragma once

#include <array>
#include <optional>

#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/reports/employer_taxes.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/report_state.h"
#include "runtime/currency.h"

namespace brisko::payroll {

struct TaxRowLine {
  int row = 0;
  Currency taxable, exempt, tax;
  bool starred = false;  // the exempt wages include section 125 income
};

struct QuarterLines941 {
  Currency line2, line3, ssWages, line5a, tips, line5b, medicareWages, line5c, line5d, line6, line7a, line8, line9,
      line10;
};

struct YearLines940 {
  Currency lineA, line1, line2, line3, line4, line5, line6;
  std::array<Currency, 4> quarterTax{};
  bool partII = false;  // the FUTA tax is over 100.00
};

struct TaxSummaryFigures {
  std::array<Currency, kAmountCount> period{};
  bool hasSection125 = false;
  Currency section125;
  Currency deductions;  // withholding, Social Security, Medicare and every used slot
  Currency employerShare, deposit;
  Currency ssWages, medicareWages;
  EmployerTaxWages rows;
  std::vector<TaxRowLine> rowLines;  // the wage rows in their order
  std::optional<int> hoursRow;       // the first "Hours" row
  Currency hours, hoursTax;
  QuarterLines941 quarter;
  YearLines940 year;
};
// Checks FirstCheck..LastCheck of run.r (from the first check for a year); its EmpYearTotals
// hold the year to date at LastCheck.
TaxSummaryFigures computeTaxSummary(const ReportRun& run);

}  // namespace brisko::payroll
