// KVPR's side of the shell: the hooks over payroll's data store, its main-window menus and
// the notices of its start. The configuration lives in two forms: the shell's record (which
// the shell edits for window place, printers and mail) and the store's PayrollCfgRec; each
// hook hands it across before and after the store's own work.
#pragma once

#include <string>

#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_store.h"
#include "shell/program_hooks.h"

namespace brisko::payroll {

class PayrollProgram : public shell::ProgramHooks {
 public:
  FileError SaveAllData(bool withBackup) override;
  void CloseDataFiles() override;
  void OpenDataFiles() override;
  void ReopenDataFiles() override;
  // Payroll always loads in full.
  void LoadAllData(bool full) override;
  void LoadProgramForms() override;
  void LoadMainMenus(shell::OpenFrm& frm) override;
  void UnloadProgramForms() override;
  std::string AskInput(const shell::InputRequest& request) override;

  PayrollStore store;

 private:
  void takeShellConfig();
  void giveShellConfig();
  PayrollLoadHooks loadHooks() const;
  void checkTaxTableYear();
  void showYearReminder();

  // Only configuration read from the folder is ever written back to it.
  bool loaded_ = false;
  bool started_ = false;
};

}  // namespace brisko::payroll
