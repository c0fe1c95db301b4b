#include "shell/screen_scale.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <cmath>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/option_button.h"
#include "platform/testing/screen_check.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko;
using namespace brisko::shell;

// A work screen with no scaling code of its own: a button, and an option in a frame.
class WorkFrm : public forms::Form {
 public:
  explicit WorkFrm(QWidget* parent) : Form("WorkFrm", parent) {
    Move(0, 0, 7950, 5850);
    Fr.SetCaption("Print Options");
    Fr.Move(120, 120, 3000, 1200);
    Op.SetCaption("Print to Screen");
    Op.Move(120, 300, 2700, 300);
    CmdPrint.SetCaption("Start &Printing / Sending");
    CmdPrint.Move(3300, 120, 2940, 405);
  }
  forms::Frame Fr{this, "Fr"};
  forms::OptionButton Op{Fr.hWnd(), "Op"};
  forms::CommandButton CmdPrint{this, "CmdPrint"};
};

class ScreenScaleTest : public fixture::ShellTest {
 protected:
  void TearDown() override {
    mainWindow().showNormal();
    QApplication::processEvents();
    shellGlobals().ScaleBase = {};
    fixture::ShellTest::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
};

// Maximising scales every control, its place, size and font, once, and places the screen
// centred at the top; going back restores the design exactly. The screen does nothing for it.
TEST_F(ScreenScaleTest, WorkScreensGrowWithTheMaximisedWindowAndComeBackToTheirDesign) {
  OpenFrm& frm = mainWindow();
  frm.Show();
  frm.showNormal();
  settle();
  WorkFrm work(frm.WorkArea());
  ShowScreen(work);
  settle();
  const QRect button = work.CmdPrint.hWnd()->geometry();
  const double points = work.CmdPrint.FontSize();
  const QSize size = work.size();
  EXPECT_EQ(work.pos(), QPoint((frm.WorkArea()->width() - size.width()) / 2, 0)) << "centred at the top";

  frm.showMaximized();
  settle();
  if (frm.WindowState() != 2) GTEST_SKIP() << "this platform does not maximise windows";
  const float r = static_cast<float>(work.CmdPrint.hWnd()->width()) / static_cast<float>(button.width());
  ASSERT_GT(r, 1.05f);
  EXPECT_NEAR(work.CmdPrint.hWnd()->x(), button.x() * r, 1.0);
  EXPECT_NEAR(work.CmdPrint.hWnd()->height(), button.height() * r, 1.0);
  EXPECT_GT(work.CmdPrint.FontSize(), points * (r - 0.2));
  EXPECT_LE(work.CmdPrint.FontSize(), points * r);
  EXPECT_EQ(work.Op.FontSize(), work.CmdPrint.FontSize()) << "an option in a frame is scaled once, not twice";
  EXPECT_EQ(work.y(), 0);
  EXPECT_NEAR(work.x() * 2 + work.width(), frm.WorkArea()->width(), 1.0);
  EXPECT_TRUE(brisko::testing::ScreenFits(work));

  // Away and back while maximised: scaled as before, not again.
  const QRect scaled = work.CmdPrint.hWnd()->geometry();
  ShowScreen(backgroundScreen());
  ShowScreen(work);
  settle();
  EXPECT_EQ(work.CmdPrint.hWnd()->geometry(), scaled);

  frm.showNormal();
  settle();
  EXPECT_EQ(work.CmdPrint.hWnd()->geometry(), button);
  EXPECT_EQ(work.CmdPrint.FontSize(), points);
  EXPECT_EQ(work.size(), size);
}

}  // namespace
