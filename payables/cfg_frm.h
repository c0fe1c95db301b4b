// "Configuration": the company, the ledger accounts, the report and check options and the
// check form. Fields are stored into the configuration when the screen is left; a changed
// cash account has the data read again, so that the bank balance follows it.
#pragma once

#include <string>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

namespace brisko::payables {

class PayablesProgram;

// The check forms in list order (the stored CheckType), and each one's tooltip.
inline constexpr int kCheckTypes = 16;
const char* checkTypeCaption(int type);
// A stored value outside the list shows as form 4.
int shownCheckType(int stored);

class CfgFrm : public forms::Form {
 public:
  CfgFrm(PayablesProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox Name1Txt;
  forms::TextBox Name2Txt;
  forms::TextBox StreetTxt;
  forms::TextBox CityStTxt;
  forms::TextBox IDNumTxt;
  forms::ComboBox CkTypeBox;
  forms::Frame AcctFrm;
  forms::ControlArray<forms::TextBox> Acct;  // 7 cash, 8 payables, 9 payroll
  forms::Frame PrintFrm;
  forms::Frame OptFrm;
  forms::ControlArray<forms::CheckBox> Check;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdPassword;
  forms::CommandButton CmdMicrSetup;
  forms::CommandButton CmdMicrTest;
  forms::CommandButton CmdHelp;
  forms::ListBox CfgCoaLst;

 protected:
  void Form_Load() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void Acct_GotFocus(int index);
  void Acct_KeyDown(int index, int& keyCode);
  void CfgCoaLst_Pick();
  // Copies the list's entry into the box it serves; hides the list when asked.
  void CloseAccountList(bool hide);
  void CkTypeBox_Click();
  void CmdMicrSetup_Click();
  // Stores every field into the configuration and saves it.
  void storeFields();
  void leave();

  PayablesProgram& program_;
  std::string cashAccount_;  // as loaded, to see whether it changed
  bool left_ = true;
  bool suppress_ = false;
};

}  // namespace brisko::payables
