// The transaction screen driven through KVGL: Find and Total through their input boxes,
// Delete with its question and the year-to-date toggle, on the balanced two-period ledger
// (period 2 current, records 5..10).
#include <gtest/gtest.h>

#include <string>

#include <QtCore/QProcess>
#include <regex>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"
#include "runtime/day_date.h"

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

// A chart whose account numbers share their first digits, on an empty first period.
class KvglTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using fixture::account;
    e2e::writeLedger(kvgl_.data(),
                     {account("1010", "Cash in Bank", 1, 1, 0), account("1100", "Accounts Receivable", 1, 1, 0),
                      account("1200", "Inventory", 1, 1, 0), account("4010", "Sales", 3, 1, 0),
                      account("4020", "Service Income", 3, 1, 0)},
                     {}, PeriodBreaks{}, 1);
  }
  testing::ProgramRun kvgl_{"KVGL"};
};

// The date box of a new entry shows today's date with the day selected: these keys empty it.
const char* const kClearDate = "{Backspace}{Backspace}{Backspace}{Backspace}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}";

// Each digit is matched in the pick list, which must not overwrite what is typed: the whole
// number stores that account, typed in one go or a key at a time.
TEST_F(KvglTypingTest, AccountsTypedInFullAreStored) {
  const std::string script =
      "menu Transactions\n"
      "type \"Invoice{Enter}{Enter}{Enter}\" into Text(1) on TrnFrm\n"
      "type \"1100{Enter}\" into Text(4) on TrnFrm\n"
      "type \"250{Enter}\" into Text(6) on TrnFrm\n"
      "type \"Invoice{Enter}{Enter}{Enter}\" into Text(1) on TrnFrm\n"
      "type 4 into Text(4) on TrnFrm\ntype 0 into Text(4) on TrnFrm\n"
      "type 2 into Text(4) on TrnFrm\ntype \"0{Enter}\" into Text(4) on TrnFrm\n"
      "type \"{Enter}\" into Text(6) on TrnFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "typed"), 0) << kvgl_.logText("typed");
  EXPECT_EQ(kvgl_.logText("typed"), "");
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 2u);
  EXPECT_EQ(trn[0].Account, "1100");
  EXPECT_EQ(trn[0].Amount, Currency::fromUnits(250));
  EXPECT_EQ(trn[1].Account, "4020");
  EXPECT_EQ(trn[1].Amount, Currency::fromUnits(-250));
}

// A date that does not exist is refused when Enter leaves the box and again when the row is
// committed; the entry is stored only once the box is emptied, dated today.
TEST_F(KvglTypingTest, ADateThatIsNoDateIsRefusedAndAnEmptyOneIsToday) {
  const DayNumber before = today();
  const std::string script =
      std::string("menu Transactions\n"
                  "type \"Bad date{Enter}{Enter}\" into Text(1) on TrnFrm\n"
                  "type \"") + kClearDate + "02/30/2006{Enter}\" into Text(3) on TrnFrm\n"
      "answer enter\n"
      "type \"{Enter}\" into Text(4) on TrnFrm\n"
      "type \"5{Enter}\" into Text(6) on TrnFrm\n"
      "answer enter\n"
      "type \"" + kClearDate + "{Enter}\" into Text(3) on TrnFrm\n"
      "type \"{Enter}\" into Text(4) on TrnFrm\n"
      "type \"{Enter}\" into Text(6) on TrnFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "dates"), 0) << kvgl_.logText("dates");
  const std::string refused =
      "msgbox\tBrisko Accounting\t3\tInvalid date: 02/30/2006\\n\\nEnter the date as MM/DD/YY, or leave the box "
      "empty for today's date.\n";
  EXPECT_EQ(kvgl_.logText("dates"), refused + refused);
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 1u);
  EXPECT_EQ(trn[0].Description.substr(0, 8), "Bad date");
  EXPECT_EQ(trn[0].Amount, Currency::fromUnits(5));
  EXPECT_TRUE(trn[0].TrnDate == before || trn[0].TrnDate == today()) << trn[0].TrnDate;
}

// The C locale's short date ("11 Oct 3344") has no usable separator: the program keeps
// MM/DD/YY for what is typed and for the reports.
TEST_F(KvglTypingTest, UnderTheCLocaleDatesReadMonthDayYear) {
  const std::string script =
      std::string("menu Transactions\n"
                  "type \"Invoice{Enter}{Enter}\" into Text(1) on TrnFrm\n"
                  "type \"") + kClearDate + "02/15/06{Enter}\" into Text(3) on TrnFrm\n"
      "type \"1100{Enter}\" into Text(4) on TrnFrm\n"
      "type \"250{Enter}\" into Text(6) on TrnFrm\n"
      "menu Reports\nclick PAll on ReportFrm\nclick Check1(0) on ReportFrm\n"
      "click PrintType(1) on ReportFrm\nclick CmdPrint on ReportFrm\n"
      "type {Esc} into ReportLst on ReportViewer\n"
      "menu \"File/Save and Exit\"\n";
  QProcess p;
  ASSERT_TRUE(kvgl_.start(p, script, "c-locale", "C.UTF-8"));
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << kvgl_.logText("c-locale");
  EXPECT_EQ(kvgl_.logText("c-locale"), "");
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 1u);
  EXPECT_EQ(trn[0].TrnDate, dayNumberOf(2006, 2, 15));
  const std::string listing = testing::readFile(kvgl_.dataFile("Temp.Txt"));
  EXPECT_TRUE(std::regex_search(listing, std::regex(R"(Invoice\s+02/15/06\s)"))) << listing;
}

}  // namespace
}  // namespace brisko::ledger
