// "Enter or Change Chart of Accounts": the ledger's chart on the shell's chart screen, with an
// optional balance column, deletion, renumbering and clearing the year's balances. The controls
// carry the names UI scripts drive them by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledger/chart_edit.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "shell/chart_screen.h"

namespace brisko::ledger {

class LedgerProgram;

class CoaFrm : public shell::ChartScreen {
 public:
  CoaFrm(LedgerProgram& program, QWidget* workArea);
  ~CoaFrm() override;

  forms::CommandButton CmdDelete;
  forms::Frame BalFrame;
  forms::ControlArray<forms::OptionButton> BalOp;  // 0 "Current", 1 "YTD", 2 "Off"

  // The balance column's mode: 0 off, 1 current period, 2 year to date.
  int balanceMode() const { return balanceMode_; }

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& keyCode, int shift) override;

  // While payables works on the folder the chart stays as it is.
  bool chartFree() override;
  std::optional<Currency> rowBalance(std::int32_t n) const override;
  // A title type for an account with a balance is refused.
  bool mayEdit(int column, std::int32_t rec) override;
  // A new number is carried into every file that holds the old one first.
  void storeEdit(const LedgerCoaRec& old, const LedgerCoaRec& account) override;
  void accountInserted(std::int32_t at) override;
  void browseButtons(bool on) override;
  void VScroll1_KeyDown(int& keyCode, int shift) override;
  // The chart sorted back into number order and written; the place kept in the menu's tag.
  void leaving(std::int32_t kept) override;

 private:
  Currency ytdBalance(int position);
  void buildTotals();
  void showBalances(int mode);
  void clearAllBalances();
  // Carries a new number into every file that holds the old one; false (with the reason shown)
  // when nothing changed.
  bool renumberEverywhere(const std::string& oldNumber, const std::string& newNumber);
  void deleteAccount();

  LedgerProgram& program_;
  std::vector<Currency> balances_;  // index 0 the total; empty while the column is off
  int balanceMode_ = 0;
};

// Opens the screen (a beep while the program is busy); UnloadCoaFrm when the program's screens
// are unloaded.
void ShowCoaFrm(LedgerProgram& program);
void UnloadCoaFrm();
CoaFrm* coaScreen();

}  // namespace brisko::ledger
