// An option button. The options standing directly in one container (a screen, a
// frame, a picture) exclude each other, apart from those of other containers; Click
// follows an option becoming selected, clicked or set.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class OptionButton : public Control {
 public:
  OptionButton(QWidget* parent, std::string name, int index = -1);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  void SetValue(bool selected);
};

}  // namespace brisko::forms
