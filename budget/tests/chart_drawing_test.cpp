// The reports drawn through the output layer on the recording surface (600 units an inch,
// 1/6 inch margins): where pies, bars, lines, legends and pages land, and the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "budget/chart_drawing.h"
#include "budget/tests/budget_test_files.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/print_record_check.h"

namespace brisko::budget {
namespace {

using test::account;

// twips to the recording surface's units.
int units(int twips) { return static_cast<int>(std::lround(twips * 600.0 / 1440)); }

class DrawnReport : public ::testing::Test {
 protected:
  // The chart's accounts with their actual figure in period 1 (the comparison the same).
  void rows(const std::vector<std::pair<LedgerCoaRec, std::int64_t>>& accounts) {
    test::chartOfActuals(t, comparison, accounts);
    test::lakesideRun(run, comparison);
  }

  // The printer target on a fresh recording, for the report of box `kind`.
  void toPrinter(int kind) {
    surface.beginDocument("KVBUDGET");
    surface.beginPage();
    out.Message = [this](const std::string& text, int) { messages.push_back(text); };
    out.usePrinter(surface, kind);
  }

  bool has(const std::string& part) const {
    for (const std::string& l : surface.lines()) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> starting(const std::string& start) const {
    std::vector<std::string> found;
    for (const std::string& l : surface.lines()) {
      if (l.rfind(start, 0) == 0) found.push_back(l);
    }
    return found;
  }

  BudgetTables t;
  std::vector<Slots> comparison;
  StatementRun run;
  print::RecordingSurface surface{"Office", print::RecordingGeometry{}};
  BudgetOutput out;
  std::vector<std::string> messages;
};

TEST_F(DrawnReport, IncomePieSlicesNumbersAndLegend) {
  rows({{account("410", "Service", 3), -3000}, {account("400", "Sales", 3), -6000}, {account("420", "Rentals", 3), -1000}});
  toPrinter(4);
  PrintPieChart(out, t, run, ChartKind::Income);
  const std::vector<std::string> pies = starting("pie ");
  // Four pies of three slices; the first from the top, 36 degrees counter-clockwise: 10 %.
  ASSERT_EQ(pies.size(), 12u);
  EXPECT_NE(pies[0].find("from 90.00 to 126.00"), std::string::npos) << pies[0];
  EXPECT_NE(pies[2].find("from 234.00 to 90.00"), std::string::npos) << pies[2];
  EXPECT_TRUE(has("\"1 - 60.00% - Sales\""));
  EXPECT_TRUE(has("\"2 - 30.00% - Service\""));
  EXPECT_TRUE(has("\"3 - 10.00% - Rentals\""));
  EXPECT_FALSE(has("Other Accounts"));
  // Black and white would hatch; in colour the hatches take the slices' colours.
  EXPECT_NE(pies[2].find(" fill 2 000080"), std::string::npos) << pies[2];
  // Two pages: the period, then the year to date.
  EXPECT_TRUE(has("\"Jan Income\""));
  EXPECT_TRUE(has("\"Y-T-D Income\""));
  EXPECT_EQ(starting("page ").size(), 2u);
  EXPECT_TRUE(print::testing::PrintedTextsFit(surface.lines()));
}

TEST_F(DrawnReport, ExpensePieEndsWithProfitOrLossAndStopsPast105Percent) {
  const struct {
    std::int64_t expenses;
    const char* line;
  } cases[] = {{8000, "20.00%   OPERATING PROFIT"}, {10400, "(4.00%)  OPERATING LOSS"}, {10600, nullptr}};
  for (const auto& c : cases) {
    surface = print::RecordingSurface{"Office", print::RecordingGeometry{}};
    out = BudgetOutput{};
    messages.clear();
    rows({{account("400", "Sales", 3), -10000}, {account("510", "Rent", 6), c.expenses}});
    toPrinter(5);
    PrintPieChart(out, t, run, ChartKind::Expenses);
    if (c.line) {
      EXPECT_TRUE(has(std::string("\"") + c.line + "\"")) << c.line;
      EXPECT_EQ(out.AbortPrint, 0);
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{kPieTooLarge});
      EXPECT_EQ(out.AbortPrint, -1);
      EXPECT_TRUE(starting("pie ").empty());
    }
  }
}

TEST_F(DrawnReport, AnExpenseBarOf150PercentReachesHalfTheScaleBeyondItsEnd) {
  rows({{account("400", "Sales", 3), -10000}, {account("510", "Rent", 6), 15000}});
  toPrinter(7);
  PrintBarChart(out, t, run, ChartKind::Expenses);
  const std::vector<std::string> boxes = starting("box ");
  // Per block: the scale, then the bar, from x0 = 4320 less the offset.
  ASSERT_GE(boxes.size(), 2u);
  std::istringstream scale(boxes[0].substr(4)), bar(boxes[1].substr(4));
  int sl, st, sr, sb, bl, bt, br, bb;
  scale >> sl >> st >> sr >> sb;
  bar >> bl >> bt >> br >> bb;
  EXPECT_EQ(sl, units(4320 - 240));
  EXPECT_EQ(sr - sl, units(7200));
  EXPECT_EQ(bl, sl);
  EXPECT_NEAR(br - bl, units(10800), 1);
  EXPECT_TRUE(has("\"150.00% - Rent\""));
  EXPECT_TRUE(has("\"100\""));
}

TEST_F(DrawnReport, PartsWithoutAWholeKeepTheirHeadings) {
  // Expenses without income: no bars, no slices, nothing divided by zero.
  rows({{account("510", "Rent", 6), 500}});
  toPrinter(7);
  PrintBarChart(out, t, run, ChartKind::Expenses);
  PrintPieChart(out, t, run, ChartKind::Expenses);
  EXPECT_EQ(starting("box ").size(), 0u);
  EXPECT_EQ(starting("pie ").size(), 0u);
  EXPECT_TRUE(has("\"Lakeside Books\""));
  EXPECT_EQ(out.AbortPrint, 0);
}

TEST_F(DrawnReport, LineChartScaleAroundTheMiddleZeroLine) {
  rows({{account("400", "Sales", 3), 3000}, {account("510", "Rent", 6), 0}});
  t.ActualRows[1][2] = Currency::fromUnits(-5000);
  run.selectedPeriod = 2;
  run.line = {2, "Operating Profit"};
  toPrinter(8);
  PrintLineChart(out, t, run, 8);
  for (const char* label : {"\"1,200\"", "\"6,000\"", "\"(1,200)\"", "\"(6,000)\"", "\"0\""}) {
    EXPECT_TRUE(has(label)) << label;
  }
  EXPECT_TRUE(has("\"Jan\""));
  // The actual series in blue (printing in colour), four pixels wide.
  EXPECT_TRUE(has("pen 4 solid color 000080"));
  out.ColourOn = false;
  surface = print::RecordingSurface{"Office", print::RecordingGeometry{}};
  toPrinter(8);
  PrintLineChart(out, t, run, 8);
  EXPECT_FALSE(has("color 000080"));
}

TEST_F(DrawnReport, LineChartsOfOnePeriodZerosAndTooFewPeriods) {
  rows({{account("400", "Sales", 3), 0}});
  run.line = {0, "Operating Income"};
  toPrinter(8);
  PrintLineChart(out, t, run, 8);
  // All zero: the frame, its "0" and a flat dash 100 twips long at period 1.
  EXPECT_TRUE(has("\"0\""));
  const std::vector<std::string> lines = starting("line ");
  const std::string& dash = lines.back();
  std::istringstream in(dash.substr(5));
  int x1, y1, x2, y2;
  in >> x1 >> y1 >> x2 >> y2;
  EXPECT_EQ(x2 - x1, units(100)) << dash;
  EXPECT_EQ(y1, y2);
  EXPECT_EQ(out.AbortPrint, 0);
  run.periods = 2;
  PrintLineChart(out, t, run, 8);
  EXPECT_EQ(messages, std::vector<std::string>{kTooFewPeriods});
  EXPECT_EQ(out.AbortPrint, -1);
}

TEST_F(DrawnReport, StatementOnThePrinterBreaksPagesAndNumbersThem) {
  rows({{account("400", "Sales", 3), -5000}, {account("450", "", 3, 1, 4), 0}, {account("510", "Rent", 6), 300}});
  std::vector<std::string> progress;
  out.Progress = [&](const std::string& text) { progress.push_back(text); };
  run.caption = "Jan and YTD";
  toPrinter(0);
  PrintBudgetStatement(out, t, run);
  EXPECT_EQ(starting("page ").size(), 2u);
  EXPECT_TRUE(has("\"Page 2\""));
  EXPECT_FALSE(has("\"Page 1\""));
  EXPECT_EQ(progress.front(), "Preparing Jan and YTD ... Page 1");
  EXPECT_EQ(progress.back(), "");
  // The title rule is drawn twice, as a double line.
  EXPECT_GE(starting("line ").size(), 4u);
  EXPECT_TRUE(print::testing::PrintedTextsFit(surface.lines()));
}

}  // namespace
}  // namespace brisko::budget
