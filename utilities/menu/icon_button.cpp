#include "utilities/menu/icon_button.h"

#include <QMouseEvent>

#include "utilities/menu/menu_window.h"

namespace brisko::menu {

IconButton::IconButton(int n, MenuWindow& menu, QWidget* parent) : QPushButton(parent), n_(n), menu_(menu) {
  setObjectName(QString::number(n));
  // A click, by mouse, key or script, starts the program.
  connect(this, &QPushButton::clicked, this, [this] { menu_.MenuDlgProc(n_, 1); });
}

void IconButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) menu_.RememberPressedButton(n_);
  QPushButton::mousePressEvent(event);
}

void IconButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    QPushButton::mouseReleaseEvent(event);
    menu_.MenuDlgProc(n_, 2);
    return;
  }
  const bool wasPressedHere = event->button() == Qt::LeftButton && menu_.PressedButton() == n_;
  // Released on the button, the press becomes a click through the base class.
  const bool outsideButton = !rect().contains(event->position().toPoint());
  const bool outsideWindow = !window()->frameGeometry().contains(event->globalPosition().toPoint());
  QPushButton::mouseReleaseEvent(event);
  if (!wasPressedHere) return;
  menu_.RememberPressedButton(0);
  if (outsideButton && outsideWindow) menu_.MenuDlgProc(n_, 2);
}

}  // namespace brisko::menu
