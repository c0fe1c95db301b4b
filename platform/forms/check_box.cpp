/*
 * Maps a QCheckBox's three check states to the values 0, 1 and 2 and back; the widget alone holds
 * the state, and its stateChanged signal raises Click.
 */
#include "platform/forms/check_box.h"

#include <QtWidgets/QCheckBox>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

CheckBox::CheckBox(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QCheckBox) {
  auto* box = static_cast<QCheckBox*>(hWnd());
  QObject::connect(box, &QCheckBox::stateChanged, this, [this] { Click(); });
}

std::string CheckBox::Caption() const { return fromQt(static_cast<QCheckBox*>(hWnd())->text()); }
void CheckBox::SetCaption(const std::string& caption) {
  static_cast<QCheckBox*>(hWnd())->setText(toQt(caption));
}

int CheckBox::Value() const {
  switch (static_cast<QCheckBox*>(hWnd())->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
  }
}

void CheckBox::SetValue(int value) {
  auto* box = static_cast<QCheckBox*>(hWnd());
  // Nothing here turns tristate off again, so once a box has been greyed the user's clicks cycle
  // through grey too.
  if (value == vbGrayed) box->setTristate(true);
  box->setCheckState(value == vbChecked ? Qt::Checked
                     : value == vbGrayed ? Qt::PartiallyChecked
                                         : Qt::Unchecked);
}

}  // namespace brisko::forms
