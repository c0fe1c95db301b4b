// The screen check over every screen KVGL shows: each caption and label fits its control, no
// control hides behind another. The message boxes on the way are checked as they are answered.
#include <gtest/gtest.h>

#include <string>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"

namespace brisko::ledger {
namespace {

// Every screen KVGL shows, in every state that shows other controls.
std::string everyScreen() {
  return
      "check OpenFrm\n"
      "menu \"File/Where am I?\"\nanswer enter\n"
      // the entry screen browsing, then entering with the account pick list open
      "menu Transactions\ncheck TrnFrm\n"
      "click CmdAdd on TrnFrm\ntype Rent{Enter}{Enter}{Enter} into Text(1) on TrnFrm\ncheck TrnFrm\n"
      "type R into Text(4) on TrnFrm\ncheck TrnFrm\n"
      "click CmdTotal on TrnFrm\ninput 110\nanswer enter\n"
      // the report screen as it opens, and with the account list and the sort choice shown
      "menu Reports\ncheck ReportFrm\n"
      "click Check1(6) on ReportFrm\ncheck ReportFrm\n"
      "click Check1(5) on ReportFrm\nclick PrintType(1) on ReportFrm\nclick CmdPrint on ReportFrm\n"
      "check ReportViewer\ntype {Esc} into ReportLst on ReportViewer\n"
      "menu \"File/Change Period Breaks\"\ncheck PChange\n"
      "menu \"File/Save and Exit\"\n";
}

TEST(KvglScreens, EveryScreenShowsAllItsTexts) {
  testing::ProgramRun kvgl("KVGL");
  e2e::writeLedger(kvgl.data(), fixture::chart(), fixture::entries(), fixture::breaks(), 2);
  ASSERT_EQ(kvgl.run(everyScreen(), "screens"), 0) << kvgl.logText("screens");
}

// The same on a 1920 x 1080 screen with the main window kept maximised: the screens are
// scaled with their fonts, and still every text fits.
TEST(KvglScreens, EveryScreenShowsAllItsTextsScaledInAMaximisedWindow) {
  testing::ProgramRun kvgl("KVGL");
  e2e::writeLedger(kvgl.data(), fixture::chart(), fixture::entries(), fixture::breaks(), 2);
  LedgerCfgRec cfg = e2e::readCfg(kvgl.data());
  cfg.WindowTop = -1;
  e2e::writeCfg(kvgl.data(), cfg);
  const std::string screens = (kvgl.root() / "screens.json").string();
  testing::writeFile(screens,
                     R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  kvgl.setEnv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
  ASSERT_EQ(kvgl.run(everyScreen(), "scaled"), 0) << kvgl.logText("scaled");
}

}  // namespace
}  // namespace brisko::ledger
