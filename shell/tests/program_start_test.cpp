/*
 * Checks the two ends of a program run: choosing the data folder from the command line, and
 * leaving the main window. Leaving saves through the fixture's hooks, reports a failed save in a
 * dialog and records the window's place in the configuration. The hooks' result and the dialog's
 * answer have to be set before leaveMainWindow is called.
 */
#include "shell/program_start.h"

#include <gtest/gtest.h>

#include "platform/dialogs/recording_responder.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::shell;

class ProgramStartTest : public fixture::ShellTest {};

TEST_F(ProgramStartTest, DataFolderIsTheCommandLinesWhenItCanBeListed) {
  const std::string current = root_.string();
  // Each result ends in exactly one slash, even where the command line has its own slash or
  // trailing blanks. A folder that does not exist gives the current one.
  struct Case {
    std::string commandLine;
    std::string folder;
  } cases[] = {
      {"", current + "/"},
      {"   ", current + "/"},
      {(root_ / "data").string(), (root_ / "data").string() + "/"},
      {(root_ / "data").string() + "/  ", (root_ / "data").string() + "/"},
      {(root_ / "missing").string(), current + "/"},
      {"data", current + "/data/"},  // relative to the current folder
  };
  std::error_code ec;
  // The current folder belongs to the whole process. It is changed so that the relative "data" can
  // be found, and put back for the tests that follow.
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  for (const auto& c : cases) EXPECT_EQ(dataFolderFromCommandLine(c.commandLine, current), c.folder) << c.commandLine;
  fs::current_path(before, ec);
}

TEST_F(ProgramStartTest, ExitSavesAndShowsAFailedSave) {
  OpenFrm& frm = mainWindow();
  frm.showNormal();
  // The failure is prepared here; the dialog shows it as "Error 70" followed by this text.
  hooks_.saveResult = FileError{FileErrc::InUse, "Permission denied"};
  dialogs::RecordingResponder responder;
  responder.then(dialogs::DialogAnswer::button("Exit"));
  leaveMainWindow();
  // Choosing Exit accepts the failed save: it was tried once and not again.
  EXPECT_EQ(hooks_.saves, 1);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].buttonSet, 9);
  EXPECT_TRUE(responder.shown()[0].text.startsWith("Error 70\nPermission denied")) << responder.shown()[0].text.toStdString();
  EXPECT_TRUE(responder.problems().isEmpty());
  // No busy cursor may be left behind, even though the save failed.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgramStartTest, ExitKeepsTheWindowPlace) {
  OpenFrm& frm = mainWindow();
  frm.showNormal();
  // 123 stands for a place saved while the window was normal. Leaving with the window maximised
  // must keep it and mark the state by -1 in WindowTop.
  shellGlobals().Config.setInteger(CfgInt::WindowLeft, 123);
  frm.showMaximized();
  QApplication::processEvents();
  // State 2 is maximised. Without it the checks below would test the normal case, so the test is
  // skipped.
  if (frm.WindowState() != 2) GTEST_SKIP() << "this platform does not maximise windows";
  leaveMainWindow();
  EXPECT_EQ(shellGlobals().Config.integer(CfgInt::WindowLeft), 123);
  EXPECT_EQ(shellGlobals().Config.integer(CfgInt::WindowTop), -1);
  frm.showNormal();
  QApplication::processEvents();  // the window is normal again before the next test starts
}

}  // namespace
