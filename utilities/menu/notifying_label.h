// The menu's title and company labels: a plain click on one starts its program.
#pragma once

#include <QLabel>
#include <functional>

namespace brisko::menu {

class NotifyingLabel : public QLabel {
 public:
  NotifyingLabel(int id, std::function<void()> onClick, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onClick_;
};

}  // namespace brisko::menu
