// The period commands driven through KVGL: the File menu's new, back and forward period
// commands and "Combine With Next Period" on the period-break screen, checked in KVGL.CFG
// (and KVGL.TRN for the recurring entries a new period receives).
#include <gtest/gtest.h>

#include <string>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"

namespace brisko::ledger {
namespace {

PeriodBreaks breaksOf(std::initializer_list<std::int32_t> values) {
  PeriodBreaks b;
  int i = 1;
  for (std::int32_t s : values) b[i++] = s;
  return b;
}

class KvglPeriodsTest : public ::testing::Test {
 protected:
  // The fixture with the supplier payment (records 7 and 8) made a reversing recurring pair.
  void SetUp() override {
    std::vector<LedgerTrnRec> entries = fixture::entries();
    entries[6].Reference = "@>";
    entries[7].Reference = "@>";
    e2e::writeLedger(kvgl_.data(), fixture::chart(), entries, fixture::breaks(), 2);
  }
  int run(const std::string& steps, const std::string& name) {
    return kvgl_.run(steps + "menu \"File/Save and Exit\"\n", name);
  }
  testing::ProgramRun kvgl_{"KVGL"};
};

TEST_F(KvglPeriodsTest, NewPeriodCarriesRecurringEntriesAndBackAndForwardKeepTheTable) {
  ASSERT_EQ(run("menu \"File/Start a New Period\"\nanswer enter\n", "new"), 0) << kvgl_.logText("new");
  EXPECT_EQ(kvgl_.logText("new"),
            "msgbox\tBrisko Accounting\t3\tAccounting Period 3 of 3\\n          2 Transactions\\n\\n"
            "Accounting Year:\\n          12 Transactions\\n\\nLast Backup:  unknown\n");
  LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 3);
  EXPECT_EQ(cfg.PeriodBreaks, breaksOf({4, 10, 12}));
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 12u);
  // The reversing copies: negated, a month on, and no longer recurring.
  EXPECT_EQ(trn[10].Amount, Currency::fromCents(-10000));
  EXPECT_EQ(trn[11].Amount, Currency::fromCents(10000));
  EXPECT_EQ(trn[10].Reference, "@    ");
  EXPECT_EQ(trn[10].TrnDate, dayNumberOf(2006, 3, 9));

  // Back to 2 and 1, then forward to 2: no new entries, the table as it was.
  ASSERT_EQ(run("menu \"File/Go Back to Period 2\"\nanswer enter\n"
                "menu \"File/Go Back to Period 1\"\nanswer enter\n"
                "menu \"File/Go Forward to Period 2\"\nanswer enter\n",
                "move"),
            0)
      << kvgl_.logText("move");
  cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 2);
  EXPECT_EQ(cfg.PeriodBreaks, breaksOf({4, 10, 12}));
  EXPECT_EQ(e2e::readTrn(kvgl_.data()).size(), 12u);
}

TEST_F(KvglPeriodsTest, GoingBackFromAnEmptyLastPeriodDropsIt) {
  ASSERT_EQ(run("menu \"File/Go Back to Period 1\"\nanswer enter\n"
                "menu \"File/Go Forward to Period 2\"\nanswer enter\n"
                "menu \"File/Start a New Period\"\nanswer enter\n",
                "first"),
            0)
      << kvgl_.logText("first");
  // Period 3 holds the copies, which recur no more: the new period 4 starts empty.
  ASSERT_EQ(run("menu \"File/Start a New Period\"\nanswer enter\n"
                "menu \"File/Go Back to Period 3\"\nanswer enter\n",
                "second"),
            0)
      << kvgl_.logText("second");
  const LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 3);
  EXPECT_EQ(cfg.PeriodBreaks, breaksOf({4, 10, 12}));
}

// A period command given over the transaction screen comes back to it in the new period:
// Delete there takes the last record of period 1, not of period 2.
TEST_F(KvglPeriodsTest, TheTransactionScreenFollowsThePeriodMove) {
  ASSERT_EQ(run("menu Transactions\n"
                "menu \"File/Go Back to Period 1\"\nanswer enter\n"
                "click CmdDelete on TrnFrm\nanswer Yes\n",
                "back"),
            0)
      << kvgl_.logText("back");
  const LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks, breaksOf({3, 9}));
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 10u);
  // Period 2 moved down one place.
  EXPECT_EQ(trn[3].Description.substr(0, 7), "Invoice");
  EXPECT_EQ(trn[3].Amount, Currency::fromCents(30000));
  EXPECT_EQ(trn[9].Account, "dEL ");
}

TEST_F(KvglPeriodsTest, CombineWithNextPeriodOnThePeriodBreakScreen) {
  ASSERT_EQ(run("menu \"File/Change Period Breaks\"\n"
                "click CmdCombineNext on PChange\nanswer enter\n"  // the screen opens in the last period
                "type {Home} into VScroll1 on PChange\n"
                "click CmdCombineNext on PChange\n",
                "combine"),
            0)
      << kvgl_.logText("combine");
  EXPECT_EQ(kvgl_.logText("combine"), "msgbox\tBrisko Accounting\t3\tThis is the last period\n");
  const LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks, breaksOf({10}));
  EXPECT_EQ(e2e::readTrn(kvgl_.data()).size(), 10u);  // breaks only: no record moves
}

}  // namespace
}  // namespace brisko::ledger
