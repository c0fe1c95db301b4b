// A timer: raises Timer every Interval milliseconds while Enabled and Interval > 0.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <string>

#include "platform/forms/event.h"

class QWidget;

namespace brisko::forms {

class TimerControl : public QObject {
 public:
  TimerControl(QWidget* parent, std::string name, int index = -1);

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  // Setting it restarts the wait.
  void SetInterval(int milliseconds);

  Event<> Timer;

 private:
  void update();

  std::string name_;
  int index_;
  bool enabled_ = true;
  int interval_ = 0;
  QTimer timer_;
};

}  // namespace brisko::forms
