// The report screen: the paychecks and reports to print, the period they cover (a pay date, a
// month, a quarter or the year, named by its ending date), the state, the employees for their
// histories and the output; "Start Printing / Sending" runs them in their fixed order.
#pragma once

#include <memory>
#include <string>

#include "payroll/reports/report_dispatch.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_run.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

class ReportFrm : public forms::Form {
 public:
  ReportFrm(PayrollProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Frame> FR;
  forms::ControlArray<forms::CheckBox> Ck1;
  forms::ControlArray<forms::OptionButton> PeriodOpt;
  forms::ListBox PeriodList;
  forms::ControlArray<forms::Label> Lbl;
  forms::ComboBox StateCbo;
  forms::ListBox EmpLst;
  forms::CommandButton CmdAll;
  forms::ControlArray<forms::OptionButton> PrintType;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdCPnl;
  forms::CommandButton CmdMemo;
  forms::CommandButton CmdHelp;
  forms::TextBox ProgTxt;
  forms::CommandButton CmdAbort;

  ReportState Report;
  // One routine per report; the later reports fill their rows.
  ReportTable Reports;

  void PeriodOpt_Click(int index);
  void CmdPrint_Click();
  // FirstCheck and LastCheck of the selected ending date; false when nothing is to print.
  bool SetPeriod();
  // What a report routine runs with: the data, the screen's choices and its questions.
  ReportRun run();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_KeyDown(int& keyCode, int shift) override;

 private:
  PeriodKind periodKind() const;
  void showStateChoice();
  void setChoicesEnabled(bool enabled);

  PayrollProgram& program_;
  std::unique_ptr<ReportDialogs> dialogs_;
  bool active_ = false;
};

}  // namespace brisko::payroll
