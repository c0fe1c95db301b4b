// The ledger's "Report Printing" screen: tick reports, choose a block of periods (and the
// payables postings not yet in the ledger), the report date and the output, then run.
// Every visit loads it afresh, with a new payables preview.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "ledger/reports/report_balances.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace brisko::ledger {

class LedgerProgram;

class ReportFrm : public forms::Form {
 public:
  explicit ReportFrm(LedgerProgram& program, QWidget* parent = nullptr);

  forms::ControlArray<forms::Frame> Fr;
  forms::ControlArray<forms::CheckBox> Check1;
  forms::ListBox PeriodLst;
  forms::CommandButton PAll;
  forms::Label DateLbl;
  forms::TextBox DateTxt;
  forms::ControlArray<forms::OptionButton> RD;
  forms::ListBox CoaLst;
  forms::CommandButton CmdAll;
  forms::ControlArray<forms::OptionButton> PrintType;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdHelp;
  forms::TextBox ProgTxt;
  forms::CommandButton CmdAbort;

  const ReportRange& Range() const { return range_; }
  const std::vector<LedgerTrnRec>& PreviewEntries() const { return preview_; }

  void PeriodLst_Click();
  void Check1_Click(int index);
  void CmdPrint_Click();

 protected:
  void Form_Load() override;
  void Form_Deactivate() override;
  void Form_Unload(int& cancel) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 private:
  void RD_Click(int index);
  void setDateText();
  std::string monthEndOf(const LedgerTrnRec& e) const;
  void setChoicesEnabled(bool enabled);

  LedgerProgram& program_;
  std::vector<LedgerTrnRec> preview_;
  ReportRange range_;
  int periodItems_ = 0;
  bool quietDate_ = false;  // a choice made by the code, not by the user
};

// Shows a new report screen; the Reports menu item stays disabled while it is open.
void ShowReportFrm(LedgerProgram& program);
void UnloadReportFrm();

}  // namespace brisko::ledger
