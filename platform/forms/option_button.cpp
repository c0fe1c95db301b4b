#include "platform/forms/option_button.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

namespace {

constexpr char kGroupName[] = "briskoOptionGroup";

// The group of the options standing directly in `container`. Qt's automatic grouping takes
// in the options of frames inside the container too, so each container gets its own group.
QButtonGroup* optionGroupOf(QWidget* container) {
  if (!container) return nullptr;
  if (auto* group = container->findChild<QButtonGroup*>(kGroupName, Qt::FindDirectChildrenOnly)) return group;
  auto* group = new QButtonGroup(container);
  group->setObjectName(kGroupName);
  return group;
}

}  // namespace

OptionButton::OptionButton(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QRadioButton) {
  auto* option = static_cast<QRadioButton*>(hWnd());
  option->setAutoExclusive(false);
  if (QButtonGroup* group = optionGroupOf(parent)) group->addButton(option);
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
    return;
  }
  // An exclusive group keeps one option checked; clearing it takes leave of that rule.
  QButtonGroup* group = option->group();
  if (group) group->setExclusive(false);
  option->setChecked(false);
  if (group) group->setExclusive(true);
}

}  // namespace brisko::forms
