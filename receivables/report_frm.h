// KVAR's "Report Printing": tick the reports, choose a block of periods, the report date, the
// customers (for statements, the customer listing and activity) in code or ZIP order and the
// output, and start the run. Loaded with the program and kept; leaving it collapses it and
// erases the run's data.
#pragma once

#include <optional>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "receivables/logo_picture.h"
#include "receivables/report_data.h"

namespace brisko::receivables {

class ReceivablesProgram;

class ReportFrm : public forms::Form {
 public:
  ReportFrm(ReceivablesProgram& program, QWidget* parent);

  // 0 reports, 1 periods, 2 customers, 3 output and buttons, 4 the run's progress.
  forms::ControlArray<forms::Frame> Fr;
  forms::ControlArray<forms::CheckBox> Ck;  // 0-9 the reports, 10 "Sort Transactions"
  forms::Label L1;
  forms::ListBox PeriodLst;
  forms::CommandButton PAll;
  forms::Label Label1;
  forms::TextBox DateTxt;
  forms::ControlArray<forms::OptionButton> RD;
  forms::ListBox CustLst;
  forms::ListBox ZipLst;
  forms::CommandButton CmdSort;
  forms::CommandButton CmdAll;
  forms::ControlArray<forms::CommandButton> SelEMail;
  forms::ControlArray<forms::OptionButton> PrintType;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdPic;
  forms::CommandButton CmdHelp;
  forms::TextBox ProgTxt;
  forms::CommandButton CmdAbort;
  forms::PictureBox Pic;

  ReportRunState State;  // the report-run state
  const std::vector<ReportPeriodRow>& Periods() const { return periods_; }

  void PeriodLst_Click();
  void PAll_Click();
  void Ck_Click(int index);
  void CmdSort_Click();
  void SelEMail_Click(int index);
  void CmdPic_Click();
  void CmdPrint_Click();
  void ResetControls();
  // Shows the ZIP list (byZip) or the code list with the last customer selected and on top.
  void SortCustomerList(bool byZip);
  // The code list shown (not the ZIP list).
  bool codeListShown() const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 private:
  void RD_Click(int index);
  void listClicked(bool zip);
  forms::ListBox& shownList() { return codeListShown() ? CustLst : ZipLst; }

  ReceivablesProgram& program_;
  std::vector<ReportPeriodRow> periods_;
  std::optional<LogoPicture> logo_;
  bool inPeriodClick_ = false;
  bool quietDate_ = false;
};

}  // namespace brisko::receivables
