/*
 * Tries the layout checker on a screen where everything fits, then on the same screen with one
 * fault put in at a time. ScreenFits gives a result to assert on, while screenFitProblems lists
 * messages that name the form, the control and what is wrong. The faults work only because the
 * basic layout passes, so a change to CheckFrm's sizes must keep the first test passing and each
 * fault still a fault.
 */
#include "platform/testing/screen_fit.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"
#include "platform/testing/screen_check.h"

namespace brisko::forms {
namespace {

// A small screen laid out with room for every text.
class CheckFrm : public Form {
 public:
  CheckFrm() : Form("CheckFrm") {
    Move(0, 0, 6000, 4000);
    Fr.SetCaption("Print Options");
    Fr.Move(120, 120, 3000, 1200);
    Op.SetCaption("Print to Screen");
    // Op is a child of the frame, so this counts from the frame's corner: 120 + 2700 = 2820 fits
    // in the width of 3000. The fault that sets Left to 2000 ends at 4700 and runs out of it.
    Op.Move(120, 300, 2700, 300);
    NameLbl.SetCaption("Report Date:");
    NameLbl.Move(3300, 120, 1600, 300);
    NoteLbl.SetWordWrap(true);
    NoteLbl.SetCaption("Some information may have been left off the end of the report.");
    NoteLbl.Move(3300, 480, 2500, 1000);
    DateTxt.Move(3300, 1560, 1600, 315);
    SortChk.SetCaption("Sort Transactions");
    SortChk.Move(120, 1440, 2700, 300);
    // The & marks the access key and is not drawn, so the checker's message is expected to say
    // "Select All".
    CmdAll.SetCaption("Select &All");
    // The check box above ends at 1440 + 300 = 1740, clear of this top. The fault that moves the
    // button up to 1500 covers the check box's lower part.
    CmdAll.Move(120, 1860, 1440, 405);
  }
  Frame Fr{this, "Fr"};
  OptionButton Op{Fr.hWnd(), "Op"};
  Label NameLbl{this, "NameLbl"};
  Label NoteLbl{this, "NoteLbl"};
  TextBox DateTxt{this, "DateTxt"};
  CheckBox SortChk{this, "SortChk"};
  CommandButton CmdAll{this, "CmdAll"};
};

TEST(ScreenFit, AScreenWithRoomForEveryTextPasses) {
  CheckFrm frm;
  EXPECT_TRUE(testing::ScreenFits(frm));
}

// Each fault a bookkeeper has met, made on the screen above, is named with its control.
TEST(ScreenFit, NamesEachTextItsControlCuts) {
  struct Case {
    const char* fault;
    std::function<void(CheckFrm&)> make;
    const char* named;
  } cases[] = {
      {"label too narrow", [](CheckFrm& f) { f.NameLbl.SetWidth(500); }, "CheckFrm/NameLbl: label \"Report Date:\""},
      {"label too low", [](CheckFrm& f) { f.NameLbl.SetHeight(90); }, "CheckFrm/NameLbl: label"},
      {"wrapped label with lines below its foot", [](CheckFrm& f) { f.NoteLbl.SetHeight(300); },
       "CheckFrm/NoteLbl: label"},
      {"word wider than a wrapped label", [](CheckFrm& f) { f.NoteLbl.SetCaption("Unreconciledaccountsreceivableadjustments"); },
       "CheckFrm/NoteLbl: label"},
      {"button caption", [](CheckFrm& f) { f.CmdAll.SetWidth(450); }, "CheckFrm/CmdAll: caption \"Select All\""},
      {"check box caption", [](CheckFrm& f) { f.SortChk.SetWidth(900); }, "CheckFrm/SortChk: caption"},
      {"option caption in a frame", [](CheckFrm& f) { f.Op.SetWidth(900); }, "CheckFrm/Op: caption"},
      {"frame title", [](CheckFrm& f) { f.Fr.SetWidth(700); }, "CheckFrm/Fr: title \"Print Options\""},
      {"text box lower than its font", [](CheckFrm& f) { f.DateTxt.SetHeight(150); }, "CheckFrm/DateTxt: text box"},
      {"option running out of its frame", [](CheckFrm& f) { f.Op.SetLeft(2000); }, "CheckFrm/Op: reaches past"},
      {"check box behind a button", [](CheckFrm& f) { f.CmdAll.SetTop(1500); }, "CheckFrm/SortChk: hidden in part behind CmdAll"},
      {"label text under a button", [](CheckFrm& f) { f.CmdAll.Move(3300, 500, 1000, 400); }, "CheckFrm/NoteLbl: hidden in part behind CmdAll"},
  };
  for (const Case& c : cases) {
    // A new form for each case keeps the faults from adding up.
    CheckFrm frm;
    c.make(frm);
    const QStringList problems = testing::screenFitProblems(frm);
    // The message must contain the named text, and exactly one may do so. Messages about other
    // controls do not fail the case, but are printed with the rest if it fails.
    EXPECT_EQ(problems.filter(QString::fromUtf8(c.named)).size(), 1) << c.fault << ": " << problems.join("\n").toStdString();
  }
}

TEST(ScreenFit, ControlsOutOfSightOrHiddenAreLeftAlone) {
  CheckFrm frm;
  frm.CmdAll.SetLeft(-5000);  // parked out of sight, as sentinel boxes are
  // Far too narrow for the caption, as even 900 is reported in the cases above; only being hidden
  // keeps the check box out of the problems.
  frm.SortChk.SetWidth(300);
  frm.SortChk.SetVisible(false);
  // A button over the empty foot of a label hides none of its text.
  frm.CmdAll.Move(3300, 1200, 1440, 280);
  EXPECT_TRUE(testing::ScreenFits(frm));
}

}  // namespace
}  // namespace brisko::forms
