/*
 * Translates Qt keys, modifiers and mouse buttons into Windows codes and back, using fixed tables
 * and keeping no state. Going to a virtual key, the keypad is tried first, then the ranges that
 * follow by arithmetic, then the tables. Character codes take a separate path, from the event's
 * key for control characters and from its text for the rest. In both directions an unmatched key
 * gives 0, except that a character without a key gives Qt::Key_unknown.
 */
#include "platform/forms/key_codes.h"

#include <QtGui/QKeyEvent>
#include <array>
#include <span>
#include <utility>

#include "platform/forms/qt_text.h"

namespace brisko::forms {
namespace {

// Keys that do not follow from their code by arithmetic.
constexpr std::array<std::pair<int, int>, 33> kNamedKeys{{
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Help, VK_HELP},
    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Greater, VK_OEM_PERIOD},
}};

// Symbols typed with Shift on a digit or punctuation key of a US layout.
constexpr std::array<std::pair<int, int>, 18> kShiftedSymbols{{
    {Qt::Key_Exclam, '1'},      {Qt::Key_At, '2'},           {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},      {Qt::Key_Percent, '5'},      {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},   {Qt::Key_Asterisk, '8'},     {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},  {Qt::Key_Question, VK_OEM_2}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
}};

// Both symbols of a key share one code, so "]" and "}" both give 221; a handler tells them apart
// by the shift mask.
constexpr std::array<std::pair<int, int>, 4> kMoreSymbols{{
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},   {Qt::Key_QuoteDbl, VK_OEM_7},
}};

// Keypad 5 gives 96 + 5 = 101. 0 sends the caller on to the general rules, which is how keypad
// Enter still becomes VK_RETURN.
int keypadKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period: return VK_DECIMAL;
    case Qt::Key_Comma: return VK_SEPARATOR;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_Clear: return VK_CLEAR;
    default: return 0;
  }
}

}  // namespace

int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // This has to precede the digit range below, which would turn keypad 5 into 53, the code of the
  // 5 in the top row.
  if (modifiers & Qt::KeypadModifier) {
    if (int vk = keypadKey(qtKey)) return vk;
  }
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
    return qtKey;  // Qt and Windows share the ASCII codes here
  }
  // The codes run in parallel: F5 gives 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  if (qtKey == Qt::Key_Minus) return VK_OEM_MINUS;
  if (qtKey == Qt::Key_Plus) return VK_OEM_PLUS;
  if (qtKey == Qt::Key_Period) return VK_OEM_PERIOD;
  for (const auto& table : {std::span<const std::pair<int, int>>(kNamedKeys),
                            std::span<const std::pair<int, int>>(kShiftedSymbols),
                            std::span<const std::pair<int, int>>(kMoreSymbols)}) {
    for (const auto& [qt, vk] : table) {
      if (qt == qtKey) return vk;
    }
  }
  return 0;
}

int shiftMaskOf(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= kCtrlMask;
  if (modifiers & Qt::AltModifier) mask |= kAltMask;
  return mask;
}

// Any button other than right or middle is reported as 1.
int mouseButtonOf(Qt::MouseButton button) {
  return button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1;
}

int keyAsciiOf(const QKeyEvent& event) {
  const int key = event.key();
  // These keys are settled by key code because their text is a control character or empty, which
  // the isPrint test below would reject.
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  // Ctrl+C gives 67 - 65 + 1 = 3. The test must stand before the next one, which drops the other
  // Ctrl combinations.
  if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    return key - Qt::Key_A + 1;
  }
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  const QString text = event.text();
  // Keys such as Shift or the arrows carry no text, so they end here with 0.
  if (text.isEmpty() || !text.at(0).isPrint()) return 0;
  const std::string bytes = fromQt(text.left(1));
  // The cast keeps bytes above 127 positive: 0xE9 gives 233, not -23.
  return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

int qtKeyOfAscii(int keyAscii) {
  switch (keyAscii) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
  }
  // Qt has one key per letter, under its upper-case code, so 'a' (97) gives 65.
  if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 'a' + 'A';
  if (keyAscii > 32 && keyAscii < 127) return keyAscii;  // Qt's codes for printable ASCII
  if (keyAscii == 32) return Qt::Key_Space;
  return Qt::Key_unknown;
}

int qtKeyOf(int virtualKey) {
  if ((virtualKey >= VK_0 && virtualKey <= VK_9) || (virtualKey >= VK_A && virtualKey <= VK_Z)) {
    return virtualKey;
  }
  if (virtualKey >= VK_F1 && virtualKey <= VK_F24) return Qt::Key_F1 + (virtualKey - VK_F1);
  // The first match wins, so the table's order matters: VK_TAB gives Key_Tab and not Key_Backtab,
  // VK_RETURN gives Key_Return and not Key_Enter.
  for (const auto& [qt, vk] : kNamedKeys) {
    if (vk == virtualKey) return qt;
  }
  return 0;
}

}  // namespace brisko::forms
