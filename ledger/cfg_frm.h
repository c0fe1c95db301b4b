// The ledger's configuration screen "Configuration": the company name and statement headings,
// the bank account, the report options and the automatic backup, with the shell's Save,
// Printer Setup and Help and the program's password. What it shows is stored into the
// configuration, and saved, when another screen takes its place.
#pragma once

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace brisko::shell {
struct Chart;
}

namespace brisko::ledger {

class CfgFrm : public forms::Form {
 public:
  explicit CfgFrm(QWidget* parent = nullptr);

  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox NameTxt;
  forms::TextBox IncL1Txt;
  forms::TextBox IncL2Txt;
  forms::TextBox IncFootTxt;
  forms::TextBox BalL1Txt;
  forms::TextBox BalL2Txt;
  forms::TextBox BalFootTxt;
  forms::TextBox BankAcctTxt;
  forms::ControlArray<forms::CheckBox> Ck;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdPassword;
  forms::CommandButton CmdHelp;

 protected:
  void Form_Load() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void storeFields();
  void CmdPassword_Click();
};

// The bank account as stored: padded to four characters, or blank when no entry account of
// the chart has that number.
std::string storedBankAccount(const std::string& typed, const shell::Chart& chart);

// "Co&nfigure": a beep while busy, else the screen. It works on the program the shell runs.
void ShowCfgFrm();
// The screen, when it has been made.
CfgFrm* cfgScreen();
void UnloadCfgFrm();

}  // namespace brisko::ledger
