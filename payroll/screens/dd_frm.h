// The direct-deposit screen: the employer's bank routing number, the effective date and a
// batch description name the file that pays the last payroll's net pay into the employees'
// accounts; the file is written, and mailed to the bank when asked.
#pragma once

#include <string>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

class DDFrm : public forms::Form {
 public:
  DDFrm(PayrollProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox RoutingTxt;
  forms::TextBox DateTxt;
  forms::TextBox BatchDescTxt;
  forms::ControlArray<forms::CommandButton> SendCmd;  // 0 create, 1 create and e-mail
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdExit;

  // Writes the file and, with `email` 1, mails it.
  void DoACH(int email);
  // n zeros, the mask of a numeric field.
  static std::string Zeros(int n);

  int FirstAchCheck = 1;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_KeyDown(int& keyCode, int shift) override;

 private:
  void leave();
  void mailFile(const std::string& fileName);

  PayrollProgram& program_;
  bool active_ = false;
};

}  // namespace brisko::payroll
