/*
 * Checks the main window and the screens shown in it: switching screens, the busy state, the
 * status bar's folder list, the caption and the scaling of a maximised window. mainWindow(),
 * backgroundScreen() and shellGlobals() outlive a single test, so the tests that resize the window
 * also put it back and clear ScaleBase. Qt delivers a resize as an event, which is why
 * processEvents is called before new sizes are checked. The caption text and the splash colours
 * are tested without a window.
 */
#include "shell/screens.h"

#include <gtest/gtest.h>

#include "library/paths/data_path_history.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/splash_bands.h"
#include "shell/window_place.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko;
using namespace brisko::shell;

TEST(MainCaption, NameInBracketsOnlyWhenItHasText) {
  struct Case {
    const char* name;
    const char* caption;
  } cases[] = {
      {"", "Brisko General Ledger"},
      {"     ", "Brisko General Ledger"},
      {"  Acme Tools   ", "Brisko General Ledger [Acme Tools]"},
  };
  for (const auto& c : cases) EXPECT_EQ(mainCaptionFor("Brisko General Ledger", c.name), c.caption);
}

// Eight bands lead from one main colour to the next, in steps of 32 counted from 256 and held at
// 255. Band 9 is one step past yellow, so its red is 256 - 32 = 224; band 47 is seven steps past
// magenta, so its blue is 256 - 224 = 32.
TEST(SplashBands, RunRedYellowGreenCyanBlueMagentaBackTowardsRed) {
  const auto bands = splashBands();
  struct Case {
    int index;
    BandColor color;
  } cases[] = {{0, {255, 0, 0}},   {8, {255, 255, 0}},   {9, {224, 255, 0}},  {16, {0, 255, 0}},
               {24, {0, 255, 255}}, {32, {0, 0, 255}}, {40, {255, 0, 255}}, {47, {255, 0, 32}}};
  for (const auto& c : cases) EXPECT_EQ(bands[static_cast<std::size_t>(c.index)], c.color) << c.index;
}

class ScreensTest : public fixture::ShellTest {};

TEST_F(ScreensTest, ShowScreenReopensFilesAndTheBackgroundLeavesForAnotherScreen) {
  OpenFrm& frm = mainWindow();
  frm.Show();
  OpenScreen& background = backgroundScreen();
  ShowScreen(background);
  EXPECT_EQ(hooks_.reopens, 1);
  EXPECT_TRUE(background.Loaded());
  EXPECT_EQ(shellGlobals().ActiveScreen, kBackgroundScreenCode);
  EXPECT_EQ(shellGlobals().IsBusy, 0);

  forms::Form work("TrnFrm", frm.WorkArea());
  ShowScreen(work);
  EXPECT_EQ(hooks_.reopens, 2);
  // The background is unloaded, not just hidden, when another screen takes its place, and its code
  // is cleared from ActiveScreen.
  EXPECT_FALSE(background.Loaded());
  EXPECT_EQ(shellGlobals().ActiveScreen, "");
  EXPECT_EQ(frm.ActiveChild(), &work);
  EXPECT_TRUE(work.isVisible());
  EXPECT_EQ(shellGlobals().IsBusy, 0);
  ShowScreen(background);
  EXPECT_FALSE(work.isVisible());
}

TEST_F(ScreensTest, MaximisingRepaintsTheBackgroundForTheNewSize) {
  OpenFrm& frm = mainWindow();
  frm.Show();
  frm.showNormal();
  OpenScreen& background = backgroundScreen();
  ShowScreen(background);
  QApplication::processEvents();
  const int normalWidth = background.Width();
  frm.showMaximized();
  QApplication::processEvents();
  // State 2 is maximised; where the window system ignores the request there is no larger size to
  // compare.
  if (frm.WindowState() != 2) GTEST_SKIP() << "this platform does not maximise windows";
  EXPECT_GT(background.Width(), normalWidth);
  EXPECT_EQ(background.Width(), frm.ClientWidth());
  EXPECT_EQ(background.Image1.Width(), background.Width());
  frm.showNormal();
  QApplication::processEvents();
  // Clears the scaling base so that no ratio from the maximised window reaches a later test.
  shellGlobals().ScaleBase = {};
}

TEST_F(ScreensTest, BusyStateDisablesTheFileMenuAndStatusBar) {
  OpenFrm& frm = mainWindow();
  // The main window is shared, so the menu may be there already; it is added only when it is not
  // found.
  forms::MenuItem* file = frm.FindMenu("File");
  if (!file) file = &frm.AddMenu("File", "&File");
  BusyOn();
  // The flag holds -1 for true and 0 for false.
  EXPECT_EQ(shellGlobals().IsBusy, -1);
  EXPECT_FALSE(file->Enabled());
  EXPECT_FALSE(frm.MainPic.Enabled());
  BusyOff();
  EXPECT_EQ(shellGlobals().IsBusy, 0);
  EXPECT_TRUE(file->Enabled());
  EXPECT_TRUE(frm.MainPic.Enabled());
}

// Folder names keep their letter case: on this system /clients/Beta/ and /clients/beta/ are
// two folders.
TEST_F(ScreensTest, StatusBarListsTheFolderThenRecentFoldersUpToTheFirstEmpty) {
  const std::string programs = (root_ / "programs").string() + "/";
  UPDATEDPATH(programs, "/clients/beta/");
  UPDATEDPATH(programs, "/clients/Alpha/");
  shellGlobals().DataPath = "/clients/Gamma/";
  LayoutStatusBar();
  OpenFrm& frm = mainWindow();
  ASSERT_EQ(frm.PLst.ListCount(), 3);
  EXPECT_EQ(frm.PLst.List(0), "/clients/Gamma/");
  EXPECT_EQ(frm.PLst.List(1), "/clients/Alpha/");
  EXPECT_EQ(frm.PLst.List(2), "/clients/beta/");
  EXPECT_EQ(frm.PLst.ListIndex(), 0);
  // The folder in use went to the head of the recent list, as it was given.
  EXPECT_EQ(GETDPATH(programs, 0), "/clients/Gamma/");
  // The first folder recorded has moved down one place for each later one: from 0 to 1 with Alpha,
  // then to 2 with Gamma.
  EXPECT_EQ(GETDPATH(programs, 2), "/clients/beta/");
}

TEST_F(ScreensTest, MainCaptionAndReadingLabel) {
  SetMainCaption("Acme Tools");
  EXPECT_EQ(mainWindow().Caption(), "Brisko General Ledger [Acme Tools]");
  ShowReadingLabel(true);
  // isVisibleTo tells whether the label would show if the main window were shown, so the check
  // holds even while the window itself is hidden.
  EXPECT_TRUE(mainWindow().LbMsg(3).hWnd()->isVisibleTo(&mainWindow()));
  ShowReadingLabel(false);
  EXPECT_FALSE(mainWindow().LbMsg(3).hWnd()->isVisibleTo(&mainWindow()));
}

TEST_F(ScreensTest, ScaleRatioEnlargesTheDesignSizeOnlyWhenMaximised) {
  OpenFrm& frm = mainWindow();
  frm.showNormal();
  QApplication::processEvents();
  ShellGlobals& g = shellGlobals();
  const std::int16_t designWidth = g.DesignScaleWidth, designHeight = g.DesignScaleHeight;
  // Taking the present client size as the design size makes the ratio exactly 1 for the first half
  // of the test.
  g.DesignScaleWidth = static_cast<std::int16_t>(frm.ClientWidth());
  g.DesignScaleHeight = static_cast<std::int16_t>(frm.ClientHeight());
  g.ScaleBase = {};
  int state = 0;
  EXPECT_FLOAT_EQ(GetScaleRatio(state), 1.0f);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(g.ScaleBase.ratio, 0.0f);  // a ratio of 1 is worked out anew next time

  const int baseWidth = g.DesignScaleWidth;
  const int left = frm.Left(), top = frm.Top(), width = frm.Width(), height = frm.Height();
  // A client area twice the design size, as a maximised window on a large screen.
  frm.showMaximized();
  frm.Move(0, 0, frm.Width() + baseWidth, frm.Height() + g.DesignScaleHeight);
  QApplication::processEvents();
  if (frm.WindowState() != 2) GTEST_SKIP() << "this platform does not maximise windows";
  // Worked out before GetScaleRatio runs, because that call replaces DesignScaleWidth with the
  // scaled width; baseWidth keeps the unscaled one for the last check.
  const float expected = scaleRatioOf(frm.ClientWidth(), frm.ClientHeight(), baseWidth, g.DesignScaleHeight);
  state = 0;
  EXPECT_FLOAT_EQ(GetScaleRatio(state), expected);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(g.DesignScaleWidth, scaledSize(baseWidth, expected));
  frm.showNormal();
  // The window and design sizes the tests after this one start from.
  frm.Move(left, top, width, height);
  QApplication::processEvents();
  g.DesignScaleWidth = designWidth;
  g.DesignScaleHeight = designHeight;
  g.ScaleBase = {};
}

}  // namespace
