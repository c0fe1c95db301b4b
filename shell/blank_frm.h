// The blank screen: an empty child screen off the left edge of the work area, shown
// behind screen changes. It stays loaded for the life of the program.
#pragma once

#include "platform/forms/form.h"

namespace brisko::shell {

class BlankFrm : public forms::Form {
 public:
  explicit BlankFrm(QWidget* workArea);

 protected:
  void Form_Load() override;
};

// Created in the main window's work area on first use.
BlankFrm& blankScreen();

}  // namespace brisko::shell
