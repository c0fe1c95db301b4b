// A command button. Enter anywhere on the screen presses the Default button
// (or the focused one), Esc the Cancel button.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class CommandButton : public Control {
 public:
  CommandButton(QWidget* parent, std::string name, int index = -1);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  // Always false; setting true presses the button, raising Click.
  bool Value() const { return false; }
  void SetValue(bool press);

 private:
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace brisko::forms
