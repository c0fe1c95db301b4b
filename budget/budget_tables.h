// The tables every KVBUDGET screen and report works on, read from the ledger's chart and
// history and from KVBUDGET.DAT, and the rules over them that need no screen: where an
// account stands in the chart, the period headings, row totals, the grid's subtotals, and
// what a new period count does to the stored totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "budget/budget_dat_rec.h"
#include "formats/ledger/ledger_coa.h"
#include "runtime/currency.h"

namespace brisko::budget {

// Month abbreviations ("Jan" ...) in the user's language, in Windows-1252.
using MonthNames = std::array<std::string, 12>;
// The English ones, where no locale is at hand.
const MonthNames& englishMonthNames();

struct BudgetTables {
  // Rows 1..RowCount in KVGL.COA's order; row 0 is empty.
  std::vector<LedgerCoaRec> ChartRows = std::vector<LedgerCoaRec>(1);
  int RowCount = 0;
  // The first row whose account type is above 2 (the income statement begins); 0 for none.
  int FirstIncomeRow = 0;
  // Five characters per row: the account and "»".
  std::string AccountIndex;
  std::vector<Slots> ActualRows = std::vector<Slots>(1);
  std::vector<BudgetDatRec> BudgetRows = std::vector<BudgetDatRec>(1);
  std::vector<Slots> ComparisonRows;
  // Slot n: the last KVGL.TRN record of period n, 0 when the ledger has no break for it.
  std::array<std::int32_t, kBudgetSlots> PeriodEnds{};
  int LastDataPeriod = 0;
  // 1..15; 0 unused.
  std::array<std::string, 16> PeriodHeadings{};

  // The row of the first occurrence of the 4-character account in AccountIndex when that
  // occurrence starts a row's entry; 0 when the account is not in the chart.
  int findChartRow(const std::string& account) const;
  // Rebuilds AccountIndex (and its lookup) from ChartRows.
  void indexChart();

  bool isBudgetRow(int row) const { return FirstIncomeRow > 0 && row >= FirstIncomeRow && row <= RowCount; }
  bool isTitleRow(int row) const { return ChartRows[static_cast<std::size_t>(row)].TitleType != 0; }

 private:
  std::unordered_map<std::string, int> firstRowOf_;
};

// A chart total level as the subtotals use it: outside 0..9 it is 9.
int totalLevel(const LedgerCoaRec& account);
// Odd account types (income, liabilities ...) carry their amounts with the sign reversed.
bool isOddType(const LedgerCoaRec& account);

// Rounded to a whole amount, halves away from zero.
Currency roundWhole(Currency amount);

// Heading i (1..15): the number for i > 12 or with numbered headings, else the month's name.
void buildPeriodHeadings(BudgetTables& t, bool numbered, const MonthNames& months);
// The heading of grid column j (1..periods): the periods start at `firstMonth`.
std::string columnHeading(const BudgetTables& t, int column, int periods, int firstMonth);

// Slot periods+1 of the budget row := the sum of slots 1..periods, the slots above it 0.
void totalBudgetRow(BudgetDatRec& row, int periods);
// The period count changed from `oldPeriods` to `newPeriods`: the old totals and the slots
// above them go, and each row's total is the sum of its periods under the new count.
void changePeriodCount(BudgetTables& t, int oldPeriods, int newPeriods);

// The grid's figures of one budget row: slots 1..periods+1 (index 0 unused); `plain`: shown
// as plain decimals, 0 included (a title row opening a deeper level).
struct GridRowFigures {
  std::vector<Currency> figures;
  bool plain = false;
};
// Rows FirstIncomeRow..RowCount with the title rows' subtotals by total level and sign.
std::vector<GridRowFigures> budgetGridFigures(const BudgetTables& t, int periods);

// The cell text of a budget amount: "" for 0, else its plain decimal text ("-250", "12.5").
std::string formatBudgetCell(Currency amount);
// A cell's text as an amount: plain, minus-signed or in parentheses; "" and text that is no
// number are 0.
Currency cellAmount(const std::string& text);
// The edit box's text as the grid stores it: read as Val reads it ("-" alone 0, "12-3" 12),
// in whole units, formatted "#;(#)".
std::string committedCellText(const std::string& editText);

}  // namespace brisko::budget
