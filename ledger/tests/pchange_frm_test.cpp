// The period-break screen over a real KVGL.TRN and KVGL.CFG in a temporary data folder.
#include "ledger/pchange_frm.h"

#include <gtest/gtest.h>

#include "formats/ledger/ledger_cfg.h"
#include "ledger/ledger_program.h"
#include "ledger/tests/period_test_records.h"
#include "platform/dialogs/recording_responder.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::ledger {
namespace {

using dialogs::DialogAnswer;

// A test calls open() to lay out the records and the table, drives the form by setting its
// controls, and then looks at program_.ledgerCfg() for the table in memory or at saved() for the
// one on disk. The form is built on program_, so program_ has to outlive it.
class PChangeTest : public shell::fixture::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::shellGlobals().Hooks = &program_;
  }
  void TearDown() override {
    // The form goes first because it works on program_ and its open record file. The file is
    // closed before the base fixture takes down its own state.
    form_.reset();
    program_.TrnFile.close();
    ShellTest::TearDown();
  }

  // `dates[i]` and `cents[i]` make record i + 1; the table and current period as given.
  void open(const std::vector<CivilDate>& dates, const std::vector<std::int64_t>& cents,
            std::initializer_list<int> breaks, int current) {
    shell::ShellGlobals& g = shell::shellGlobals();
    program_.TrnFile = RecordFile::open(g.DataPath + "KVGL.TRN", LedgerTrnRec::kLength,
                                        RecordFile::Mode::ReadWrite);
    for (std::size_t i = 0; i < dates.size(); ++i) {
      const LedgerTrnRec rec =
          test::entry("Entry " + std::to_string(i + 1), "", dates[i], "103", cents[i]);
      ASSERT_TRUE(program_.TrnFile.write(static_cast<std::int64_t>(i + 1), rec.encode()));
    }
    LedgerCfgRec cfg = LedgerCfgRec::defaults();
    int p = 1;
    // Slot 1 is the first period. The last break should equal the number of records, since the
    // transaction count below is derived from the breaks and not from the records written.
    for (int b : breaks) cfg.PeriodBreaks[p++] = static_cast<std::int16_t>(b);
    cfg.CurrentPeriod = static_cast<std::int16_t>(current);
    g.Config.raw() = cfg.encode();
    program_.TrnCount = trnCount(cfg.PeriodBreaks);
    form_ = std::make_unique<PChange>(program_, shell::mainWindow().WorkArea());
    form_->Show();
  }
  // Gives all records the same date and a zero amount, so no split can be out of balance. It
  // serves the tests in which only record numbers matter.
  void open(int records, std::initializer_list<int> breaks, int current) {
    open(std::vector<CivilDate>(static_cast<std::size_t>(records), CivilDate{2007, 1, 1}),
         std::vector<std::int64_t>(static_cast<std::size_t>(records), 0), breaks, current);
  }

  // The table as KVGL.CFG holds it after the screen's change.
  std::pair<std::vector<int>, int> saved() {
    RecordFile file = RecordFile::open(shell::shellGlobals().DataPath + "KVGL.CFG", LedgerCfgRec::kLength,
                                       RecordFile::Mode::ReadOnly);
    std::vector<std::uint8_t> bytes(LedgerCfgRec::kLength);
    // The whole configuration is a single record, number 1.
    EXPECT_TRUE(file.read(1, bytes));
    const LedgerCfgRec cfg = LedgerCfgRec::fromBytes(bytes);
    std::vector<int> out;
    // Stops at the first zero break, so unused slots do not appear in the result. The bound is
    // tested before the slot is read, which keeps a full table from being read past its end.
    for (int p = 1; p <= kLedgerMaxPeriods && cfg.PeriodBreaks[p] > 0; ++p) out.push_back(cfg.PeriodBreaks[p]);
    return {out, cfg.CurrentPeriod};
  }

  LedgerProgram program_;
  std::unique_ptr<PChange> form_;
};

using Table = std::pair<std::vector<int>, int>;

TEST_F(PChangeTest, OpensAtTheLastRecordWithItsPlaceInTheYear) {
  // Period 3 runs from record 21 to 30, so the last record is the tenth of ten in its period and
  // the thirtieth of the year.
  open(30, {10, 20, 30}, 3);
  EXPECT_EQ(form_->VScroll1.Max(), 30);
  EXPECT_EQ(form_->VScroll1.Value(), 30);
  EXPECT_EQ(form_->Period(), 3);
  EXPECT_EQ(form_->Row(71).Caption(), test::padded("Entry 30", 21));
  EXPECT_EQ(form_->Row(81).Caption(), "");
  EXPECT_EQ(form_->StatusLbl.Caption(),
            " Period: 3 of 3\n     Transaction 10 of 10\n\n  Year:\n     Transaction 30 of 30");
}

TEST_F(PChangeTest, EmptyYearAsksForTheReset) {
  open(0, {}, 1);
  EXPECT_EQ(form_->StatusLbl.Caption(), "Choose the AUTO RESET option first.");
  // Without records there is nothing to split or combine, and neither button may put a break into
  // the table.
  form_->CmdNewHere.SetValue(true);
  form_->CmdCombineNext.SetValue(true);
  EXPECT_EQ(program_.ledgerCfg().PeriodBreaks, PeriodBreaks{});
}

TEST_F(PChangeTest, CombineWithNextPeriodSavesTheTable) {
  open(30, {10, 20, 30}, 3);
  // Record 15 lies in 11..20, so the form moves to period 2. Combining it with period 3 drops the
  // break at 20 and leaves 10, 30.
  form_->VScroll1.SetValue(15);
  ASSERT_EQ(form_->Period(), 2);
  form_->CmdCombineNext.SetValue(true);
  EXPECT_EQ(saved(), (Table{{10, 30}, 2}));
  // Combining removes a break, not records, so the count stays.
  EXPECT_EQ(program_.TrnCount, 30);
}

TEST_F(PChangeTest, RefusalsNameTheReason) {
  open(30, {10, 20, 30}, 3);
  dialogs::RecordingResponder responder;
  // One answer for each of the three refusals, queued before the first button is pressed.
  responder.then(DialogAnswer::result(1)).then(DialogAnswer::result(1)).then(DialogAnswer::result(1));
  form_->CmdCombineNext.SetValue(true);  // at the last record: period 3 of 3
  form_->VScroll1.SetValue(5);
  form_->CmdCombinePrior.SetValue(true);
  // Record 11 directly follows the break at 10, so it already begins period 2.
  form_->VScroll1.SetValue(11);
  form_->CmdNewHere.SetValue(true);
  ASSERT_EQ(responder.shown().size(), 3u);
  EXPECT_EQ(responder.shown()[0].text, "This is the last period");
  EXPECT_EQ(responder.shown()[1].text, "This is the first period");
  EXPECT_EQ(responder.shown()[2].text, "This is already the start of a period");
  EXPECT_EQ(program_.ledgerCfg().PeriodBreaks[3], 30);
}

TEST_F(PChangeTest, NewPeriodHereAsksWhenOutOfBalance) {
  std::vector<std::int64_t> cents(20, 0);
  cents[16] = 2500;  // record 17 falls into the new period 15..20
  open(std::vector<CivilDate>(20, CivilDate{2007, 1, 1}), cents, {10, 20}, 2);
  // The split would put records 15..20 into a period of their own, whose sum is the 25.00 of
  // record 17.
  form_->VScroll1.SetValue(15);
  dialogs::RecordingResponder responder;
  // The first answer declines and the second goes ahead, so one setup shows both outcomes.
  responder.then(DialogAnswer::result(0)).then(DialogAnswer::result(1));
  form_->CmdNewHere.SetValue(true);
  // Declining leaves the third slot unused.
  EXPECT_EQ(program_.ledgerCfg().PeriodBreaks[3], 0);
  form_->CmdNewHere.SetValue(true);
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_TRUE(responder.shown()[0].text.startsWith("The new period would be out of balance by:\n"));
  EXPECT_TRUE(responder.shown()[0].text.endsWith("\n\nDo you want to continue?"));
  // The new break is 14, the record before the position, and the current period moves from 2 to 3.
  EXPECT_EQ(saved(), (Table{{10, 14, 20}, 3}));
}

TEST_F(PChangeTest, AutoResetRebuildsFromTheDates) {
  // January sums to zero, so the change to February sets a break at 2. February stands at 50 cents
  // when March begins, so no break is set there. The last period closes at record 4 even though 25
  // cents remain.
  open({{2007, 1, 5}, {2007, 1, 9}, {2007, 2, 1}, {2007, 3, 1}}, {100, -100, 50, -25}, {4}, 1);
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::result(1));
  form_->CmdAutoReset.SetValue(true);
  EXPECT_EQ(saved(), (Table{{2, 4}, 2}));
  EXPECT_EQ(form_->Period(), 2);
}

TEST_F(PChangeTest, RemoveAllLeavesOnePeriod) {
  open(30, {10, 20, 30}, 2);
  dialogs::RecordingResponder responder;
  // Again declined first and accepted second; the break at 20 has to survive the first press.
  responder.then(DialogAnswer::result(0)).then(DialogAnswer::result(1));
  form_->CmdRemoveAll.SetValue(true);
  EXPECT_EQ(program_.ledgerCfg().PeriodBreaks[2], 20);
  form_->CmdRemoveAll.SetValue(true);
  // The last break, 30, becomes the only one, so no record drops out of the year.
  EXPECT_EQ(saved(), (Table{{30}, 1}));
}

}  // namespace
}  // namespace brisko::ledger
