/*
 * Drives a small form with simulated keystrokes and follows each key along its path: the form's
 * Form_KeyDown when KeyPreview is on, the control's KeyDown, the entry filter, and then the same
 * again for the character with KeyPress before the filter. Each stage gets the code by reference
 * and can end the key by writing 0. Default and cancel buttons, focus events and sendKey are tried
 * on the same form, which the fixture builds anew for each test.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/send_keys.h"
#include "platform/forms/text_box.h"

namespace brisko::forms {
namespace {

// A small entry screen; the form's own handlers record what they see.
class EntryFrm : public Form {
 public:
  EntryFrm() : Form("EntryFrm") {
    CmdOk.SetDefault(true);
    CmdCancel.SetCancel(true);
    CmdOk.Click = [this] { log.push_back("CmdOk_Click"); };
    CmdCancel.Click = [this] { log.push_back("CmdCancel_Click"); };
    Show();
    DateTxt.SetFocus();
  }

  // The controls are members with initialisers, so they exist before the constructor body uses
  // them. Their order matters: the test of sent keys expects Tab to go from DateTxt to NameTxt.
  TextBox DateTxt{this, "DateTxt"};
  TextBox NameTxt{this, "NameTxt"};
  CommandButton CmdOk{this, "CmdOk"};
  CommandButton CmdCancel{this, "CmdCancel"};

  std::vector<std::string> log;
  std::vector<std::pair<int, int>> formKeyDowns;
  // The key code the form takes for itself. The initial 0 takes nothing, since it could only turn
  // a 0 into a 0.
  int swallowAtForm = 0;

 protected:
  void Form_KeyDown(int& keyCode, int shift) override {
    // Recorded before the code can be zeroed, so the list also shows the keys the form swallowed.
    formKeyDowns.emplace_back(keyCode, shift);
    if (keyCode == swallowAtForm) keyCode = 0;
  }
};

class FormKeys : public ::testing::Test {
 protected:
  EntryFrm frm;
};

TEST_F(FormKeys, KeyPressCanSwallowOrReplaceTheCharacter) {
  frm.DateTxt.KeyPress = [](int& keyAscii) {
    if (keyAscii == 'x') keyAscii = 0;
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii = std::toupper(keyAscii);
  };
  // 'a' becomes 'A', 'x' becomes 0 and is dropped, 'b' becomes 'B'. The zeroed code falls outside
  // the a to z range, so the second test leaves it alone.
  QTest::keyClicks(frm.DateTxt.hWnd(), "axb");
  EXPECT_EQ(frm.DateTxt.Text(), "AB");
}

// The filter comes after the handlers: what they take never reaches it, and what it takes
// on key-down is no character; it types the digits itself and lets no other character in.
TEST_F(FormKeys, AnEntryFilterHasTheLastSayAfterTheHandlers) {
  std::vector<int> filtered;
  frm.NameTxt.SetEntryFilter({[&](int& keyCode) {
                                filtered.push_back(keyCode);
                                // Any other key goes on unchanged, to be judged as a character by
                                // the second half of the filter.
                                if (keyCode < '0' || keyCode > '9') return;
                                frm.NameTxt.SetText(frm.NameTxt.Text() + static_cast<char>(keyCode));
                                // The digit is already in the text, so the key has to end here and
                                // not go on to become a character.
                                keyCode = 0;
                              },
                              [](int& keyAscii) {
                                // 8 is Backspace. It is let through so that the box itself
                                // deletes, which turns "123" into "12" at the end.
                                if (keyAscii != 8) keyAscii = 0;
                              }});
  frm.NameTxt.KeyDown = [](int& keyCode, int) {
    if (keyCode == '5') keyCode = 0;
  };
  frm.SetKeyPreview(true);
  frm.swallowAtForm = '7';
  // 1, 2 and 3 are typed by the filter. 'a' and 'x' pass its key-down half as 'A' and 'X' and are
  // stopped as characters. 5 ends in the box's KeyDown and 7 in the form's, so neither shows up in
  // filtered.
  QTest::keyClicks(frm.NameTxt.hWnd(), "12a5x73");
  EXPECT_EQ(frm.NameTxt.Text(), "123");
  EXPECT_EQ(filtered, (std::vector<int>{'1', '2', 'A', 'X', '3'}));
  QTest::keyClick(frm.NameTxt.hWnd(), Qt::Key_Backspace);
  EXPECT_EQ(frm.NameTxt.Text(), "12");
}

TEST_F(FormKeys, KeyDownGetsVirtualKeysAndShift) {
  std::vector<std::pair<int, int>> seen;
  frm.DateTxt.KeyDown = [&](int& keyCode, int shift) { seen.emplace_back(keyCode, shift); };
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_F10);
  // QTest presses the modifier key ahead of the key itself, and that press already carries its own
  // bit: Shift+Down arrives as VK_SHIFT and then VK_DOWN, both with kShiftMask. KeypadModifier is
  // no key and has no bit, so the keypad plus comes as VK_ADD with 0.
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_Plus, Qt::KeypadModifier);
  // The shift keys themselves come down too, as they always did.
  const std::vector<std::pair<int, int>> expected{
      {VK_F10, 0},         {VK_SHIFT, kShiftMask}, {VK_DOWN, kShiftMask},
      {VK_CONTROL, kCtrlMask}, {'D', kCtrlMask},  {VK_ADD, 0}};
  EXPECT_EQ(seen, expected);
}

TEST_F(FormKeys, KeyDownWritingZeroEndsTheKey) {
  int presses = 0;
  frm.DateTxt.KeyDown = [](int& keyCode, int) {
    if (keyCode == VK_LEFT || keyCode == '7') keyCode = 0;
  };
  frm.DateTxt.KeyPress = [&](int&) { ++presses; };
  frm.DateTxt.SetText("12");
  // The caret starts at the end so that a Left that got through would show: the 3 would then land
  // before the 2 and give "132".
  frm.DateTxt.SetSelStart(2);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_Left);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_7);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_3);
  EXPECT_EQ(frm.DateTxt.Text(), "123");
  // Only the 3 gets as far as KeyPress; Left and 7 ended on key-down.
  EXPECT_EQ(presses, 1);
}

TEST_F(FormKeys, KeyPreviewShowsTheFormEachKeyFirst) {
  std::vector<int> atControl;
  frm.DateTxt.KeyDown = [&](int& keyCode, int) { atControl.push_back(keyCode); };
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_F2);
  EXPECT_TRUE(frm.formKeyDowns.empty()) << "no preview unless KeyPreview is set";

  frm.SetKeyPreview(true);
  frm.swallowAtForm = VK_F10;
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_F3);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_F10);
  // F2 came before the preview was turned on, so the form has only F3 and F10. The control has F2
  // and F3, because the form zeroed F10 before it got there.
  const std::vector<std::pair<int, int>> atForm{{VK_F1 + 2, 0}, {VK_F10, 0}};
  EXPECT_EQ(frm.formKeyDowns, atForm);
  EXPECT_EQ(atControl, (std::vector<int>{VK_F1 + 1, VK_F1 + 2}));
}

TEST_F(FormKeys, EnterAndEscPressTheDefaultAndCancelButtons) {
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_Return);
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_Escape);
  EXPECT_EQ(frm.log, (std::vector<std::string>{"CmdOk_Click", "CmdCancel_Click"}));

  // A box that takes Enter for itself keeps the default button from it.
  frm.log.clear();
  // The default button gets its turn only after KeyPress has let character 13 through, so zeroing
  // it is enough to hold the button back.
  frm.DateTxt.KeyPress = [](int& keyAscii) {
    if (keyAscii == 13) keyAscii = 0;
  };
  QTest::keyClick(frm.DateTxt.hWnd(), Qt::Key_Return);
  EXPECT_TRUE(frm.log.empty());

  // Enter on a button presses that button.
  frm.CmdCancel.SetFocus();
  // CmdOk is still the default button, but the focused button comes first.
  QTest::keyClick(frm.CmdCancel.hWnd(), Qt::Key_Return);
  EXPECT_EQ(frm.log, (std::vector<std::string>{"CmdCancel_Click"}));
}

TEST_F(FormKeys, FocusMovesRaiseLostThenGotFocus) {
  frm.activateWindow();
  // Focus events need an active window, so the test stops here if the window does not become
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  std::vector<std::string> seen;
  frm.DateTxt.LostFocus = [&] { seen.push_back("DateTxt_LostFocus"); };
  frm.NameTxt.GotFocus = [&] { seen.push_back("NameTxt_GotFocus"); };
  // DateTxt must hold the focus before it can lose it. Gaining it adds nothing to seen, as only
  // its LostFocus is listened to.
  frm.DateTxt.SetFocus();
  frm.NameTxt.SetFocus();
  EXPECT_EQ(seen, (std::vector<std::string>{"DateTxt_LostFocus", "NameTxt_GotFocus"}));
  EXPECT_EQ(frm.ActiveControl(), &frm.NameTxt);
}

TEST_F(FormKeys, AnEditableComboBoxSeesEachKeyOnce) {
  ComboBox CodeCbo(&frm, "CodeCbo");
  frm.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  CodeCbo.SetFocus();
  ASSERT_EQ(frm.ActiveControl(), &CodeCbo);
  int presses = 0;
  CodeCbo.KeyPress = [&](int& keyAscii) {
    ++presses;
    keyAscii = std::toupper(keyAscii);
  };
  // Sent to whichever widget holds the focus, as real typing would be. An editable combo box has a
  // line edit inside it, so a key could be met twice on its way; two presses for two keys show
  // that it is not.
  QTest::keyClicks(QApplication::focusWidget(), "ab");
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(CodeCbo.Text(), "AB");
}

TEST_F(FormKeys, SentKeysArriveAsTypedOnes) {
  frm.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  std::vector<int> seen;
  frm.DateTxt.KeyDown = [&](int& keyCode, int) { seen.push_back(keyCode); };
  frm.DateTxt.SetFocus();
  // sendKey names no target, so the window must be active and DateTxt focused beforehand. The
  // checks follow directly, which needs each key to be fully handled by the time the call returns.
  sendKey('7');
  sendKey(VK_END);
  EXPECT_EQ(frm.DateTxt.Text(), "7");
  EXPECT_EQ(seen, (std::vector<int>{'7', VK_END}));

  // Enter handled as a Tab walks forward, Esc as Shift+Tab back.
  sendKey(VK_TAB);
  EXPECT_EQ(frm.ActiveControl(), &frm.NameTxt);
  sendKey(VK_TAB, kShiftMask);
  EXPECT_EQ(frm.ActiveControl(), &frm.DateTxt);
}

}  // namespace
}  // namespace brisko::forms
