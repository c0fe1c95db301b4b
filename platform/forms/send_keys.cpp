/*
 * Types one key into the focused widget by sending it a press and a release directly, so the press
 * is fully handled before the release is built. The event carries both a Qt key and the text it
 * would type, because Qt's edit boxes insert the text, not the key.
 */
#include "platform/forms/send_keys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "platform/forms/key_codes.h"

namespace brisko::forms {

void sendKey(int virtualKey, int shift) {
  QWidget* target = QApplication::focusWidget();
  int qtKey = qtKeyOf(virtualKey);
  if (!target || qtKey == 0) return;
  Qt::KeyboardModifiers modifiers;
  if (shift & kShiftMask) modifiers |= Qt::ShiftModifier;
  if (shift & kCtrlMask) modifiers |= Qt::ControlModifier;
  if (shift & kAltMask) modifiers |= Qt::AltModifier;
  // Qt has a key of its own for Shift+Tab, which walks the focus backwards; it gets no tab text
  // below.
  if (qtKey == Qt::Key_Tab && (shift & kShiftMask)) qtKey = Qt::Key_Backtab;

  QString text;
  if (virtualKey == VK_BACK) text = QStringLiteral("\b");
  if (virtualKey == VK_RETURN) text = QStringLiteral("\r");
  if (virtualKey == VK_ESCAPE) text = QStringLiteral("\x1b");
  if (qtKey == Qt::Key_Tab) text = QStringLiteral("\t");
  const bool typesCharacter = !(shift & (kCtrlMask | kAltMask));
  if (typesCharacter && virtualKey >= VK_0 && virtualKey <= VK_9) text = QChar(virtualKey);
  if (typesCharacter && virtualKey >= VK_A && virtualKey <= VK_Z) {
    // Letter key codes are the capitals: 65 stays "A" with Shift and becomes 97, "a", without.
    text = QChar(shift & kShiftMask ? virtualKey : virtualKey + ('a' - 'A'));
  }
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  // The release goes where the press has moved the focus, as a typed key's would.
  QWidget* now = QApplication::focusWidget();
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
  QCoreApplication::sendEvent(now ? now : target, &release);
}

}  // namespace brisko::forms
