#include "platform/forms/option_button.h"

#include <QtWidgets/QRadioButton>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

OptionButton::OptionButton(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QRadioButton) {
  auto* option = static_cast<QRadioButton*>(hWnd());
  QObject::connect(option, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Click();
  });
}

std::string OptionButton::Caption() const {
  return fromQt(static_cast<QRadioButton*>(hWnd())->text());
}
void OptionButton::SetCaption(const std::string& caption) {
  static_cast<QRadioButton*>(hWnd())->setText(toQt(caption));
}

bool OptionButton::Value() const { return static_cast<QRadioButton*>(hWnd())->isChecked(); }

void OptionButton::SetValue(bool selected) {
  auto* option = static_cast<QRadioButton*>(hWnd());
  if (selected) {
    option->setChecked(true);
  } else {
    // Qt keeps one option of a group checked; clearing it takes leave of that rule.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

}  // namespace brisko::forms
