// The budget statements on the printer or the text file: the actual figures of a period and
// the year to date against the budget or the prior year, and the annualized statements with
// one column per period, in the order and with the totals of the ledger's chart.
#pragma once

#include <string>
#include <vector>

#include "budget/budget_tables.h"
#include "budget/budget_output.h"
#include "budget/line_chart.h"

namespace brisko::budget {

// What a run hands the reports besides the tables.
struct StatementRun {
  // Per chart row, the budget or the prior year's figures (ledger signs), slots 0..15.
  const std::vector<Slots>* comparison = nullptr;
  bool budgeted = true;  // "Budgeted", else "Prior Year"
  int selectedPeriod = 1;
  int periods = 12;
  int firstPeriodMonth = 1;
  bool showPercent = false;
  bool includeZeroBalances = false;
  std::string company;
  std::string dateText;
  std::string periodName;  // SelectedPeriodName
  std::string caption;     // the report's box caption, for the progress label
  int copies = 1;
  bool includeOther = false;  // IncludeOtherInTotals
  LineChoice line;            // the line charts' account or total
};

std::string comparisonName(bool budgeted);

// "Statement of Income and Expense": RuleWidth becomes 111 on the text target.
void PrintBudgetStatement(BudgetOutput& out, const BudgetTables& t, const StatementRun& run);
// kind 1 actual, 2 comparison for the whole year, 3 variance: RuleWidth 158 on the text target.
void PrintAnnualStatement(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, int kind);

}  // namespace brisko::budget
