// The menu's title and company labels: a plain click on one starts its program; the second
// click of a double click is no click of its own.
#pragma once

#include <QLabel>
#include <functional>

namespace brisko::menu {

class NotifyingLabel : public QLabel {
 public:
  NotifyingLabel(int id, std::function<void()> onClick, QWidget* parent);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onClick_;
  bool doubleClicked_ = false;
};

}  // namespace brisko::menu
