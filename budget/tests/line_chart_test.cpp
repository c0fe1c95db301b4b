// The line chart's series, its rounded scale and the scale's labels.
#include <gtest/gtest.h>

#include "budget/line_chart.h"
#include "budget/tests/budget_test_files.h"

namespace brisko::budget {
namespace {

using test::account;

// An exact round figure still moves up a step: 20000 gives 30000 and 100000 gives 110000, while 80
// stays as it is. The sign follows the figure further from zero, so 100 and -4000 give -5000.
TEST(LineChart, TheScaleRoundsAwayFromZero) {
  const struct {
    std::int64_t largest, smallest, scale;
  } cases[] = {{12345, 0, 20000}, {20000, 0, 30000}, {250, 0, 300}, {80, 0, 80},
               {5000, -3000, 6000}, {100000, 0, 110000}, {100, -4000, -5000}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(lineChartScale(c.largest, c.smallest), c.scale) << c.largest;
}

// With the second argument true, 6000 is cut into five steps of 1,200, each labelled above and
// then below the line, with the zero last. With it false, 80 gives ten steps of 8, so index 9
// holds the top.
TEST(LineChart, LabelsAboveAndBelowTheZeroLine) {
  std::vector<std::string> texts;
  for (const ScaleLabel& l : scaleLabels(6000, true)) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1,200", "(1,200)", "2,400", "(2,400)", "3,600", "(3,600)", "4,800",
                                             "(4,800)", "6,000", "(6,000)", "0"}));
  const std::vector<ScaleLabel> one = scaleLabels(80, false);
  ASSERT_EQ(one.size(), 11u);
  EXPECT_EQ(one.front().text, "8");
  EXPECT_EQ(one[9].text, "80");
  // A chart of zeros has only its zero line.
  ASSERT_EQ(scaleLabels(0, false).size(), 1u);
}

TEST(LineChart, NetProfitAgainstTheBudgetCountsIncomePositive) {
  BudgetTables t;
  t.RowCount = 3;
  t.FirstIncomeRow = 1;
  // Rows count from 1, so an empty record fills index 0.
  t.ChartRows = {LedgerCoaRec{}, account("400", "Sales", 3), account("510", "Rent", 6), account("499", "Total", 9, 2, 1)};
  t.ActualRows.assign(4, Slots{});
  std::vector<Slots> budget(4, Slots{});
  // Income actuals are stored negative but budgeted income positive. The net must turn only the
  // actual round: 1000 - 300 = 700 against 900 - 400 = 500.
  t.ActualRows[1][1] = Currency::fromUnits(-1000);
  t.ActualRows[2][1] = Currency::fromUnits(300);
  budget[1][1] = Currency::fromUnits(900);
  budget[2][1] = Currency::fromUnits(400);
  const LineSeries net = BuildLineSeries(t, budget, true, false, 12, 10, {3, ""});
  EXPECT_EQ(net.actual[1], Currency::fromUnits(700));
  EXPECT_EQ(net.comparison[1], Currency::fromUnits(500));
  const LineSeries rent = BuildLineSeries(t, budget, true, false, 12, 10, {4, "510  Rent"});
  EXPECT_EQ(rent.actual[1], Currency::fromUnits(300));
  EXPECT_EQ(rent.comparison[1], Currency::fromUnits(400));
  // A choice that matches no row gives zero figures.
  const LineSeries gone = BuildLineSeries(t, budget, true, false, 12, 10, {4, "999  Gone"});
  EXPECT_EQ(gone.actual[1], Currency());
}

}  // namespace
}  // namespace brisko::budget
