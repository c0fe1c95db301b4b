// The report output layer's text target and the statements written through it: columns,
// signs, totals by level, percentages and the annualized variance.
#include <gtest/gtest.h>

#include "budget/statements.h"
#include "budget/tests/budget_test_files.h"
#include "runtime/text.h"

namespace brisko::budget {
namespace {

using test::account;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The line whose description (from column 0) starts with `start`.
std::string lineOf(const BudgetOutput& out, const std::string& start) {
  for (const std::string& line : linesOf(out.text.text())) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

// The 1-based column an amount printed at x ends at.
std::size_t endCol(int x) { return static_cast<std::size_t>((x - 720) / 130 + 3); }

// The text that ends at 1-based column `end` of the line, back to the blank before it.
std::string endingAt(const std::string& line, std::size_t end) {
  if (line.size() < end) return {};
  const std::size_t start = line.rfind(' ', end - 1);
  return line.substr(start + 1, end - start - 1);
}

TEST(ReportText, ColumnsAmountsAndCentring) {
  BudgetOutput layer;
  layer.useText();
  EXPECT_EQ(layer.RuleWidth, 85);
  ReportText& out = layer.text;
  out.PrintAmountAt(6000, Currency::fromRaw(12345000), false);
  EXPECT_EQ(out.ReportLine, std::string(38, ' ') + "1,235");  // ends at character 43
  out.EndReportLine();
  out.PrintAmountAt(6000, Currency::fromRaw(-12345000), false);
  EXPECT_EQ(out.ReportLine, std::string(37, ' ') + "(1,235)");  // its parenthesis at 44
  out.EndReportLine();
  out.PrintCentred("ABC");
  EXPECT_EQ(linesOf(out.text())[2], std::string(46, ' ') + "ABC");
  out.PrintCentred(std::string(100, 'x'));  // wider than the page: from its left edge
  EXPECT_EQ(linesOf(out.text())[3], std::string(100, 'x'));
  EXPECT_EQ(out.LineOffsets[1], 46);  // 1-based position of the second line's first byte
  // A longer line is cut at the column and the text follows one blank.
  out.ReportLine = std::string(12, 'y');
  out.PrintTextAt(720 + 130 * 5, "Z");
  EXPECT_EQ(out.ReportLine, "yyyyy Z");
  out.ReportLine.clear();
  const struct {
    Currency value;
    bool percent;
    const char* text;
  } amounts[] = {{Currency::fromUnits(100000000), false, kTooLarge},
                 {Currency(), true, kTooLarge},
                 {Currency::fromUnits(12), true, kTooLarge},
                 {Currency::fromRaw(9500), true, "95%"},
                 {Currency::fromRaw(-2500), true, "(25%)"}};
  for (const auto& a : amounts) {
    out.PrintAmountAt(6000, a.value, a.percent);
    EXPECT_EQ(out.ReportLine.substr(out.ReportLine.size() - std::string(a.text).size()), a.text);
    out.ReportLine.clear();
  }
  EXPECT_EQ(RatioOf(Currency::fromUnits(950), Currency::fromUnits(1000)), Currency::fromRaw(9500));
  EXPECT_EQ(RatioOf(Currency::fromUnits(950), Currency()), Currency());
}

TEST(ReportText, TheFooterReplacesItsFirstDateMarker) {
  BudgetOutput blank;
  blank.settings.footer = "   ";
  blank.PrintReportFooter();
  EXPECT_EQ(blank.text.text(), "");
  BudgetOutput out;
  out.settings.footer = "Printed @date and @Date";
  out.settings.today = 38718;  // 1 January 2006
  out.PrintReportFooter();
  EXPECT_EQ(out.text.text(), "\r\n\r\nPrinted 01/01/06 and @Date\r\n");
}

class StatementTest : public ::testing::Test {
 protected:
  // Rows 1..: the chart; the actual and comparison figures of period 1 given per row.
  void chart(const std::vector<LedgerCoaRec>& rows, const std::vector<std::int64_t>& actual,
             const std::vector<std::int64_t>& compared) {
    test::chartWithFigures(t, comparison, rows, actual, compared);
    test::lakesideRun(run, comparison);
  }

  BudgetTables t;
  std::vector<Slots> comparison;
  StatementRun run;
  BudgetOutput out;
};

TEST_F(StatementTest, ActualAgainstTheBudgetWithSignsAndLevelTotals) {
  chart({account("400", "Sales", 3), account("410", "Service", 3), account("420", "Rentals", 3),
         account("499", "Total Income", 3, 2, 1), account("510", "Rent", 6)},
        {-5000, -100, -200, 0, 300}, {4500, 0, 0, 0, 400});
  PrintBudgetStatement(out, t, run);
  EXPECT_EQ(out.RuleWidth, 111);
  const std::string sales = lineOf(out, "Sales");
  // The columns c2, c3 and c4 end at x = 6000, 7650 and 9300.
  EXPECT_EQ(endingAt(sales, endCol(6000)), "5,000");
  EXPECT_EQ(endingAt(sales, endCol(7650)), "4,500");
  EXPECT_EQ(endingAt(sales, endCol(9300)), "500");
  EXPECT_EQ(endingAt(lineOf(out, "Rent "), endCol(9300) + 1), "(100)");
  EXPECT_EQ(endingAt(lineOf(out, "Total Income"), endCol(6000)), "5,300");
  const std::vector<std::string> lines = linesOf(out.text.text());
  EXPECT_EQ(lines[0], std::string(41, ' ') + "Lakeside Books");
  EXPECT_EQ(lines[6], std::string(111, '='));
}

TEST_F(StatementTest, PercentOfTheBudgetAndThePriorYear) {
  chart({account("510", "Rent", 6), account("520", "Wages", 6), account("400", "Sales", 3)}, {950, 10, -4000},
        {1000, 0, -4000});
  run.showPercent = true;
  PrintBudgetStatement(out, t, run);
  EXPECT_EQ(endingAt(lineOf(out, "Rent "), endCol(9300)), "95%");
  EXPECT_EQ(lineOf(out, "Wages").substr(endCol(9300) - 9, 9), kTooLarge);
  BudgetOutput prior;
  run.showPercent = false;
  run.budgeted = false;
  PrintBudgetStatement(prior, t, run);
  EXPECT_EQ(endingAt(lineOf(prior, "Sales"), endCol(7650)), "4,000");
}

TEST_F(StatementTest, TheAnnualizedVarianceStopsAtTheLastDataPeriod) {
  chart({account("400", "Sales", 3), account("510", "Rent", 6, 4)}, {-100, 50}, {100, 50});
  for (int m = 2; m <= 5; ++m) {
    t.ActualRows[1][static_cast<std::size_t>(m)] = Currency::fromUnits(-100);
    comparison[1][static_cast<std::size_t>(m)] = Currency::fromUnits(90);
  }
  t.LastDataPeriod = 3;
  run.selectedPeriod = 5;
  PrintAnnualStatement(out, t, run, 3);
  EXPECT_EQ(out.RuleWidth, 158);
  const std::string sales = lineOf(out, "Sales");
  // Period column i ends at 21000 - (13 - i) x (16480 div 12) - 150.
  auto column = [](int i) { return endCol(21000 - (13 - i) * (16480 / 12) - 150); };
  EXPECT_EQ(endingAt(sales, column(1)), "0");
  EXPECT_EQ(endingAt(sales, column(2)), "10");
  EXPECT_EQ(endingAt(sales, column(4)), "0");
  EXPECT_EQ(endingAt(sales, column(5)), "0");
  EXPECT_EQ(endingAt(lineOf(out, "Rent"), column(5)), "0");
  // The comparison prints every period and no report date.
  BudgetOutput whole;
  PrintAnnualStatement(whole, t, run, 2);
  EXPECT_EQ(whole.text.text().find("For the Month"), std::string::npos);
  EXPECT_EQ(endingAt(lineOf(whole, "Sales"), column(12)), "0");
}

}  // namespace
}  // namespace brisko::budget
