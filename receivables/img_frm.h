// "Select a logo (picture) to print on Plain Paper Invoices" (or Statements): a modal dialog
// that browses folders, previews a picture with its printed size, opens it for editing, or
// chooses no logo, and keeps the choice in the configuration. A thin screen over
// logo_choice.h; controls carry the names UI scripts use.
#pragma once

#include <string>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"

namespace brisko::receivables {

class ReceivablesProgram;

class ImgFrm : public forms::Form {
 public:
  // statement: the statements' logo, else the invoices'.
  ImgFrm(ReceivablesProgram& program, bool statement);
  ~ImgFrm() override;

  forms::ControlArray<forms::Label> L;  // 0 hint, 1 "Picture Files", 2 the size, 3 the folder caption
  forms::Label DirLbl;                  // the folder shown
  forms::ListBox Dir1;                  // ".." and the subfolders
  forms::ListBox PicFile;
  forms::PictureBox Pic;
  forms::CheckBox PicCk;
  forms::ControlArray<forms::CommandButton> Cmd;  // 0 edit, 1 cancel, 2 save

  // The folder the lists show.
  const std::string& folder() const { return folder_; }
  void openFolder(const std::string& folder);
  // Whether closing showed a message, so that the configuration screen is shown again.
  bool returnToConfig() const { return returnToConfig_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void Dir1_Click();
  void PicFile_Click();
  void PicCk_Click();
  void Cmd_Click(int index);
  void clearPreview();

  ReceivablesProgram& program_;
  bool statement_;
  std::string folder_;
  bool hasPicture_ = false;
  bool returnToConfig_ = false;
  bool suppress_ = false;
};

// Shows the dialog over the main window until it is closed; the configuration screen comes
// back when the dialog showed a message.
void ShowLogoScreen(ReceivablesProgram& program, bool statement);

}  // namespace brisko::receivables
