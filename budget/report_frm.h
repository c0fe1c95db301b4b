// "Report Printing": the budget's report screen. The user ticks statements and charts, the
// period, the comparison (budget or prior year), the output (printer, screen or e-mail), the
// copies and black-and-white charts; "Start Printing" runs the ticked reports in their fixed
// order through the output layer and then shows the viewer or sends the text as one message.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "budget/budget_output.h"
#include "budget/statements.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"
#include "runtime/day_date.h"

namespace brisko::budget {

class BudgetProgram;
class ViewFrm;

class ReportFrm : public forms::Form {
 public:
  ReportFrm(BudgetProgram& program, QWidget* workArea);
  ~ReportFrm() override;

  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox DateTxt;
  forms::ControlArray<forms::Frame> Fr;
  forms::ControlArray<forms::CheckBox> Ck;
  forms::ListBox MList;
  forms::OptionButton Bud;
  forms::OptionButton Prior;
  forms::ListBox CoaLst;
  forms::Label MsgLbl;
  forms::ControlArray<forms::OptionButton> PrintType;
  forms::TextBox CopyTxt;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdCancel;

  // Today, as the report date sees it; tests set their own.
  std::function<DayNumber()> Clock;

  void MList_Click();
  void SetReportCaptions();
  std::string SelectedPeriodName() const;
  void Ck_Click(int index);
  void PrintType_Click(int index);
  void ReportRun();

  // The viewer of the last screen run (made on first use).
  ViewFrm& viewer();
  // What the last run wrote to Temp.Txt (the text target's lines).
  const ReportText& reportText() const { return out_.text; }

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& cancel) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Deactivate() override;
  void Form_KeyDown(int& keyCode, int shift) override;

 private:
  enum class Output { Printer, Screen, Mail };
  Output output() const;
  bool PrepareReportOutput(int kind);
  bool SelectBudgetPrinter();
  void runReport(int box, const StatementRun& run);
  bool writeTextFile();
  void setRunning(bool running);

  BudgetProgram& program_;
  std::vector<std::string> monthNames_;  // per MList entry, the month's full name
  std::unique_ptr<ViewFrm> viewer_;
  BudgetOutput out_;
  // The run's printer: chosen once per run, one document per report (one for a fax).
  print::PrintSurface* printer_ = nullptr;
  bool documentOpen_ = false;
  bool textOpen_ = false;
  bool running_ = false;
};

}  // namespace brisko::budget
