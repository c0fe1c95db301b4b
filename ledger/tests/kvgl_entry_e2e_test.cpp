// The transaction screen driven through KVGL: Find and Total through their input boxes,
// Delete with its question and the year-to-date toggle, on the balanced two-period ledger
// (period 2 current, records 5..10).
#include <gtest/gtest.h>

#include <string>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"

namespace brisko::ledger {
namespace {

using testing::readFile;

class KvglEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::writeLedger(kvgl_.data(), fixture::chart(), fixture::entries(), fixture::breaks(), 2);
  }
  testing::ProgramRun kvgl_{"KVGL"};
};

TEST_F(KvglEntryTest, FindAndTotalAnswerWithoutChangingTheLedger) {
  const std::string before = readFile(kvgl_.dataFile("KVGL.TRN"));
  const std::string script =
      "menu Transactions\n"
      // stops at the first match
      "click CmdFind on TrnFrm\ninput SUPPLIER\nanswer No\n"
      // a lower-case search through every match to the end
      "click CmdFind on TrnFrm\ninput owner\nanswer Yes\nanswer Yes\nanswer enter\n"
      "click CmdTotal on TrnFrm\ninput 110\nanswer enter\n"
      "click CmdTotal on TrnFrm\ninput 777\nanswer enter\n"
      "click CmdTotal on TrnFrm\ninput\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "look"), 0) << kvgl_.logText("look");
  const std::string find =
      "input\tKVGL\t\tFind any entry containing the text and/or numbers entered below.\\n\\n\\n"
      "FIND is not case-sensitive.\n";
  const std::string more = "msgbox\tBrisko Accounting\t0\tContinue searching?\n";
  const std::string total =
      "input\tKVGL\t\tDisplay the Current and YTD balance of the account number entered below.\n";
  EXPECT_EQ(kvgl_.logText("look"),
            find + more + find + more + more + "msgbox\tBrisko Accounting\t3\tEnd of list\n" + total +
                "msgbox\tBrisko Accounting\t3\tAccount Number: 110 \\nCash\\n\\n                      -100.00 Current "
                "Period\\n\\n                     1250.00 YTD\\n\n" +
                total + "msgbox\tBrisko Accounting\t3\tInvalid or non-entry account:\\n777 \n" + total);
  EXPECT_EQ(readFile(kvgl_.dataFile("KVGL.TRN")), before);
  EXPECT_EQ(e2e::readCfg(kvgl_.data()).PeriodBreaks, fixture::breaks());
}

// Delete on the empty row takes the period's last record; "*" on a record flips its
// year-to-date flag at once.
TEST_F(KvglEntryTest, DeleteAndYearToDateToggleReachTheFiles) {
  const std::string script =
      "menu Transactions\n"
      "click CmdDelete on TrnFrm\nanswer No\n"
      "click CmdDelete on TrnFrm\nanswer Yes\n"
      "type {Up} into VScroll1 on TrnFrm\n"
      "type * into VScroll1 on TrnFrm\n"
      "type {Up}{Up}* into VScroll1 on TrnFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "change"), 0) << kvgl_.logText("change");
  EXPECT_EQ(kvgl_.logText("change"), "msgbox\tBrisko Accounting\t0\tDelete this transaction?\n"
                                     "msgbox\tBrisko Accounting\t0\tDelete this transaction?\n");

  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 10u);
  EXPECT_EQ(trn[9].Account, "dEL ");  // the freed slot stays in the file
  EXPECT_EQ(trn[8].Description.substr(0, 13), "Owner deposit");
  EXPECT_EQ(trn[8].YtdFlag, 0);   // toggled off
  EXPECT_EQ(trn[6].YtdFlag, -1);  // toggled on
  for (int i : {0, 1, 2, 3, 4, 5, 7}) EXPECT_EQ(trn[static_cast<std::size_t>(i)].YtdFlag, 0) << i;
  PeriodBreaks breaks = fixture::breaks();
  breaks[2] = 9;
  EXPECT_EQ(e2e::readCfg(kvgl_.data()).PeriodBreaks, breaks);
}

// Editing the description of an entry whose account the chart no longer holds keeps that
// account: the pick list only speaks for the account when the account is edited.
TEST_F(KvglEntryTest, EditingAnotherFieldKeepsAnAccountTheChartLacks) {
  std::vector<LedgerTrnRec> trn = fixture::entries();
  trn.back().Account = "999 ";
  e2e::writeLedger(kvgl_.data(), fixture::chart(), trn, fixture::breaks(), 2);
  const std::string script =
      "menu Transactions\n"
      "click Row(81) on TrnFrm\n"
      "type Changed{Enter} into Text(1) on TrnFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "edit"), 0) << kvgl_.logText("edit");
  const std::vector<LedgerTrnRec> after = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(after.size(), 10u);
  EXPECT_EQ(after[9].Description.substr(0, 7), "Changed");
  EXPECT_EQ(after[9].Account, "999 ");
  EXPECT_EQ(after[9].Amount, trn.back().Amount);
}

}  // namespace
}  // namespace brisko::ledger
