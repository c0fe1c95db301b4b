// "Report Printing": tick the payables reports, choose a block of periods (the prior year's
// marked "*"), the report date, the vendors for activity reports and 1099 forms, the 1099
// year and the output, and run them. Loaded with the program and kept; leaving it collapses it.
#pragma once

#include <vector>

#include "payables/payables_reports.h"
#include "payables/report_periods.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace brisko::payables {

class PayablesProgram;

class ReportFrm : public forms::Form {
 public:
  ReportFrm(PayablesProgram& program, QWidget* parent);

  forms::ControlArray<forms::Frame> Fr;  // 0 output, 1 reports, 2 periods, 3 vendors, 4 progress
  forms::ControlArray<forms::CheckBox> Check1;
  forms::ControlArray<forms::OptionButton> TY;
  forms::ListBox PeriodLst;
  forms::Label PriorLbl;
  forms::CommandButton PAll;
  forms::Label DateLbl;
  forms::TextBox DateTxt;
  forms::ControlArray<forms::OptionButton> RD;
  forms::ListBox VendorLst;
  forms::CommandButton CmdAll;
  forms::TextBox ProgTxt;
  forms::CommandButton CmdAbort;
  forms::ControlArray<forms::OptionButton> PrintType;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdHelp;

  PayablesReports Reports;
  const std::vector<ReportPeriod>& Periods() const { return periods_; }

  void PeriodLst_Click();
  void PAll_Click();
  void Check1_Click(int index);
  void CmdPrint_Click();
  void ResetControls();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 private:
  void RD_Click(int index);

  PayablesProgram& program_;
  std::vector<ReportPeriod> periods_;
  bool inPeriodClick_ = false;
  bool quietDate_ = false;
};

}  // namespace brisko::payables
