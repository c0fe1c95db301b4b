// "Bank Reconciliation": a bank account of the chart reconciled against its statement for the
// current period. A thin screen over bank_rec.h; the controls carry the names UI scripts use.
#pragma once

#include <string>
#include <vector>

#include "ledger/bank_rec.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

namespace brisko::ledger {

class LedgerProgram;

class BankRecFrm : public forms::Form {
 public:
  BankRecFrm(LedgerProgram& program, QWidget* workArea);
  ~BankRecFrm() override;

  forms::ControlArray<forms::Label> Lbl1;  // 0..5 the captions; 5 the balance caption
  forms::ControlArray<forms::TextBox> NumTxt;  // 0 the statement, 1..5 the adjustments
  forms::ControlArray<forms::TextBox> AdjTxt;  // 0..4 the adjustment descriptions
  forms::Label OSLbl;
  forms::Label RecLbl;
  forms::TextBox BankTxt;
  forms::Label GLLbl;
  forms::Label BalLbl;
  forms::Label CheckCaption;
  forms::ListBox CheckLst;
  forms::Label OSCaption;
  forms::ListBox OSLst;
  forms::CommandButton CmdAll;
  forms::CommandButton CmdReset;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdPrior;

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void hideEvent(QHideEvent* event) override;

 private:
  const std::string& dataPath() const;
  std::string recPath() const;
  void buildCheckList();
  void loadRecFile();
  void saveRecFile();
  void showOutstanding();
  void recalculate();
  void showLedgerBalance();
  void changeAccount();
  void includePriorPeriod();
  void checkClicked();
  void outstandingClicked();
  void selectAll();
  void reset();
  void print();
  void leave();

  LedgerProgram& program_;
  std::string account_;  // the account reconciled (4 characters)
  std::string fileName_;
  std::int32_t first_ = 1, last_ = 0;
  std::vector<RecItem> items_;
  std::vector<bool> selected_;
  std::vector<std::string> outstanding_;
  Currency total_;
  Currency ledger_;
  bool suppress_ = false;
  bool left_ = true;
  bool priorIncluded_ = false;
};

void ShowBankRecFrm(LedgerProgram& program);
void UnloadBankRecFrm();

}  // namespace brisko::ledger
