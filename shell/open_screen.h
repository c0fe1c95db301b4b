// The background screen, also the splash screen: the program's logo, its version and the
// maker's contact block over colour bands. On view whenever no work screen is; it unloads
// itself as soon as another screen becomes active.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"

namespace brisko::shell {

inline constexpr const char* kBackgroundScreenCode = "XJD";

class OpenScreen : public forms::Form {
 public:
  explicit OpenScreen(QWidget* workArea);

  // Lays the screen over the work area and draws the bands.
  void PaintForm();

  forms::Image Image1;
  forms::Image Logo;
  forms::ControlArray<forms::Label> OpenLbl;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_Unload(int& cancel) override;
};

// Created in the main window's work area on first use.
OpenScreen& backgroundScreen();

}  // namespace brisko::shell
