// The charts' slices and pies worked out before drawing: shares, the "* Other Accounts" and
// "* Total Cost of Sales" slices, the order and numbering, the legend and the profit line.
#include <gtest/gtest.h>

#include "budget/chart_slices.h"
#include "budget/tests/budget_test_files.h"

namespace brisko::budget {
namespace {

using test::account;

// Checks the figures behind the charts without a drawing surface. A test calls rows() first, which
// fills the tables and points the input at the comparison; slices() then groups the accounts into
// four sets of parts, and planPie turns one set into angles, numbers, legend and profit line. Bar
// lengths are checked apart, as they need no tables.
class ChartTest : public ::testing::Test {
 protected:
  // The chart's accounts with their actual figure in period 1 (budgets the same).
  void rows(const std::vector<std::pair<LedgerCoaRec, std::int64_t>>& accounts) {
    test::chartOfActuals(t, comparison, accounts);
    // Points at the fixture's own vector, so it stays valid when a test calls rows() again.
    in.comparison = &comparison;
  }
  std::array<MeasureSlices, 4> slices(ChartKind kind) { return BuildChartSlices(t, in, kind); }

  BudgetTables t;
  std::vector<Slots> comparison;
  ChartInput in;
};

TEST_F(ChartTest, IncomeSlicesAreNumberedFromTheLargest) {
  rows({{account("410", "Service", 3), -3000}, {account("400", "Sales", 3), -6000}, {account("420", "Rentals", 3), -1000}});
  const auto all = slices(ChartKind::Income);
  // Figures stand in period 1 alone and the comparison equals the actual, so all four measures
  // must agree.
  for (const MeasureSlices& m : all) {
    EXPECT_EQ(m.count, 3);
    EXPECT_EQ(m.whole, Currency::fromUnits(10000));
    EXPECT_EQ(m.parts[0].label, "Sales");
    EXPECT_EQ(m.parts[2].label, "Rentals");
  }
  const PiePlan pie = planPie(all[0], ChartKind::Income, false, true);
  ASSERT_EQ(pie.slices.size(), 3u);
  // The smallest first, from the top; the largest last, numbered 1.
  EXPECT_EQ(pie.slices[0].number, 3);
  EXPECT_FLOAT_EQ(pie.slices[0].start, 1.5707964f);
  EXPECT_EQ(pie.slices[2].number, 1);
  // The legend goes back to largest first, without the slice numbers.
  EXPECT_EQ(pie.legend, (std::vector<std::string>{"60.00% - Sales", "30.00% - Service", "10.00% - Rentals"}));
  EXPECT_EQ(pie.profitLine, "");
}

TEST_F(ChartTest, SmallExpensesJoinTheOtherAccountsAndCostOfSalesIsOneSlice) {
  rows({{account("400", "Sales", 3), -10000},
        {account("450", "Materials", 4), 2000},
        {account("460", "Freight", 4), 1000},
        {account("510", "Rent", 6), 400},
        {account("520", "Phone", 6), 500},
        {account("530", "Wages", 6), 4100}});
  const MeasureSlices m = slices(ChartKind::Expenses)[0];
  // The whole is the income, not the 8000 of expenses, which leaves 2000 or 20.00% as profit.
  EXPECT_EQ(m.whole, Currency::fromUnits(10000));
  EXPECT_EQ(m.count, 3);
  EXPECT_EQ(m.parts[0].label, "Wages");
  EXPECT_EQ(m.parts[1].label, "* Total Cost of Sales");
  EXPECT_EQ(m.parts[1].value, Currency::fromUnits(3000));
  EXPECT_EQ(m.parts[2].label, "* Other Accounts");  // 4 % and exactly 5 %
  EXPECT_EQ(m.parts[2].value, Currency::fromUnits(900));
  const PiePlan pie = planPie(m, ChartKind::Expenses, false, true);
  EXPECT_EQ(pie.legend.back(), "  9.00% - * Other Accounts");
  EXPECT_EQ(pie.profitLine, "20.00%   OPERATING PROFIT");
}

TEST_F(ChartTest, ExpensesBeyondTheIncome) {
  const struct {
    std::int64_t expense;
    bool tooLarge;
    const char* profit;
  } cases[] = {{1040, false, "(4.00%)  OPERATING LOSS"}, {1060, true, ""}};
  // 1040 of 1000 is 104%, still drawn with a 4% loss; 106% is refused and has no profit line.
  for (const auto& c : cases) {
    rows({{account("400", "Sales", 3), -1000}, {account("510", "Rent", 6), c.expense}});
    const PiePlan pie = planPie(slices(ChartKind::Expenses)[0], ChartKind::Expenses, false, true);
    EXPECT_EQ(pie.tooLarge, c.tooLarge) << c.expense;
    EXPECT_EQ(pie.profitLine, c.profit) << c.expense;
  }
  in.includeOther = true;
  rows({{account("400", "Sales", 3), -1000}, {account("510", "Rent", 6), 500}});
  EXPECT_EQ(planPie(slices(ChartKind::Expenses)[0], ChartKind::Expenses, true, false).profitLine,
            "50.00%   NET PROFIT");
}

TEST_F(ChartTest, AWholeOfZeroDrawsNoSlices) {
  // With no income the whole is zero and no share can be worked out. That counts as not drawn,
  // which is kept apart from too large.
  rows({{account("510", "Rent", 6), 500}});
  const MeasureSlices m = slices(ChartKind::Expenses)[0];
  const PiePlan pie = planPie(m, ChartKind::Expenses, false, true);
  EXPECT_FALSE(pie.drawn);
  EXPECT_FALSE(pie.tooLarge);
  EXPECT_TRUE(pie.slices.empty());
}

TEST(BarLength, ShareOfTheScale) {
  const Currency income = Currency::fromUnits(1000);
  EXPECT_EQ(barLength(Currency::fromUnits(1500), income, 7200), 10800);  // half the scale past "100"
  EXPECT_EQ(barLength(Currency::fromUnits(500), income, 5800), 2900);
  // The plain share would be 720,000,000; the result is instead 7488, which is 288 past the
  // scale's end.
  EXPECT_EQ(barLength(Currency::fromUnits(100000), Currency::fromUnits(1), 7200), 7488);  // too long for 16 bits
  // Zero income gives length 0 instead of a division by zero.
  EXPECT_EQ(barLength(Currency::fromUnits(5), Currency(), 7200), 0);
}

}  // namespace
}  // namespace brisko::budget
