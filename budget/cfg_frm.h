// "Configuration": the report footer, the periods per year and the month of the first, how
// periods are headed, which accounts and totals the reports include, and the automatic
// backup. Leaving the screen in any way stores the fields and saves.
#pragma once

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace brisko::budget {

class BudgetProgram;

class CfgFrm : public forms::Form {
 public:
  CfgFrm(BudgetProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox Footer;
  forms::ComboBox MoLst;
  forms::TextBox NumTxt;
  forms::CheckBox TitleCk;
  forms::CheckBox Ck;
  forms::CheckBox OtherCk;
  forms::CheckBox CkBack;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdHelp;

  void FillFirstPeriodList();

 protected:
  void Form_Load() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void storeFields();

  BudgetProgram& program_;
  bool stored_ = true;
};

// The periods box read on leaving: its number capped at 15 and raised to the ledger's last
// period; an empty or non-numeric box keeps `current`.
int periodsFromBox(const std::string& text, int current, int lastDataPeriod);

}  // namespace brisko::budget
