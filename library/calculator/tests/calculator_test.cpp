/*
 * Checks the calculator at three levels: the entry rules and arithmetic through Typist, the
 * printed tape through a backend that records each output as a line of text, and the dialog
 * through its widgets. Typist stands in for the entry box by feeding each Step's entry back into
 * the next call. Amounts are compared in cents, so 950 is 9.50, while tape lines are compared with
 * their padding and mark. The print tests share one global print state, which the fixture sets up
 * and puts back around each test.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtCore/QTimer>

#include <functional>
#include <string>
#include <vector>

#include "library/calculator/calculator.h"
#include "library/calculator/calculator_dialog.h"
#include "library/calculator/tape_print.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/testing/screen_check.h"

namespace {

using brisko::calc::Calculator;

// Types keys one at a time into the entry box as a user would; '\n' is Enter.
struct Typist {
  Calculator calc;
  std::string box;
  int beeps = 0;
  bool pasted = false;

  void type(const std::string& keys) {
    for (char k : keys) {
      // A key is offered as the whole new box text, not as a single character, because the
      // calculator judges the text as it would stand. Enter sends the box unchanged with the flag
      // set.
      const Calculator::Step s = k == '\n' ? calc.process(box, true) : calc.process(box + k, false);
      beeps += s.beeps;
      // A paste ends the typing: keys after it are not sent and the box keeps its last text.
      if (s.paste) {
        pasted = true;
        return;
      }
      box = s.entry;
    }
  }
  // A text pasted into the box at once.
  void paste(const std::string& text) {
    const Calculator::Step s = calc.process(box + text, false);
    beeps += s.beeps;
    box = s.entry;
  }
  std::vector<std::string> lastLines(std::size_t n) const {
    const auto& t = calc.tape();
    // Capped at the tape's length, so asking for more lines than there are gives the whole tape.
    return {t.end() - static_cast<std::ptrdiff_t>(std::min(n, t.size())), t.end()};
  }
};

TEST(Calculator, AddsSubtractsAndTotalsOnTheTape) {
  Typist t;
  t.type("12.50+");
  EXPECT_EQ(t.calc.tape().back(), "         12.50");
  t.type("3-");
  EXPECT_EQ(t.calc.tape().back(), "-         3.00");
  EXPECT_EQ(t.calc.caption(), "Calculator Balance:  9.50");
  // Enter on an empty box writes the total as three lines and resets the balance to 0, yet the
  // caption goes on showing the total.
  t.type("\n");
  EXPECT_EQ(t.lastLines(3),
            (std::vector<std::string>{"  ============", "          9.50", ""}));
  EXPECT_EQ(t.calc.caption(), "Calculator Balance:  9.50");
  EXPECT_EQ(t.calc.balance(), 0);
  EXPECT_FALSE(t.pasted);
  // A second Enter straight after the total asks for the paste, and the result is still held as
  // 950 cents.
  t.type("\n");
  EXPECT_TRUE(t.pasted);
  EXPECT_EQ(t.calc.lastResult(), 950);
}

TEST(Calculator, TotalAppliesTheLastOperatorToTheEntryBeforeIt) {
  Typist t;
  // Operators follow their number, so 3 has none of its own when Enter comes; it takes the "+"
  // typed after 5.
  t.type("5+3\n");
  EXPECT_EQ(t.lastLines(4), (std::vector<std::string>{"+         3.00", "  ============",
                                                      "          8.00", ""}));
  // "+" alone right after a total starts again from that total.
  t.type("+");
  EXPECT_EQ(t.calc.tape().back(), "          8.00");
  EXPECT_EQ(t.calc.balance(), 800);
}

TEST(Calculator, MultiplyingOrDividingByZeroKeepsTheBalanceWithoutAMark) {
  Typist t;
  t.type("c4x");
  EXPECT_EQ(t.calc.balance(), 400);
  // A zero factor is listed on the tape with a blank mark and leaves 4.00 standing, so the next
  // factor gives 4.00 x 2.50 = 10.00.
  t.type("0x");
  EXPECT_EQ(t.calc.balance(), 400);
  EXPECT_EQ(t.calc.tape().back(), "          0.00");
  t.type("2.5x");
  EXPECT_EQ(t.calc.tape().back(), "x         2.50");
  EXPECT_EQ(t.calc.balance(), 1000);
  // 10.00 / 3 rounds to cents.
  t.type("3/");
  EXPECT_EQ(t.calc.tape().back(), "\xF7         3.00");
  EXPECT_EQ(t.calc.balance(), 333);
}

TEST(Calculator, NumberEntryDropsWhatItCannotTakeWithABeep) {
  // Only characters that are dropped beep. In "1.2.3" the second point is refused but the 3 after
  // it is still taken, giving "1.23". After "c" a minus is kept in the box as a sign and not acted
  // on as an operator.
  struct Case {
    const char* keys;  // typed one by one, or pasted at once
    bool pasted;
    const char* box;
    int beeps;
  };
  const Case cases[] = {
      {"12.345", false, "12.34", 1},
      {"1a2.5", true, "12.5", 1},
      {"1.2.3", false, "1.23", 1},
      {"123456789", false, "12345678", 1},
      {"c-7.5", false, "-7.5", 0},
  };
  for (const Case& c : cases) {
    Typist t;
    if (c.pasted) {
      t.paste(c.keys);
    } else {
      t.type(c.keys);
    }
    EXPECT_EQ(t.box, c.box) << c.keys;
    EXPECT_EQ(t.beeps, c.beeps) << c.keys;
  }
}

TEST(Calculator, ClearTwiceEmptiesTheTape) {
  Typist t;
  t.type("5+");
  t.calc.clear();
  EXPECT_EQ(t.calc.tape().back(), "         Clear");
  EXPECT_EQ(t.calc.caption(), "Calculator Balance:  0.00");
  // The first clear only adds a "Clear" line and zeroes the balance; the second, with nothing
  // entered between, removes the lines themselves.
  t.calc.clear();
  EXPECT_TRUE(t.calc.tape().empty());
}

TEST(Calculator, ProductBeyondTheLimitOverflowsWithoutWrapping) {
  Typist t;
  // In cents this is 9,999,999,999 squared, about 1.0e20, which is more than a 64-bit integer
  // holds.
  t.type("99999999.99x99999999.99x");
  EXPECT_EQ(t.lastLines(2), (std::vector<std::string>{"      Overflow", ""}));
  EXPECT_EQ(t.calc.balance(), 0);
  EXPECT_EQ(t.beeps, 1);
  // A negative balance is held to the same limit.
  Typist n;
  n.type("c-99999999.99x");
  n.type("2x");
  EXPECT_EQ(n.lastLines(2)[0], "      Overflow");
  EXPECT_EQ(n.calc.balance(), 0);
}

class TapePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    brisko::prn::releaseDevice();
    // The callback captures this fixture, so it must not outlive the test; TearDown swaps the
    // system backend back in.
    brisko::prn::printState().backend =
        brisko::prn::recordingBackend([this](const std::string& l) { lines_.push_back(l); });
  }
  void TearDown() override {
    brisko::prn::releaseDevice();
    brisko::prn::printState().backend = brisko::prn::systemBackend();
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const std::string& l : lines_) {
      if (l.rfind("text ", 0) == 0) out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> lines_;
};

// 10-point type on the recording surface: characters 50 units wide, so a column is 1250 units
// and three fit across the 4900-unit printable width.
TEST_F(TapePrint, TotalIsPrintedOnlyWhenTheTapeDoesNotEndWithOne) {
  Typist t;
  // Five texts are expected: two amounts, one mark, the rule and the total. The balance is already
  // 0 here, so the printed 8.00 can only come from the tape.
  t.type("5+3\n");
  brisko::calc::printTape(nullptr, t.calc.tape(), t.calc.balance(), "DEFAULT PRINTER",
                          "Courier New");
  std::vector<std::string> printed = texts();
  ASSERT_EQ(printed.size(), 5u);
  // Texts are recorded at their left edge: "8.00" ending at 1250 starts at 1050.
  EXPECT_EQ(printed[0], "text 1050 200 right \"5.00\"");
  EXPECT_EQ(printed[1], "text 1050 300 right \"3.00\"");
  EXPECT_EQ(printed[2], "text 550 300 left \"+\"");
  EXPECT_EQ(printed[4], "text 1050 500 right \"8.00\"");
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(lines_));

  lines_.clear();
  Typist open;
  // This tape ends on an operator, so printTape adds the rule and 8.00 itself. Twelve "=" of 50
  // units ending at 1250 start at 650.
  open.type("5+3+");
  brisko::calc::printTape(nullptr, open.calc.tape(), open.calc.balance(), "DEFAULT PRINTER",
                          "Courier New");
  printed = texts();
  ASSERT_EQ(printed.size(), 5u);
  EXPECT_EQ(printed[3], "text 650 400 right \"============\"");
  EXPECT_EQ(printed[4], "text 1050 500 right \"8.00\"");
}

TEST_F(TapePrint, LongTapeFillsTheColumnsThenStartsAPage) {
  Typist t;
  for (int i = 0; i < 200; ++i) t.type("1+");
  brisko::calc::printTape(nullptr, t.calc.tape(), t.calc.balance(), "DEFAULT PRINTER",
                          "Courier New");
  int pages = 0;
  std::vector<int> edges;
  for (const std::string& l : lines_) {
    if (l.rfind("page ", 0) == 0) ++pages;
    // "1.00" is the only amount: its right edge is 200 units past its left.
    int x = 0;
    // Collects each distinct right edge once, in printing order. The second page uses the same
    // columns again and so adds none.
    if (std::sscanf(l.c_str(), "text %d", &x) == 1 && l.find(" right \"1.00\"") != std::string::npos &&
        std::find(edges.begin(), edges.end(), x + 200) == edges.end()) {
      edges.push_back(x + 200);
    }
  }
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(edges, (std::vector<int>{1250, 2500, 3750}));
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(lines_));
}

TEST(CalculatorDialog, PastesIntoTheTargetAndShowsItsState) {
  QLineEdit target;
  brisko::calc::CalculatorDialog dialog(nullptr, &target, "DEFAULT PRINTER", "Courier New");
  EXPECT_TRUE(dialog.pasteButton()->isEnabled());
  EXPECT_FALSE(dialog.printButton()->isEnabled());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calculator Balance:  0.00"));
  // setText passes through the same handling as typing: the operator completes the entry and the
  // box empties. One entry is not enough to enable printing; the second one is.
  dialog.entry()->setText(QStringLiteral("12.5+"));
  EXPECT_TRUE(dialog.entry()->text().isEmpty());
  EXPECT_FALSE(dialog.printButton()->isEnabled());
  dialog.entry()->setText(QStringLiteral("3-"));
  EXPECT_TRUE(dialog.printButton()->isEnabled());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calculator Balance:  9.50"));
  dialog.entry()->setText(QStringLiteral("1a"));
  EXPECT_EQ(dialog.entry()->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog.beeps(), 1);
  // The leftover "1" is removed without an operator, so it never reaches the tape and the count
  // stays at 2.
  dialog.entry()->clear();
  EXPECT_EQ(dialog.tapeList()->count(), 2);
  EXPECT_EQ(dialog.tapeList()->item(1)->text(), QStringLiteral("-         3.00"));
  EXPECT_TRUE(brisko::testing::ScreenFits(dialog));
  // Pasting needs no total first: the running balance of 9.50 goes into the target, is left
  // selected there, and the dialog closes as accepted.
  dialog.pasteButton()->click();
  EXPECT_EQ(target.text(), QStringLiteral("9.50"));
  EXPECT_EQ(target.selectedText(), QStringLiteral("9.50"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  brisko::calc::CalculatorDialog alone(nullptr, nullptr, "DEFAULT PRINTER", "Courier New");
  EXPECT_FALSE(alone.pasteButton()->isEnabled());
}

}  // namespace
