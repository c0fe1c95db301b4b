// KVBUDGET started as a program on a small ledger folder, headless, driven by UI scripts as a
// bookkeeper would use it: what the files hold afterwards and what the program said.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "budget/tests/budget_test_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"

namespace brisko::budget {
namespace {

using test::account;
using test::entry;

std::string msgbox(int set, const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "msgbox\tBrisko Accounting\t" + std::to_string(set) + "\t" + escaped + "\n";
}

class KvbudgetStartTest : public ::testing::Test {
 protected:
  const std::string& data() const { return run_.data(); }
  std::string file(const std::string& name) const { return testing::readFile(run_.dataFile(name)); }
  int run(const std::string& script, const std::string& name) { return run_.run(script, name); }
  std::string log(const std::string& name) const { return run_.logText(name); }
  void smallLedger(std::vector<int> breaks = {2}, std::int16_t version = 2006) {
    test::writeLedger(data(), "",
                      {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                       account("499", "Total Income", 3, 2, 1), account("510", "Rent", 6)},
                      breaks, {entry("101", 1000), entry("400", -1000)}, version);
  }
  Slots budgetOf(const std::string& dat, std::size_t record) const {
    return BudgetDatRec::fromBytes(
               ConstBytes(reinterpret_cast<const std::uint8_t*>(dat.data()) + record * BudgetDatRec::kLength,
                          BudgetDatRec::kLength))
        .Slot;
  }

  // On a real display (skipped without Xvfb): the script runs, and at each mark a screenshot
  // is taken for a person to look at.
  void pictures(const std::string& script, const std::vector<std::pair<const char*, const char*>>& shots) {
    const testing::XvfbDisplay x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
    run_.setEnv("QT_QPA_PLATFORM", "xcb");
    run_.setEnv("DISPLAY", x.display());
    QProcess p;
    ASSERT_TRUE(run_.start(p, script, "shots"));
    for (const auto& [mark, png] : shots) {
      const std::string line = std::string("mark\t") + mark + "\n";
      EXPECT_TRUE(testing::waitFor([&] { return log("shots").find(line) != std::string::npos; })) << log("shots");
      EXPECT_TRUE(testing::takeScreenshot(x.display(), (run_.root() / png).string()));
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(10000);
  }

  testing::ProgramRun run_{"KVBUDGET"};
};

TEST_F(KvbudgetStartTest, TheFirstExitWritesTheLedgersCompanyAndLeavesTheLedgerAlone) {
  smallLedger();
  const std::string coa = file("KVGL.COA"), trn = file("KVGL.TRN"), cfg = file("KVGL.CFG");
  ASSERT_EQ(run("menu \"File/Save and Exit\"\n", "exit"), 0) << log("exit");
  EXPECT_EQ(log("exit"), "");
  const std::string budgetCfg = file("KVBUDGET.CFG");
  ASSERT_EQ(budgetCfg.size(), 1169u);
  EXPECT_EQ(budgetCfg.substr(0, 32), fixedText("Lakeside Books", 32));
  EXPECT_EQ(budgetCfg.substr(413, 2), "\xD6\x07");
  EXPECT_EQ(file("KVBUDGET.DAT").size(), 3 * BudgetDatRec::kLength);  // Sales, Service, Rent
  EXPECT_EQ(file("KVGL.COA"), coa);
  EXPECT_EQ(file("KVGL.TRN"), trn);
  EXPECT_EQ(file("KVGL.CFG"), cfg);
}

TEST_F(KvbudgetStartTest, WhatTheLoadSays) {
  struct Case {
    const char* name;
    std::vector<LedgerTrnRec> entries;
    std::int16_t version;
    const char* script;
    std::string said;
    int exitCode;
  } cases[] = {
      {"missing", {entry("9999", 1), entry("8888", 1), entry("9999", 1)}, 2006,
       "answer Continue\nmenu \"File/Save and Exit\"\n",
       msgbox(3, "Accounts with transactions have been deleted. Reenter the following accounts: 9999, 8888, "), 0},
      {"later", {entry("400", 1)}, 2007, "answer No\n",
       msgbox(0, "Using 2007 data with the 2006 program may cause data loss.\n\nContinue anyway?"), 0},
  };
  for (const Case& c : cases) {
    test::writeLedger(data(), "", {account("400", "Sales", 3), account("410", "Service", 3)},
                      {static_cast<int>(c.entries.size())}, c.entries, c.version);
    ASSERT_EQ(run(c.script, c.name), c.exitCode) << log(c.name);
    EXPECT_EQ(log(c.name), c.said) << c.name;
  }
}

TEST_F(KvbudgetStartTest, SetBudgetWithoutLedgerPeriodsSaysSo) {
  smallLedger({0});
  ASSERT_EQ(run("menu Set Budget\nanswer Continue\nmenu \"File/Save and Exit\"\n", "none"), 0) << log("none");
  EXPECT_EQ(log("none"),
            msgbox(3, "No KVGL data found in current data path. There must be at least one transaction in KVGL."));
}

// As a bookkeeper would: budgets typed into the grid, F9, Save and Exit, and again.
TEST_F(KvbudgetStartTest, FiguresTypedIntoTheGridAreThereTheNextTime) {
  smallLedger();
  const std::string script =
      "menu Set Budget\n"
      "type 5{Backspace}500{Enter} into Grid on BudFrm\n"
      "type -{Backspace}-250{Enter} into Grid on BudFrm\n"
      "type {Down}{Right}7{Esc} into Grid on BudFrm\n"
      "type {F9} into Grid on BudFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "first"), 0) << log("first");
  EXPECT_EQ(log("first"), "");
  const std::string dat = file("KVBUDGET.DAT");
  ASSERT_EQ(dat.size(), 3 * BudgetDatRec::kLength);
  EXPECT_EQ(budgetOf(dat, 0)[1], Currency::fromUnits(500));
  EXPECT_EQ(budgetOf(dat, 0)[13], Currency::fromUnits(500));
  EXPECT_EQ(budgetOf(dat, 1)[1], Currency::fromUnits(-250));
  EXPECT_EQ(budgetOf(dat, 2)[2], Currency());  // Escape left the figure
  // Started again, the grid shows them and a second visit keeps them.
  ASSERT_EQ(run("menu Set Budget\nmenu Configure\nmenu \"File/Save and Exit\"\n", "again"), 0) << log("again");
  EXPECT_EQ(file("KVBUDGET.DAT"), dat);
}

// As a bookkeeper would: the statement and the actual figures through the period to the
// screen, read in the viewer; then a pie chart to the printer.
TEST_F(KvbudgetStartTest, ReportsToTheScreenAndAPieToThePrinter) {
  smallLedger();
  const std::string record = (run_.root() / "printed.txt").string();
  run_.setEnv("BRISKO_PRINT_RECORD", record);
  const std::string script =
      "menu Reports\n"
      "click Ck(0) on ReportFrm\n"
      "click Ck(1) on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "type {Down}{PgDn}{Home} into VScroll on ViewFrm\n"
      "type {Esc} into VScroll on ViewFrm\n"
      "click PrintType(0) on ReportFrm\n"
      "click Ck(4) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "mark printed\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "reports"), 0) << log("reports");
  EXPECT_EQ(log("reports"), "mark\tprinted\n");
  const std::string text = testing::readFile(run_.dataFile("Temp.Txt"));
  const std::size_t statement = text.find("Statement of Income and Expense");
  ASSERT_NE(statement, std::string::npos) << text;
  // The annualized actual figures follow the statement in the same file.
  const std::size_t actual = text.find("  Actual\r\n", statement);
  ASSERT_NE(actual, std::string::npos) << text;
  EXPECT_NE(text.find("Sales", actual), std::string::npos);
  const std::string printed = testing::readFile(record);
  EXPECT_NE(printed.find("pie "), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"1 - 100.00% - Sales\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("enddoc"), std::string::npos);
}

// Every screen of the program passes the screen check, normal and in a maximised window on a
// large screen, where the screens are scaled with their fonts.
TEST_F(KvbudgetStartTest, EveryScreenShowsAllItsTexts) {
  const std::string screens =
      "check OpenFrm\n"
      "menu Set Budget\ncheck BudFrm\n"
      "type 5 into Grid on BudFrm\ncheck BudFrm\ntype {Esc} into Txt on BudFrm\n"
      "menu Configure\ncheck CfgFrm\n"
      "menu Reports\ncheck ReportFrm\n"
      "menu \"File/Save and Exit\"\n";
  smallLedger();
  ASSERT_EQ(run(screens, "normal"), 0) << log("normal");
  std::string cfg = file("KVBUDGET.CFG");
  cfg[409] = '\xFF';
  cfg[410] = '\xFF';
  testing::writeFile(run_.dataFile("KVBUDGET.CFG"), cfg);
  const std::string wide = (run_.root() / "screens.json").string();
  testing::writeFile(wide, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  run_.setEnv("QT_QPA_PLATFORM", "offscreen:configfile=" + wide);
  ASSERT_EQ(run(screens, "scaled"), 0) << log("scaled");
  // Closed maximised, it keeps -1 as its top.
  EXPECT_EQ(file("KVBUDGET.CFG").substr(409, 2), "\xFF\xFF");
}

// The grid on a real display, with figures typed and the subtotals brought up to date, for a
// person to look at (BRISKO_E2E_KEEP=<folder> keeps the picture).
TEST_F(KvbudgetStartTest, TheGridOnARealDisplay) {
  smallLedger();
  pictures("menu Set Budget\n"
           "type 1000{Enter}500{Enter} into Grid on BudFrm\n"
           "type {Down}-{Backspace}-250{Enter}{F9} into Grid on BudFrm\n"
           "mark shown\n",
           {{"shown", "budget_grid.png"}});
}

// The report screen, then the viewer over a statement and over a bar chart, on a real display.
TEST_F(KvbudgetStartTest, TheReportScreenAndTheViewerOnARealDisplay) {
  test::writeLedger(data(), "",
                    {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                     account("499", "Total Income", 3, 2, 1), account("450", "Materials", 4), account("510", "Rent", 6),
                     account("520", "Wages", 6), account("530", "Postage", 6)},
                    {6}, {entry("400", -800000), entry("410", -200000), entry("450", 250000), entry("510", 200000),
                          entry("520", 350000), entry("530", 20000)});
  // Each picture is taken at the end of its own run, where nothing moves any more.
  pictures("menu Reports\nclick Ck(0) on ReportFrm\nclick Ck(12) on ReportFrm\nmark screen\n",
           {{"screen", "budget_report_screen.png"}});
  // A step in the viewer waits for it to be on view before the mark.
  pictures("menu Reports\nclick Ck(0) on ReportFrm\nclick PrintType(1) on ReportFrm\nclick CmdPrint on ReportFrm\n"
           "type {Home} into VScroll on ViewFrm\nmark text\n",
           {{"text", "budget_viewer_text.png"}});
  pictures("menu Reports\nclick PrintType(1) on ReportFrm\nclick Ck(7) on ReportFrm\nclick CmdPrint on ReportFrm\n"
           "type {Home} into VScroll on ViewFrm\nmark chart\n",
           {{"chart", "budget_viewer_bar.png"}});
}

}  // namespace
}  // namespace brisko::budget
