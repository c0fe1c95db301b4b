/*
 * Turns a left-button release inside the label into one call of the callback, if one was given. Qt
 * delivers a double click as press, release, double-click, release, so the flag set by the third
 * event swallows the fourth.
 */
#include "utilities/menu/notifying_label.h"

#include <QMouseEvent>
#include <utility>

namespace brisko::menu {

NotifyingLabel::NotifyingLabel(int id, std::function<void()> onClick, QWidget* parent)
    : QLabel(parent), onClick_(std::move(onClick)) {
  setObjectName(QString::number(id));
  setTextFormat(Qt::PlainText);  // no prefix: "&" is shown as it stands
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void NotifyingLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  doubleClicked_ = true;
}

void NotifyingLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (std::exchange(doubleClicked_, false)) return;
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_) onClick_();
}

}  // namespace brisko::menu
