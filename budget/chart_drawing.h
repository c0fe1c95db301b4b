// The pie, bar and line charts drawn through the output layer, on the printer (two pages of
// two pies or bar blocks, one page for a line chart) or on the viewer's one tall picture.
#pragma once

#include "budget/budget_output.h"
#include "budget/chart_slices.h"
#include "budget/statements.h"

namespace brisko::budget {

void PrintPieChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, ChartKind kind);
void PrintBarChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, ChartKind kind);
// kind 8 actual, 9 comparison, 10 both.
void PrintLineChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, int kind);

}  // namespace brisko::budget
