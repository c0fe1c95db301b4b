// The Payroll Tax Summary on the report output (printer or text file): heading, deposit
// section, employer tax rows, and the quarterly or annual return's lines.
#pragma once

#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_state.h"
#include "payroll/reports/tax_summary_figures.h"

namespace brisko::payroll {

struct TaxSummarySetup {
  PeriodKind kind = PeriodKind::Quarter;
  std::string periodItem;  // the period list's selected entry
  int stateCount = 1;      // distinct employee state codes
};

void PrintTaxSummary(const PayrollStore& s, const ReportState& r, const TaxSummarySetup& setup,
                     const TaxSummaryFigures& f);

}  // namespace brisko::payroll
