/*
 * Wraps a QPushButton whose clicked signal raises Click, so the mouse, the keyboard and
 * SetValue(true) end in the same event.
 */
#include "platform/forms/command_button.h"

#include <QtWidgets/QPushButton>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

CommandButton::CommandButton(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QPushButton) {
  auto* button = static_cast<QPushButton*>(hWnd());
  // The screen decides what Enter presses, not Qt's dialog rules.
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(button, &QPushButton::clicked, this, [this] { Click(); });
}

std::string CommandButton::Caption() const {
  return fromQt(static_cast<QPushButton*>(hWnd())->text());
}

void CommandButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(hWnd())->setText(toQt(caption));
}

void CommandButton::SetDefault(bool on) {
  default_ = on;
  // Qt's flag makes the button look like the default one; default_ is what Default() reports.
  static_cast<QPushButton*>(hWnd())->setDefault(on);
}

void CommandButton::SetValue(bool press) {
  // click() emits clicked at once, so the Click handlers have run when SetValue returns; false or
  // a disabled button does nothing.
  if (press && hWnd()->isEnabled()) static_cast<QPushButton*>(hWnd())->click();
}

}  // namespace brisko::forms
