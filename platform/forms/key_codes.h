// Windows virtual-key codes and shift masks, as the screens' key handlers expect
// them, and their mapping from Qt's keys.
#pragma once

#include <QtCore/Qt>

class QKeyEvent;

namespace brisko::forms {

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
enum VirtualKey : int {
  VK_BACK = 8, VK_TAB = 9, VK_CLEAR = 12, VK_RETURN = 13,
  VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20,
  VK_ESCAPE = 27, VK_SPACE = 32,
  VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
  VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
  VK_INSERT = 45, VK_DELETE = 46, VK_HELP = 47,
  VK_0 = 48, VK_9 = 57, VK_A = 65, VK_Z = 90,
  VK_NUMPAD0 = 96, VK_NUMPAD9 = 105,
  VK_MULTIPLY = 106, VK_ADD = 107, VK_SEPARATOR = 108, VK_SUBTRACT = 109,
  VK_DECIMAL = 110, VK_DIVIDE = 111,
  VK_F1 = 112, VK_F10 = 121, VK_F12 = 123, VK_F24 = 135,
  VK_NUMLOCK = 144, VK_SCROLL = 145,
  VK_OEM_1 = 186,       // ;:
  VK_OEM_PLUS = 187,    // =+
  VK_OEM_COMMA = 188,   // ,<
  VK_OEM_MINUS = 189,   // -_
  VK_OEM_PERIOD = 190,  // .>
  VK_OEM_2 = 191,       // /?
  VK_OEM_3 = 192,       // `~
  VK_OEM_4 = 219,       // [{
  VK_OEM_5 = 220,       // \|
  VK_OEM_6 = 221,       // ]}
  VK_OEM_7 = 222,       // '"
};

// Shift argument of KeyDown/KeyUp.
enum ShiftMask : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// The virtual key of a Qt key. Shifted symbols give the key they are typed on
// (a US layout: "*" is the 8 key), keypad keys their keypad codes. 0 when none.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
int shiftMaskOf(Qt::KeyboardModifiers modifiers);
// Button argument of MouseDown/MouseUp: 1 left, 2 right, 4 middle.
int mouseButtonOf(Qt::MouseButton button);

// The character code a key press delivers to KeyPress: the Windows-1252 code of
// the typed character, 8/13/27 for Backspace/Enter/Esc, 1..26 for Ctrl+letter.
// 0 when the key types nothing.
int keyAsciiOf(const QKeyEvent& event);

// A key event that types `keyAscii`, for replaying a character a handler replaced.
int qtKeyOfAscii(int keyAscii);

// The Qt key that the virtual key stands for, for synthesized keys. 0 when none.
int qtKeyOf(int virtualKey);

}  // namespace brisko::forms
