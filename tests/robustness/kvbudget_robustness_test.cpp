// KVBUDGET through the damaged-input harness: its configuration and budgets, and the ledger's
// chart, configuration and transactions of this year and the prior one, which it only reads.
#include <gtest/gtest.h>

#include "budget/budget_cfg.h"
#include "budget/budget_tables.h"
#include "budget/tests/budget_test_files.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

// Serves the ledger settings of both years, KVGL.CFG and PRKVGL.CFG, which share one layout.
std::vector<CountField> budgetLedgerCfgFields() {
  std::vector<CountField> f = {{"DataVersion", 775, 2, 2006}};
  for (int slot : {0, 1, 2, 3, 15, 16}) {
    // Two-byte slots from 450: slot 1 is at 452 and slot 16 at 482. KVAP's profile lists the same
    // places for slots 1 and 2, so a change of the ledger layout concerns both tests.
    f.push_back({"PeriodBreak(" + std::to_string(slot) + ")", 450 + 2 * static_cast<std::size_t>(slot), 2, 32760});
  }
  return f;
}

// Used for the chart of this year and of the prior one, so both get the same damage.
const std::vector<CountField> kChartFields = {{"AccountType", 39, 2, 9},
                                              {"TotalLevel", 41, 2, 9},
                                              {"TitleType", 43, 2, 5},
                                              {"BalanceForward", 45, 8, kNoBound}};
const std::vector<CountField> kTrnFields = {{"TrnDate", 30, 4, kLastDay}, {"Amount", 38, 8, kNoBound}};

// The ledger files are in the table beside the budget's own, because damage to files the program
// merely reads can stop it just as well.
ProgramProfile kvbudgetProfile() {
  using budget::test::account;
  using budget::test::budget;
  using budget::test::entry;
  ProgramProfile p;
  p.program = "KVBUDGET";
  p.files = {
      {"KVBUDGET.CFG", 1169, 1,
       {{"ReportFontSize", 32, 2, 72},
        {"PeriodsPerYear", 397, 2, 15},
        {"FirstPeriodMonth", 399, 2, 12},
        {"WindowLeft", 407, 2, 32767},
        {"WindowTop", 409, 2, 32767},
        {"DataVersion", 413, 2, 2006},
        {"AutoBackup", 700, 2, 1}}},
      {"KVBUDGET.DAT", 148, 32717, {{"Period(1)", 12, 8, kNoBound}, {"Total", 100, 8, kNoBound}}},
      {"KVGL.COA", 67, 32717, kChartFields},
      {"KVGL.CFG", 1262, 1, budgetLedgerCfgFields()},
      {"KVGL.TRN", 52, 32760, kTrnFields},
      {"PRKVGL.COA", 67, 32717, kChartFields},
      {"PRKVGL.CFG", 1262, 1, budgetLedgerCfgFields()},
      {"PRKVGL.TRN", 52, 32760, kTrnFields},
  };
  p.writeValidFolder = [](const std::string& data) {
    const std::vector<LedgerCoaRec> chart = {account("101", "Cash", 1),       account("400", "Sales", 3),
                                             account("410", "Service", 3),    account("499", "Total Income", 3, 2, 1),
                                             account("510", "Rent", 6),       account("599", "Total Expenses", 6, 2, 1)};
    // Breaks 2 and 4 split the four entries into two periods, and each balances: 5000 with -5000,
    // then 1200 with -1200.
    budget::test::writeLedger(data, "", chart, {2, 4},
                              {entry("101", 5000), entry("400", -5000), entry("510", 1200), entry("101", -1200)});
    // The prefix makes the names PRKVGL, the prior year's files. One period of two entries, 4000
    // against -4000.
    budget::test::writeLedger(data, "PR", chart, {2}, {entry("400", -4000), entry("510", 4000)});
    // As the program saves them, so that a run that saves without changing anything keeps them.
    std::vector<std::uint8_t> cfg = budget::newBudgetCfg();
    putI16(Bytes(cfg), budget::cfg_at::AutoBackup, 0);
    putText(Bytes(cfg), 0, 32, "Lakeside Books");
    // The last field of the file: 1148 + 21 = 1169, the record length in the table.
    putText(Bytes(cfg), 1148, 21, "");
    testing::writeFile(data + "KVBUDGET.CFG", std::string(cfg.begin(), cfg.end()));
    std::vector<budget::BudgetDatRec> budgets = {budget("400", {1000, 1100}), budget("410", {200}),
                                                 budget("510", {300, 300})};
    // Total is stored in the row, so it must agree with the periods: 1000 and 1100 for account 400
    // give 2100.
    for (budget::BudgetDatRec& b : budgets) budget::totalBudgetRow(b, 12);
    testing::writeFile(data + "KVBUDGET.DAT", budget::test::bytesOf(budgets));
  };
  // Set Budget is opened again after Configure, so the grid is shown before and after the settings
  // change. Clearing is answered No, which keeps the budgets for the reports. The standing answer
  // is set just ahead of the reports, so it does not cover the earlier dialogs, and Esc closes
  // each view before the next choice on ReportFrm.
  p.walk =
      "menu Set Budget\n"
      "click CmdPrior on BudFrm\nanswer Yes\nanswer Yes\n"
      "type 750{Enter}-{Backspace}-25{Enter} into Grid on BudFrm\n"
      "type {F9} into Grid on BudFrm\n"
      "click CmdClear on BudFrm\nanswer No\n"
      "menu Configure\n"
      "type 13 into NumTxt on CfgFrm\n"
      "click TitleCk on CfgFrm\n"
      "menu Set Budget\n"
      "menu Configure\n"
      // The reports to the screen: statements against the prior year, then a pie and a line chart.
      "otherwise answer enter\n"
      "menu Reports\n"
      "click Prior on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click Ck(0) on ReportFrm\n"
      "click Ck(3) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "type {Down}{End}{Esc} into VScroll on ViewFrm\n"
      "click Ck(5) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "type {Esc} into VScroll on ViewFrm\n"
      "click Ck(10) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "type {Esc} into VScroll on ViewFrm\n";
  p.exit = "menu \"File/Save and Exit\"";
  p.outputs = {"Temp.Txt"};
  return p;
}

// The ledger files count as data files too, so a run that ends early must leave them as they were
// along with the budgets.
TEST(Robustness, KvbudgetNeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(kvbudgetProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
