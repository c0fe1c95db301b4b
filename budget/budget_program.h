// KVBUDGET's side of the shell: its hooks over KVBUDGET.CFG, KVBUDGET.DAT and the ledger's
// files, its main-window menus, and the screens it owns. The tables every screen works on
// are `tables`; the configuration is the shell's record.
#pragma once

#include <memory>
#include <string>

#include "budget/budget_cfg.h"
#include "budget/budget_tables.h"
#include "shell/program_hooks.h"

namespace brisko::budget {

class BudFrm;
class CfgFrm;
class ReportFrm;

class BudgetProgram : public shell::ProgramHooks {
 public:
  BudgetProgram();
  ~BudgetProgram() override;

  FileError SaveAllData(bool withBackup) override;
  void ReopenDataFiles() override;
  void LoadAllData(bool full) override;
  void LoadMainMenus(shell::OpenFrm& frm) override;
  void UnloadProgramForms() override;
  std::string AskInput(const shell::InputRequest& request) override;

  // The shell's configuration record as the budget's fields.
  BudgetCfg cfg();
  int periods();
  // Writes KVBUDGET.DAT; a failure is said.
  void SaveBudgetData();

  // "No KVGL data found ...": Escape on it opens Change Data Path.
  void ShowNoLedgerData();
  // "Set Budget" and "Reports": the screen when the ledger holds data.
  bool ledgerHasData() const;
  void ShowBudFrm();
  void ShowCfgFrm();
  void ShowReportFrm();

  BudFrm& budFrm();
  CfgFrm& cfgFrm();
  ReportFrm& reportFrm();

  BudgetTables tables;

 private:
  std::unique_ptr<BudFrm> budFrm_;
  std::unique_ptr<CfgFrm> cfgFrm_;
  std::unique_ptr<ReportFrm> reportFrm_;
  // Only data read whole from the folder is ever written back to it.
  bool loaded_ = false;
};

// The running program: the shell's hooks.
BudgetProgram& budgetProgram();

// The user's month abbreviations.
MonthNames localeMonthNames();

}  // namespace brisko::budget
