// The Payroll Tax Summary on the report output (printer or text file): heading, deposit
// section, employer tax rows, and the quarterly or annual return's lines.
#pragma once

#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/tax_summary_figures.h"

namespace brisko::payroll {

void PrintTaxSummary(const ReportRun& run, const TaxSummaryFigures& f);

}  // namespace brisko::payroll
