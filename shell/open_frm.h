// The main window: the program's menu bar, the work area that holds one child screen at
// a time, and the status bar MainPic at its foot. Closing it in any way takes the exit
// road (the window's place kept, everything saved) and ends the program.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMenuBar>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/picture_box.h"

namespace brisko::shell {

class OpenFrm : public forms::Form {
 public:
  OpenFrm();
  ~OpenFrm() override;

  // Menus: the program adds its own; the shell finds the ones it drives by name
  // ("File", "Help", "CheckUpdate", "Reports", "StartProg", "SB3").
  QMenuBar* MenuBar() const { return menuBar_; }
  // `parent` nullptr puts the item on the menu bar.
  forms::MenuItem& AddMenu(const std::string& name, const std::string& caption,
                           forms::MenuItem* parent = nullptr, int index = -1);
  forms::MenuItem* FindMenu(const std::string& name, int index = -1) const;

  // Where the work screens live, and its size in twips.
  QWidget* WorkArea() const { return workArea_; }
  int ClientWidth() const;
  int ClientHeight() const;
  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;
  // The screen on view in the work area, nullptr when none.
  forms::Form* ActiveChild() const { return activeChild_; }
  void SetActiveChild(forms::Form* form) { activeChild_ = form; }

  forms::PictureBox MainPic;
  forms::ControlArray<forms::Label> LbMsg;
  forms::ComboBox PLst;
  forms::Image CkImg;
  forms::Image Img;

 protected:
  void Form_Resize() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutFrame();

  QMenuBar* menuBar_;
  QWidget* workArea_;
  std::vector<std::unique_ptr<forms::MenuItem>> menus_;
  QPointer<forms::Form> activeChild_;
};

}  // namespace brisko::shell
