/*
 * Drives the key routines through real text boxes on a form, so that events, selection and focus
 * are tested along with the rules. Keys reach the amount box as Qt events sent to its window,
 * while the date routines are called directly with key codes and characters.
 */
#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <string>
#include <vector>

#include "library/entry/entry_keys.h"
#include "library/frame/date_settings.h"
#include "platform/forms/form.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/text_box.h"

namespace {

using brisko::forms::Form;
using brisko::forms::TextBox;

// A key typed into a window, as the keyboard would deliver it.
void type(QWidget* window, int qtKey, const QString& text) {
  // sendEvent delivers at once, so the box's text can be read as soon as this returns.
  QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
  QCoreApplication::sendEvent(window, &down);
  QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  QCoreApplication::sendEvent(window, &up);
}

class EntryKeys : public ::testing::Test {
 protected:
  // The date format is shared by the process, and DateBoxKeys switches it to DD.MM.YY, which would
  // otherwise carry over into a later test.
  void SetUp() override {
    std::string pattern = "MM/DD/YY", separator = "/";
    SETDATEFMT(pattern, separator, QIcon());
  }
};

TEST_F(EntryKeys, AmountBoxInCalcModeThroughItsKeyDown) {
  Form frm("TrnFrm");
  TextBox AmountTxt(&frm, "AmountTxt");
  TextBox NextTxt(&frm, "NextTxt");
  // The screens' wiring: NUMINPUT enters the character, KeyPress swallows the box's own.
  AmountTxt.KeyDown = [&](int& keyCode, int) {
    NUMINPUT(AmountTxt.hWnd(), 2, 100000000.0f, 1, keyCode, NextTxt.hWnd());
  };
  // Backspace, 8, is let through: NUMINPUT has no character for it, so the box has to do the
  // erasing.
  AmountTxt.KeyPress = [](int& keyAscii) {
    if (keyAscii != 8) keyAscii = 0;
  };
  std::vector<std::string> shown;
  // Qt's key codes for the digits equal their character codes, so one char serves for both.
  for (char key : std::string("1234")) {
    type(AmountTxt.hWnd(), key, QString(QChar(key)));
    shown.push_back(AmountTxt.Text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{".01", ".12", "1.23", "12.34"}));
  EXPECT_EQ(AmountTxt.SelStart(), 5);

  frm.Show();
  AmountTxt.SetFocus();
  // With the caret between 12 and .34 the minus still ends up in front.
  AmountTxt.SetSelStart(2);
  type(AmountTxt.hWnd(), Qt::Key_Minus, "-");
  EXPECT_EQ(AmountTxt.Text(), "-12.34");
  EXPECT_EQ(frm.ActiveControl(), &NextTxt) << "a minus ends the entry";
}

TEST_F(EntryKeys, DateBoxKeys) {
  Form frm("TrnFrm");
  TextBox DateTxt(&frm, "DateTxt");
  DateTxt.SetText("02/28/04");
  DateTxt.SetSelStart(3);
  DateTxt.SetSelLength(2);

  int key = brisko::forms::VK_DOWN;
  // The caller keeps its own copy of the text, and SCROLLDATE must update both it and the box.
  std::string text = DateTxt.Text();
  SCROLLDATE(key, DateTxt.hWnd(), text, 2);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(text, "02/29/04");
  EXPECT_EQ(DateTxt.Text(), "02/29/04");
  EXPECT_EQ(DateTxt.SelText(), "29");

  key = brisko::forms::VK_RIGHT;
  int part = 2;
  CHGDATE(key, DateTxt.hWnd(), text, part);
  EXPECT_EQ(part, 3);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(DateTxt.SelText(), "04");

  std::string pattern = "DD.MM.YY", separator = ".";
  SETDATEFMT(pattern, separator, QIcon());
  // A slash passed under the old format; now it is ordinary punctuation and turns into the point.
  int typed = '/';
  EXPECT_EQ(BADDATECHAR(typed), 0);
  EXPECT_EQ(typed, '.') << "the separator comes from SETDATEFMT";
}

TEST_F(EntryKeys, HighlightSelectsTheWholeText) {
  Form frm("InputFrm");
  TextBox InputTxt(&frm, "InputTxt");
  InputTxt.SetText("1001");
  BKSHIGHLIGHT(InputTxt.hWnd());
  EXPECT_EQ(InputTxt.SelStart(), 0);
  EXPECT_EQ(InputTxt.SelLength(), 4);
}

}  // namespace
