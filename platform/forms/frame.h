// A frame: a captioned box that holds other controls (pass hWnd() as their parent).
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class Frame : public Control {
 public:
  Frame(QWidget* parent, std::string name, int index = -1);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

}  // namespace brisko::forms
