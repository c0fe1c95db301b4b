#include "platform/forms/timer_control.h"

namespace brisko::forms {

// A timer has no window; the screen that holds it as a member owns it.
TimerControl::TimerControl(QWidget* /*parent*/, std::string name, int index)
    : name_(std::move(name)), index_(index) {
  setObjectName(QString::fromStdString(index < 0 ? name_ : name_ + "(" + std::to_string(index) + ")"));
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Timer(); });
}

void TimerControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  update();
}

void TimerControl::SetInterval(int milliseconds) {
  interval_ = milliseconds;
  update();
}

void TimerControl::update() {
  if (enabled_ && interval_ > 0) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

}  // namespace brisko::forms
