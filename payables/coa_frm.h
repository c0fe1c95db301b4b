// "Enter or Change Chart of Accounts" in payables: the ledger's chart on the shell's chart
// screen, where accounts are added and their type, level, prior-year percentage and
// description changed. Numbers and title types stay the ledger's to change, and nothing
// changes while the ledger holds the folder. Each visit loads it afresh; leaving stores it.
#pragma once

#include "shell/chart_screen.h"

namespace brisko::payables {

class PayablesProgram;

class CoaFrm : public shell::ChartScreen {
 public:
  CoaFrm(PayablesProgram& program, QWidget* workArea);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& keyCode, int shift) override;

  // The ledger's KVGL.TRN held elsewhere: refused after the library's message.
  bool chartFree() override;
  // Numbers and title types are refused with a message.
  bool mayEdit(int column, std::int32_t rec) override;
  void showCodeRefusal(shell::CodeCheck check) override;
  void storeEdit(const LedgerCoaRec& old, const LedgerCoaRec& account) override;
  void accountInserted(std::int32_t at) override;
  void VScroll1_KeyDown(int& keyCode, int shift) override;
  // KVGL.COA is rewritten, and the registers' lists rebuilt, only after a change; the menu's
  // tag keeps the current row's account.
  void leaving(std::int32_t kept) override;

 private:
  PayablesProgram& program_;
  bool changed_ = false;  // an account was added or changed during the visit
};

}  // namespace brisko::payables
