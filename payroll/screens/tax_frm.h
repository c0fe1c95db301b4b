// The tax-deposit screen: one deposit at a time from KVPR.TDR under a scroll bar, the last
// position an empty new deposit; saved deposits print as a detail list or a summary.
#pragma once

#include <string>

#include "payroll/print/deposit_report.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

class TaxFrm : public forms::Form {
 public:
  TaxFrm(PayrollProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> Lbl;       // 0..10 beside the amount boxes
  forms::ControlArray<forms::TextBox> AmtTxt;  // 0 federal 941, 1..6 deduction slots, 7..10 employer taxes
  forms::ControlArray<forms::Frame> Fr;        // 0 paycheck deductions, 1 taxes calculated on ledger
  forms::Label PayDateLbl;
  forms::TextBox PayDateTxt;
  forms::Label DepDateLbl;
  forms::TextBox DepDateTxt;
  forms::Label PosLbl;
  forms::HScrollBar HScroll1;
  forms::CommandButton CmdSave;
  forms::ControlArray<forms::CommandButton> CmdPrint;  // 0 detail, 1 summary
  forms::CommandButton CmdHelp;

  int NewDepositPos = 1;

  void ShowDeposit(int n);
  // False when a date is no date (the focus is on it) or a write failed.
  bool SaveDeposit();
  void PrintDeposits(int summary);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  std::string depositFile() const;
  DepositLabels labels();
  void setScrollRange();

  PayrollProgram& program_;
};

}  // namespace brisko::payroll
