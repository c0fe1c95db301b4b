// The report screen's run as the user sees it: the progress bar and "Abort Printing" show only
// while a run goes, and the bar fills with blocks.
#include "ledger/reports/report_frm.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <memory>

#include "ledger/ledger_program.h"
#include "ledger/reports/ledger_reports.h"
#include "ledger/reports/tests/report_fixture.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/dialog_responder.h"
#include "runtime/bytes.h"
#include "shell/report_output.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::ledger {
namespace {

// Answers the message the run shows midway (an entry's account is missing from the chart),
// noting what the screen shows at that moment.
class MidRunLook : public dialogs::DialogResponder {
 public:
  // Keeps a reference to the screen, so the screen must outlive this object.
  explicit MidRunLook(ReportFrm& frm) : frm_(frm) {}
  // Runs while CmdPrint_Click is still under way, which is the one moment the run can be looked at
  // from outside. The findings are stored and checked after the run has returned.
  dialogs::DialogResult answer(const dialogs::DialogRequest&) override {
    // isVisibleTo asks whether the control would show if the screen did, so the result does not
    // depend on the main window being on display.
    abortShown = frm_.CmdAbort.hWnd()->isVisibleTo(&frm_);
    barShown = frm_.ProgTxt.hWnd()->isVisibleTo(&frm_);
    blocks = shell::ProgressBlocksShown(frm_.ProgTxt);
    barText = frm_.ProgTxt.Text();
    return {1, {}};
  }
  bool abortShown = false, barShown = false;
  int blocks = 0;
  // Starts as something other than the empty text the test expects, so a run that never asks a
  // question cannot pass by accident.
  std::string barText = "unset";

 private:
  ReportFrm& frm_;
};

// Puts the fixture's ledger into a real transaction file and chart, then opens the report screen
// on them with printing diverted from the system printer.
class ReportScreenTest : public shell::fixture::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ShellGlobals& g = shell::shellGlobals();
    g.Hooks = &program_;
    g.TwipsPerCol = g.Params->twipsPerCol;
    g.AmountFmt = g.Params->amountFormat;
    LedgerCfgRec cfg = LedgerCfgRec::defaults();
    cfg.PeriodBreaks = fixture::breaks();
    cfg.CurrentPeriod = 2;
    cfg.ReportPrinter = "DEFAULT PRINTER";
    g.Config.raw() = cfg.encode();
    std::vector<LedgerTrnRec> entries = fixture::entries();
    // Index 8 is record 9, the owner deposit in period 2. That is the current period, so the run
    // meets the missing account after it has already gone through earlier records.
    entries[8].Account = "777 ";  // not in the chart: the run warns midway
    program_.TrnFile = RecordFile::open(g.DataPath + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Record numbers start at 1, hence i + 1.
      ASSERT_TRUE(program_.TrnFile.write(static_cast<std::int64_t>(i + 1), entries[i].encode()));
    }
    // Must equal the number of entries written above.
    program_.TrnCount = 10;
    for (const LedgerCoaRec& a : fixture::chart()) program_.chart.ChartAccounts.push_back(a);
    program_.chart.ChartCount = static_cast<std::int16_t>(fixture::chart().size());
    // The recording backend takes the output and the callback discards it, so no printer is
    // needed. The print state is shared by the whole process, which is why TearDown puts the
    // system backend back.
    prn::printState().backend = prn::recordingBackend([](const std::string&) {});
    frm_ = std::make_unique<ReportFrm>(program_, shell::mainWindow().WorkArea());
    frm_->Show();
  }
  void TearDown() override {
    // The screen was built on program_, so it goes before the file is closed and the device
    // released.
    frm_.reset();
    program_.TrnFile.close();
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    ShellTest::TearDown();
  }

  LedgerProgram program_;
  std::unique_ptr<ReportFrm> frm_;
};

TEST_F(ReportScreenTest, ProgressBlocksAndAbortShowOnlyDuringARun) {
  EXPECT_FALSE(frm_->CmdAbort.hWnd()->isVisibleTo(frm_.get()));
  EXPECT_FALSE(frm_->ProgTxt.hWnd()->isVisibleTo(frm_.get()));

  frm_->Check1(kGeneralLedger).SetValue(1);
  MidRunLook look(*frm_);
  // Declared after look, so it is destroyed first and the responder is withdrawn while look still
  // exists.
  dialogs::ScopedDialogResponder scope(&look);
  frm_->CmdPrint_Click();
  EXPECT_TRUE(look.abortShown);
  EXPECT_TRUE(look.barShown);
  EXPECT_GT(look.blocks, 0);
  EXPECT_LE(look.blocks, frm_->ProgTxt.MaxLength());
  EXPECT_EQ(look.barText, "");  // blocks, not letters of a symbol font

  EXPECT_FALSE(frm_->CmdAbort.hWnd()->isVisibleTo(frm_.get()));
  EXPECT_FALSE(frm_->ProgTxt.hWnd()->isVisibleTo(frm_.get()));
}

// With 26 places on a bar 260 pixels wide, a block takes about 10 pixels. Thirteen blocks
// therefore end near x = 130: the pixel at 40 is filled and the one at 220 is not until all 26 are
// drawn.
TEST(ProgressBlocks, FillTheBarFromTheLeft) {
  QWidget window;
  forms::TextBox bar(&window, "ProgTxt");
  bar.SetMaxLength(26);
  bar.hWnd()->resize(260, 20);
  window.show();
  shell::DrawProgressBlocks(bar, 13);
  EXPECT_EQ(shell::ProgressBlocksShown(bar), 13);
  const QImage shot = bar.hWnd()->grab().toImage();
  // The expected colour is read from the bar's own palette, so the test holds under any desktop
  // theme.
  const QColor fill = bar.hWnd()->palette().color(QPalette::Highlight);
  EXPECT_EQ(shot.pixelColor(40, 10), fill);
  EXPECT_NE(shot.pixelColor(220, 10), fill);
  shell::DrawProgressBlocks(bar, 26);
  EXPECT_EQ(bar.hWnd()->grab().toImage().pixelColor(220, 10), fill);
}

}  // namespace
}  // namespace brisko::ledger
