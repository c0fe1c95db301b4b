// "Create and Edit Custom Reports": the custom report's title, ten heading slots and fifteen
// columns (five visible at a time), saved as Custom.rpt. Reached from the configuration
// screen, and every way out leads back there.
#pragma once

#include "formats/payroll/custom_report_rec.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

class CustomFrm : public forms::Form {
 public:
  CustomFrm(PayrollProgram& program, QWidget* workArea);

  forms::TextBox RptTitle;
  forms::Label RptRate;
  forms::ControlArray<forms::ComboBox> Hdg;  // 0..9
  forms::ControlArray<forms::TextBox> CH;    // titles of the visible columns
  forms::Label L1;                           // the separator line
  forms::Frame F;
  forms::ControlArray<forms::ListBox> RptLst;
  forms::ControlArray<forms::Label> CL;
  forms::HScrollBar HScroll1;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdDef;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdExit;

  void ShowColumns();
  void SetColumn(int visible);
  void LoadDefaults();
  // The definition as the screen holds it.
  const CustomReportRec& edited() const { return EditedReport; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 private:
  void save();
  void backToConfiguration();

  PayrollProgram& program_;
  CustomReportRec EditedReport;
  bool ShowingColumns = false;
};

}  // namespace brisko::payroll
