// The budget and configuration screens in-process over a real data folder, with the program's
// own hooks loading it and the dialogs answered by the test.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QTableWidget>

#include "budget/bud_frm.h"
#include "budget/budget_program.h"
#include "budget/cfg_frm.h"
#include "budget/tests/budget_test_files.h"
#include "platform/dialogs/recording_responder.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::budget {
namespace {

using dialogs::DialogAnswer;
using test::account;
using test::budget;
using test::entry;

class BudgetScreenTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Budget; }
  void SetUp() override {
    ShellTest::SetUp();
    shell::shellGlobals().Hooks = &program_;
  }
  void TearDown() override {
    dialogs::RecordingResponder quiet;
    shell::ShowScreen(shell::backgroundScreen());
    ShellTest::TearDown();
  }
  std::string data() const { return shell::shellGlobals().DataPath; }
  void ledger(std::vector<int> breaks) {
    test::writeLedger(data(), "",
                      {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                       account("499", "Total Income", 3, 2, 1)},
                      breaks, {entry("101", 100), entry("400", -100)});
  }
  void load() { program_.LoadAllData(false); }
  BudFrm& showBud() {
    program_.ShowBudFrm();
    return program_.budFrm();
  }
  CfgFrm& showCfg() {
    program_.ShowCfgFrm();
    return program_.cfgFrm();
  }
  void leave() { shell::ShowScreen(shell::backgroundScreen()); }
  QTableWidget* table(BudFrm& frm) { return static_cast<QTableWidget*>(frm.Grid.hWnd()); }
  void click(BudFrm& frm, int row, int col) {
    QTableWidget* t = table(frm);
    t->scrollToItem(t->item(row - 1, col - 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row - 1, col - 1)).center());
  }

  BudgetProgram program_;
};

TEST_F(BudgetScreenTest, TypedFiguresAndTheTitlesSubtotals) {
  ledger({2});
  testing::writeFile(data() + "KVBUDGET.DAT", test::bytesOf(std::vector{budget("400", {1000}), budget("410", {500})}));
  load();
  BudFrm& frm = showBud();
  EXPECT_EQ(frm.Grid.TextMatrix(3, 0), "* Total Income");
  EXPECT_EQ(frm.Grid.TextMatrix(3, 1), "1500");
  EXPECT_EQ(frm.Grid.TextMatrix(3, 2), "0");
  EXPECT_EQ(frm.Grid.Row(), 1);
  // A digit starts a fresh figure; Enter stores it and goes one row down.
  QTest::keyClicks(frm.Grid.hWnd(), "5");
  ASSERT_TRUE(frm.Txt.Visible());
  QTest::keyClicks(frm.Txt.hWnd(), "00");
  QTest::keyClick(frm.Txt.hWnd(), Qt::Key_Return);
  EXPECT_EQ(program_.tables.BudgetRows[2].Slot[1], Currency::fromUnits(500));
  EXPECT_EQ(frm.Grid.Row(), 2);
  EXPECT_EQ(frm.Grid.TextMatrix(3, 1), "1500");  // the title keeps its old figure until F9
  QTest::keyClick(frm.Grid.hWnd(), Qt::Key_F9);
  EXPECT_EQ(frm.Grid.TextMatrix(3, 1), "1000");
  // A minus on the grid opens the box on the old figure; the minus is not entered.
  click(frm, 2, 2);
  QTest::keyClicks(frm.Grid.hWnd(), "-");
  EXPECT_EQ(frm.Txt.Text(), "");
  QTest::keyClicks(frm.Txt.hWnd(), "-250");
  QTest::keyClick(frm.Txt.hWnd(), Qt::Key_Return);
  EXPECT_EQ(frm.Grid.TextMatrix(2, 2), "-250");
  EXPECT_EQ(program_.tables.BudgetRows[3].Slot[2], Currency::fromUnits(-250));
  // Escape in the box leaves the figure.
  click(frm, 2, 2);
  QTest::keyClicks(frm.Grid.hWnd(), "7");
  QTest::keyClick(frm.Txt.hWnd(), Qt::Key_Escape);
  EXPECT_FALSE(frm.Txt.Visible());
  EXPECT_EQ(program_.tables.BudgetRows[3].Slot[2], Currency::fromUnits(-250));
}

TEST_F(BudgetScreenTest, TheTotalColumnCannotBeEdited) {
  ledger({2});
  load();
  BudFrm& frm = showBud();
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  click(frm, 1, 13);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Totals cannot be edited directly");
  EXPECT_EQ(frm.Grid.Col(), 12);
}

TEST_F(BudgetScreenTest, ThePeriodCountIsCappedRaisedAndTotalsFollowIt) {
  ledger({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  BudgetDatRec sales = budget("400", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  testing::writeFile(data() + "KVBUDGET.DAT", test::bytesOf(std::vector{sales}));
  const struct {
    const char* typed;
    int stored;
  } cases[] = {{"20", 15}, {"10", 12}, {"", 12}, {"13", 13}, {"12", 12}};
  load();
  for (const auto& c : cases) {
    showCfg().NumTxt.SetText(c.typed);
    leave();
    EXPECT_EQ(program_.cfg().integer(cfg_at::PeriodsPerYear), c.stored) << c.typed;
  }
  // Back from 13 to 12 periods: the total is the sum of the twelve, not the thirteenth's figure.
  EXPECT_EQ(program_.tables.BudgetRows[2].Slot[13], Currency::fromUnits(78));
  EXPECT_EQ(program_.tables.BudgetRows[2].Slot[14], Currency());
}

TEST_F(BudgetScreenTest, NumberedHeadingsRefillTheFirstPeriodList) {
  ledger({2});
  load();
  CfgFrm& frm = showCfg();
  EXPECT_EQ(frm.MoLst.List(0), "Jan");
  frm.MoLst.SetListIndex(3);
  frm.TitleCk.SetValue(1);
  EXPECT_EQ(frm.MoLst.List(0), "1");
  EXPECT_EQ(frm.MoLst.ListIndex(), 0);
  frm.Footer.SetText("Budget  ");
  leave();
  EXPECT_EQ(program_.cfg().integer(cfg_at::FirstPeriodMonth), 1);
  EXPECT_EQ(program_.cfg().footer(), fixedText("Budget", 80));
}

}  // namespace
}  // namespace brisko::budget
