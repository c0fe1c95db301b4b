/*
 * Drives the controls as a program and its user would, and checks what they report and which
 * events they raise. Setters play the program's code, while QTest's keys and clicks on hWnd() play
 * the user. Where order matters, handlers append to a log that is compared whole, so a missing,
 * extra or misplaced event fails the test. Tests that walk or watch the focus first wait for the
 * form's window to become active.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <string>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/colors.h"
#include "platform/forms/control_array.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"
#include "platform/forms/twips.h"

namespace brisko::forms {
namespace {

// Records the form events in order; QueryUnload refuses while `keep` is set.
class LifeFrm : public Form {
 public:
  LifeFrm() : Form("LifeFrm") {}
  std::vector<std::string> log;
  bool keep = false;

 protected:
  void Form_Load() override { log.push_back("Load"); }
  void Form_Activate() override { log.push_back("Activate"); }
  void Form_Deactivate() override { log.push_back("Deactivate"); }
  void Form_QueryUnload(int& cancel, int mode) override {
    log.push_back("QueryUnload " + std::to_string(mode));
    // A nonzero cancel makes Unload() return false, and Form_Unload does not run.
    if (keep) cancel = 1;
  }
  void Form_Unload(int&) override { log.push_back("Unload"); }
};

class Controls : public ::testing::Test {
 protected:
};

TEST_F(Controls, FormLifecycle) {
  QWidget main;
  LifeFrm frm;
  frm.setParent(&main);
  frm.Show();
  // The form is already loaded and active, so the second Show adds nothing to the log.
  frm.Show();
  frm.keep = true;
  EXPECT_FALSE(frm.Unload());
  frm.keep = false;
  EXPECT_TRUE(frm.Unload());
  // An unloaded form can be shown again; Load and Activate then run anew.
  frm.Show();
  // The first "QueryUnload 1" is the refused attempt, with no Unload after it. Deactivate comes
  // after Unload, not before.
  EXPECT_EQ(frm.log, (std::vector<std::string>{"Load", "Activate", "QueryUnload 1",
                                               "QueryUnload 1", "Unload", "Deactivate", "Load",
                                               "Activate"}));
  EXPECT_EQ(frm.objectName(), "LifeFrm");
}

TEST_F(Controls, ModalShowWaitsUntilTheScreenIsHidden) {
  LifeFrm dlg;
  // Queued before the modal Show, because that call returns only once the form is gone. The timer
  // fires inside Show's own wait, when the form is already visible, hence "shown 1".
  QTimer::singleShot(0, [&] {
    dlg.log.push_back("shown " + std::to_string(dlg.isVisible()));
    dlg.Unload();
  });
  dlg.Show(Form::vbModal);
  dlg.log.push_back("returned");
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"Load", "Activate", "shown 1", "QueryUnload 1",
                                               "Unload", "Deactivate", "returned"}));
}

TEST_F(Controls, TabIndexOrdersTheFocusAndRenumbers) {
  Form frm("InputFrm");
  TextBox InputTxt(&frm, "InputTxt");
  CommandButton CmdOk(&frm, "CmdOk");
  CommandButton CmdCancel(&frm, "CmdCancel");
  EXPECT_EQ(InputTxt.TabIndex(), 0);
  EXPECT_EQ(CmdCancel.TabIndex(), 2);

  // Moving the last control to the front pushes the others back by one: InputTxt goes from 0 to 1
  // and CmdOk from 1 to 2.
  CmdCancel.SetTabIndex(0);
  EXPECT_EQ(CmdCancel.TabIndex(), 0);
  EXPECT_EQ(InputTxt.TabIndex(), 1);
  EXPECT_EQ(CmdOk.TabIndex(), 2);

  frm.Show();
  frm.activateWindow();
  // The focus checks below mean nothing in an inactive window, so the test stops here if it does
  // not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  CmdCancel.SetFocus();
  QTest::keyClick(CmdCancel.hWnd(), Qt::Key_Tab);
  EXPECT_EQ(frm.ActiveControl(), &InputTxt);
  QTest::keyClick(InputTxt.hWnd(), Qt::Key_Tab);
  EXPECT_EQ(frm.ActiveControl(), &CmdOk);
}

TEST_F(Controls, ValuesRaiseClick) {
  Form frm("CfgFrm");
  Frame F1(&frm, "F1");
  OptionButton Op0(F1.hWnd(), "Op", 0);
  OptionButton Op1(F1.hWnd(), "Op", 1);
  CheckBox AutoChk(&frm, "AutoChk");
  std::vector<std::string> log;
  Op0.Click = [&] { log.push_back("Op(0)"); };
  Op1.Click = [&] { log.push_back("Op(1)"); };
  AutoChk.Click = [&] { log.push_back("AutoChk"); };

  Op0.SetValue(true);
  // Selecting Op1 also clears Op0, but only an option turning on raises Click, so the log gains
  // one entry, not two.
  Op1.SetValue(true);
  AutoChk.SetValue(CheckBox::vbChecked);
  AutoChk.SetValue(CheckBox::vbChecked);  // no change, no Click
  EXPECT_EQ(log, (std::vector<std::string>{"Op(0)", "Op(1)", "AutoChk"}));
  EXPECT_FALSE(Op0.Value()) << "options of one frame exclude each other";
  EXPECT_EQ(AutoChk.Value(), CheckBox::vbChecked);
}

// The report screens' date choice stands on the screen and the output choice in a frame: two
// groups, each keeping its own selected option.
TEST_F(Controls, OptionsInDifferentContainersAreDifferentGroups) {
  Form frm("ReportFrm");
  Frame Fr(&frm, "Fr", 2);
  OptionButton RD0(&frm, "RD", 0);
  OptionButton RD1(&frm, "RD", 1);
  OptionButton PrintType0(Fr.hWnd(), "PrintType", 0);
  OptionButton PrintType1(Fr.hWnd(), "PrintType", 1);
  RD1.SetValue(true);
  PrintType0.SetValue(true);
  frm.show();
  // If the frame's options shared a group with these, this click would clear PrintType0.
  QTest::mouseClick(RD0.hWnd(), Qt::LeftButton);
  EXPECT_TRUE(RD0.Value());
  EXPECT_FALSE(RD1.Value());
  EXPECT_TRUE(PrintType0.Value()) << "a click in the other group leaves this one alone";
  QTest::mouseClick(PrintType1.hWnd(), Qt::LeftButton);
  EXPECT_TRUE(PrintType1.Value());
  EXPECT_FALSE(PrintType0.Value());
  EXPECT_TRUE(RD0.Value());
}

TEST_F(Controls, TextSelectionAndWindows1252) {
  Form frm("EmpFrm");
  TextBox NameTxt(&frm, "NameTxt");
  // A hex escape takes in every hex digit that follows it, so the text after one must not begin
  // with 0-9 or A-F; here a space and the closing quote end them.
  NameTxt.SetText("Caf\xE9 Ren\x80");  // é and the euro sign as the files hold them
  EXPECT_EQ(NameTxt.Text(), "Caf\xE9 Ren\x80");
  // Positions count characters: C is 0, the accented letter 3, the space 4, so R is 5. Counting
  // UTF-8 bytes would put it at 6.
  NameTxt.SetSelStart(5);
  NameTxt.SetSelLength(3);
  EXPECT_EQ(NameTxt.SelText(), "Ren");
  NameTxt.SetSelText("Pay");
  EXPECT_EQ(NameTxt.Text(), "Caf\xE9 Pay\x80");
  // The caret ends up behind the inserted text, 5 + 3 = 8, with nothing selected.
  EXPECT_EQ(NameTxt.SelStart(), 8);
  EXPECT_EQ(NameTxt.SelLength(), 0);

  NameTxt.SetMaxLength(4);
  // Emptied first, so that the limit of four is met by typing alone: of six keys the last two are
  // dropped.
  NameTxt.SetText("");
  QTest::keyClicks(NameTxt.hWnd(), "123456");
  EXPECT_EQ(NameTxt.Text(), "1234");
}

// A box whose GotFocus selects (the whole text, a date's day part) keeps that selection when a
// click gives it the focus, as it does for Tab; a click in a box that has the focus places the
// caret as usual.
TEST_F(Controls, AClickThatGivesTheFocusKeepsWhatGotFocusSelected) {
  Form frm("EmpFrm");
  TextBox NameTxt(&frm, "NameTxt");
  TextBox DateTxt(&frm, "DateTxt");
  NameTxt.Move(0, 0, 1500, 300);
  DateTxt.Move(0, 400, 1500, 300);
  DateTxt.SetText("12/10/25");
  // Selects the "10" of 12/10/25, characters 3 and 4.
  DateTxt.GotFocus = [&] {
    DateTxt.SetSelStart(3);
    DateTxt.SetSelLength(2);
  };
  frm.Show();
  frm.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  // The focus must start elsewhere, or DateTxt would not gain it below and GotFocus would not run.
  NameTxt.SetFocus();
  // As the application does for a real press: the focus first, then the press itself.
  DateTxt.hWnd()->setFocus(Qt::MouseFocusReason);
  // The point lies at the left edge, far from the selected day, so a press that placed the caret
  // would show in SelStart.
  QTest::mouseClick(DateTxt.hWnd(), Qt::LeftButton, {}, QPoint(2, 5));
  EXPECT_EQ(DateTxt.SelStart(), 3);
  EXPECT_EQ(DateTxt.SelLength(), 2);
  // Typing replaces the kept selection, which shows that it is the widget's real one and not just
  // a reported position.
  QTest::keyClicks(DateTxt.hWnd(), "05");
  EXPECT_EQ(DateTxt.Text(), "12/05/25");

  // The box already has the focus, so GotFocus does not select again.
  QTest::mouseClick(DateTxt.hWnd(), Qt::LeftButton, {}, QPoint(2, 5));
  EXPECT_EQ(DateTxt.SelLength(), 0) << "a click inside the focused box moves the caret";
}

TEST_F(Controls, SeveralLinesEndInCarriageReturnLineFeed) {
  Form frm("MailFrm");
  // The last argument asks for a box of several lines, whose widget is the QPlainTextEdit that the
  // cast below relies on.
  TextBox BodyTxt(&frm, "BodyTxt", -1, true);
  BodyTxt.SetText("Dear client,\r\nYour statement");
  EXPECT_EQ(static_cast<QPlainTextEdit*>(BodyTxt.hWnd())->toPlainText(), "Dear client,\nYour statement");
  EXPECT_EQ(BodyTxt.Text(), "Dear client,\r\nYour statement");
  // "Dear client," fills 0 to 11, the carriage return is 12 and the line feed 13, so "Your" starts
  // at 14. In Qt's own text, with one character per line end, it starts at 13.
  BodyTxt.SetSelStart(14);
  BodyTxt.SetSelLength(4);
  EXPECT_EQ(BodyTxt.SelText(), "Your") << "a line end counts two characters";
  EXPECT_EQ(BodyTxt.SelStart(), 14);
}

TEST_F(Controls, ColoursAreRedInTheLowByte) {
  EXPECT_EQ(qtColor(0x0000FF), QColor(255, 0, 0));
  // From the low byte up: red 00, green FF, blue FF.
  EXPECT_EQ(qtColor(0xFFFF00), QColor(0, 255, 255));  // light cyan
  EXPECT_EQ(windowsColor(QColor(0, 0, 255)), 0xFF0000u);
  Form frm("TrnFrm");
  TextBox AmountTxt(&frm, "AmountTxt");
  AmountTxt.SetBackColor(rgb(0, 255, 255));
  EXPECT_EQ(AmountTxt.BackColor(), 0xFFFF00u);
  // Base is the palette role Qt paints behind the text of an entry box.
  EXPECT_EQ(AmountTxt.hWnd()->palette().color(QPalette::Base), QColor(0, 255, 255));
}

TEST_F(Controls, LabelsHideAccessKeyMarks) {
  Form frm("OpenFrm");
  Label LbMsg(&frm, "LbMsg");
  // A single & marks the access key and is not shown, while a doubled one shows as one &.
  LbMsg.SetCaption("&Save && Exit");
  EXPECT_EQ(LbMsg.Caption(), "&Save && Exit");
  EXPECT_EQ(static_cast<QLabel*>(LbMsg.hWnd())->text(), "Save & Exit");
  // Turning the marks off redraws the caption already set, this time as it stands.
  LbMsg.SetUseMnemonic(false);
  EXPECT_EQ(static_cast<QLabel*>(LbMsg.hWnd())->text(), "&Save && Exit");
}

// A press over a label raises MouseDown with its button, the shift keys and the place in
// twips, through the array with the element's index; only a left release adds a Click.
TEST_F(Controls, LabelsRaiseMouseDownWithTheButton) {
  Form frm("InvFrm");
  ControlArray<Label> Row(&frm, "Row");
  Row.Load(17).Move(600, 300, 1500, 300);
  std::vector<std::string> log;
  Row.MouseDown = [&](int index, int button, int shift, int x, int y) {
    log.push_back("MouseDown(" + std::to_string(index) + ") " + std::to_string(button) + " " + std::to_string(shift));
    // At 96 dpi a pixel is 15 twips, so 30 allows two pixels of rounding between twips and pixels.
    EXPECT_NEAR(x, 450, 30);
    EXPECT_NEAR(y, 150, 30);
  };
  Row.Click = [&](int index) { log.push_back("Click(" + std::to_string(index) + ")"); };
  frm.show();
  // QTest takes pixels, so the place is converted with the label's own resolution; y = 150 is the
  // middle of its 300 twips.
  const QPoint at(twipsToPixels(450, dpiX(Row(17).hWnd())), twipsToPixels(150, dpiY(Row(17).hWnd())));
  // Buttons are numbered 1 left, 2 right and 4 middle; in the shift mask 1 is Shift and 2 is Ctrl.
  const struct {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> raised;
  } cases[] = {
      {Qt::LeftButton, Qt::NoModifier, {"MouseDown(17) 1 0", "Click(17)"}},
      {Qt::RightButton, Qt::ShiftModifier, {"MouseDown(17) 2 1"}},
      {Qt::MiddleButton, Qt::ControlModifier, {"MouseDown(17) 4 2"}},
  };
  for (const auto& c : cases) {
    log.clear();
    QTest::mouseClick(Row(17).hWnd(), c.button, c.modifiers, at);
    EXPECT_EQ(log, c.raised);
  }
}

TEST_F(Controls, MenusAndTheirItems) {
  QMenuBar bar;
  // Locals are destroyed in reverse order, so the items under this one go before it and its menu,
  // and the bar goes last.
  MenuItem FileMnu(&bar, "FileMnu", -1, "&File");
  // The first SubMenu() call makes the menu and swaps the item's action for the menu's own; the
  // next call returns the same menu.
  ControlArray<MenuItem> StartProg(FileMnu.SubMenu(), "StartProg");
  MenuItem SB3(FileMnu.SubMenu(), "SB3", -1, "-");
  std::vector<std::string> log;
  FileMnu.Click = [&] { log.push_back("FileMnu"); };
  StartProg.Click = [&](int index) { log.push_back("StartProg(" + std::to_string(index) + ")"); };
  StartProg.Load(0, "Run Accounts Payable");
  // Indexes may leave gaps: 1 and 2 are never loaded.
  StartProg.Load(3, "Run General Ledger").SetEnabled(false);

  EXPECT_EQ(bar.actions().size(), 1) << "the item that opens a menu keeps its one place";
  EXPECT_EQ(FileMnu.Caption(), "&File");
  EXPECT_TRUE(SB3.action()->isSeparator());
  EXPECT_EQ(SB3.Caption(), "-");
  EXPECT_EQ(SB3.action()->text(), "") << "a separator shows no text";
  EXPECT_EQ(StartProg(3).action()->objectName(), "StartProg(3)");
  StartProg(0).action()->trigger();
  StartProg(3).action()->trigger();  // disabled: nothing
  // Raising the signal by hand plays the user opening the menu, without putting it on the screen.
  emit FileMnu.SubMenu()->aboutToShow();
  EXPECT_EQ(log, (std::vector<std::string>{"StartProg(0)", "FileMnu"}));

  StartProg(0).SetVisible(false);
  EXPECT_FALSE(StartProg(0).Visible());
  StartProg(0).SetChecked(true);
  EXPECT_TRUE(StartProg(0).Checked());
}

TEST_F(Controls, TimerTicksOnlyWhileEnabledWithAnInterval) {
  Form frm("InputFrm");
  TimerControl T1(&frm, "T1");
  int ticks = 0;
  T1.Timer = [&] {
    // The handler stops its own timer at the second tick, so a third would mean that disabling
    // came too late.
    if (++ticks == 2) T1.SetEnabled(false);
  };
  QTest::qWait(30);
  EXPECT_EQ(ticks, 0) << "no interval, no ticks";
  // The interval alone starts the ticks, as the test never enables the timer itself.
  T1.SetInterval(5);
  // Waits in steps of 10 ms, for about two seconds at the most, and leaves once both ticks have
  // come, so a slow machine does not fail the test.
  for (int i = 0; i < 200 && ticks < 2; ++i) QTest::qWait(10);
  EXPECT_EQ(ticks, 2);
  // Room for six more ticks at 5 ms each, had the timer gone on.
  QTest::qWait(30);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace brisko::forms
