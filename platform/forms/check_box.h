// A check box. Value 0 unchecked, 1 checked, 2 greyed; Click follows every
// change of Value, clicked or set.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class CheckBox : public Control {
 public:
  enum Value { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

  CheckBox(QWidget* parent, std::string name, int index = -1);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  int Value() const;
  void SetValue(int value);
};

}  // namespace brisko::forms
