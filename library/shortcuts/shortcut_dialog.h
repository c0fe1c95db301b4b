// The dialog that names a new client (kind 0) or a new shortcut (kind 1): a prompt, the name
// box (32 characters) and the two boxes that choose the shortcuts.
#pragma once

#include <string>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

// What the dialog hands back: desktop 2 when "Create shortcut on desktop" was ticked, menu 1
// when "Create shortcut in Program Menu" was; the name without outer blanks. "&Cancel" gives
// 0, 0 and no name.
struct ShortcutChoice {
  int desktop = 0;
  int menu = 0;
  std::string name;
};

class ShortcutDlg : public brisko::forms::Form {
 public:
  ShortcutDlg(int kind, const std::string& defaultName);

  brisko::forms::Label PromptLbl;
  brisko::forms::TextBox NameTxt;
  brisko::forms::CheckBox MenuChk;
  brisko::forms::CheckBox DeskChk;
  brisko::forms::CommandButton CmdOK;
  brisko::forms::CommandButton CmdCancel;

  const ShortcutChoice& Choice() const { return choice_; }

 protected:
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 private:
  void CmdOK_Click();
  void CmdCancel_Click();

  ShortcutChoice choice_;
};

// Shows the dialog modally over `owner`; afterwards the owner is painted and takes the focus.
ShortcutChoice SHORTCUTDIALOG(QWidget* owner, int kind, const std::string& defaultName);
