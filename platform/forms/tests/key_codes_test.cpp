/*
 * Checks three conversions between Qt key events and the codes that form handlers receive:
 * virtualKeyOf for key-down codes, shiftMaskOf for the modifier bits and keyAsciiOf for character
 * codes. No widget is made; the functions are called directly, the last with a hand-built
 * QKeyEvent. Two of the tests walk tables, so another key is one more row.
 */
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>

#include "platform/forms/key_codes.h"

namespace brisko::forms {
namespace {

TEST(KeyCodes, QtKeysGiveTheirVirtualKeys) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int vk;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  // Qt uses one key code for a digit wherever it is typed, so the modifiers have to decide: Key_5
  // alone gives '5', with KeypadModifier 101. Key_Minus likewise gives VK_OEM_MINUS or
  // VK_SUBTRACT.
  const Case cases[] = {
      {Qt::Key_Return, none, VK_RETURN},  {Qt::Key_Enter, pad, VK_RETURN},
      {Qt::Key_Escape, none, VK_ESCAPE},  {Qt::Key_Tab, none, VK_TAB},
      {Qt::Key_F1, none, VK_F1},          {Qt::Key_F10, none, 121},
      {Qt::Key_F12, none, VK_F12},        {Qt::Key_PageUp, none, VK_PRIOR},
      {Qt::Key_PageDown, none, VK_NEXT},  {Qt::Key_End, none, VK_END},
      {Qt::Key_Home, none, VK_HOME},      {Qt::Key_Left, none, VK_LEFT},
      {Qt::Key_Up, none, VK_UP},          {Qt::Key_Right, none, VK_RIGHT},
      {Qt::Key_Down, none, VK_DOWN},      {Qt::Key_Insert, none, VK_INSERT},
      {Qt::Key_Delete, none, VK_DELETE},  {Qt::Key_Backspace, none, VK_BACK},
      {Qt::Key_A, none, 'A'},             {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
      {Qt::Key_5, none, '5'},             {Qt::Key_5, pad, 101},
      {Qt::Key_Plus, pad, VK_ADD},        {Qt::Key_Minus, pad, VK_SUBTRACT},
      {Qt::Key_Asterisk, pad, VK_MULTIPLY}, {Qt::Key_Period, pad, VK_DECIMAL},
      {Qt::Key_Clear, pad, VK_CLEAR},     {Qt::Key_NumLock, none, VK_NUMLOCK},
      // Shifted symbols are their key's code: "*" is typed on the 8 key.
      {Qt::Key_Asterisk, Qt::ShiftModifier, '8'}, {Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS},
      {Qt::Key_Equal, none, VK_OEM_PLUS}, {Qt::Key_Minus, none, VK_OEM_MINUS},
      {Qt::Key_Period, none, VK_OEM_PERIOD}, {Qt::Key_Colon, Qt::ShiftModifier, VK_OEM_1},
      {Qt::Key_Slash, none, VK_OEM_2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyOf(c.qtKey, c.modifiers), c.vk) << "Qt key 0x" << std::hex << c.qtKey;
  }
}

TEST(KeyCodes, ShiftMaskIsShiftCtrlAlt) {
  EXPECT_EQ(shiftMaskOf(Qt::NoModifier), 0);
  EXPECT_EQ(shiftMaskOf(Qt::ShiftModifier), 1);
  EXPECT_EQ(shiftMaskOf(Qt::ControlModifier), 2);
  // The bits add up: Shift is 1, so Alt must bring 4 to make 5.
  EXPECT_EQ(shiftMaskOf(Qt::AltModifier | Qt::ShiftModifier), 5);
}

TEST(KeyCodes, TypedCharactersGiveWindows1252Codes) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int keyAscii;
  };
  // An empty text does not always mean no character: Ctrl+D has none and still gives 4, D's place
  // in the alphabet, while Left gives 0. The euro sign's Unicode value does not fit in one byte,
  // so its Windows-1252 code is expected instead.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", 'a'},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {Qt::Key_D, Qt::ControlModifier, "", 4},
      {Qt::Key_E, Qt::NoModifier, QString(QChar(0x20AC)), 0x80},  // the euro sign
      {Qt::Key_Left, Qt::NoModifier, "", 0},
  };
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
    EXPECT_EQ(keyAsciiOf(event), c.keyAscii) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace brisko::forms
