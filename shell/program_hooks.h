// The procedures through which the shared shell calls back into one program's own module.
// Each accounting program implements them over its own files.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/file_error.h"

namespace brisko::shell {

class OpenFrm;

// What a program's AskInput passes on to the input dialog.
struct InputRequest {
  std::string prompt;
  std::string defaultText;
  bool useChoices = false;
  int maxLength = 0;
  bool dateMode = false;
  std::string caption;
  bool autoOk = false;
  bool upperCase = false;
  int choiceSet = 0;  // payables only: 0 its sort choices, -1 its three activity choices
};

class ProgramHooks {
 public:
  virtual ~ProgramHooks() = default;
  // Writes the configuration, flushes and closes every data file; with withBackup the
  // automatic backup runs when it is switched on and the program holds data. Returns the
  // first failure, so the exit road can tell the user.
  virtual FileError SaveAllData(bool withBackup) = 0;
  // Closes every data file without saving (a damaged file was found).
  virtual void CloseDataFiles() {}
  // Reopens the files that stay open while the program runs (budgeting has none).
  virtual void OpenDataFiles() {}
  // Before every screen change: in effect SaveAllData(false) then OpenDataFiles().
  virtual void ReopenDataFiles() = 0;
  // Reads every data file, loads or creates the configuration, sets caption and status bar.
  virtual void LoadAllData(bool full) = 0;
  virtual void LoadProgramForms() {}
  // Adds the program's menus to the main window when it is created.
  virtual void LoadMainMenus(OpenFrm& /*frm*/) {}
  virtual void UnloadProgramForms() = 0;
  virtual void AddNewClient() {}
  // Before the save that comes before starting another program: what that save leaves out
  // (payables' chart) or a screen that must close first (the ledger's reconciliation).
  virtual void BeforeStartingAnotherProgram() {}
  // Fills the program's choice captions and returns what the input dialog returns.
  virtual std::string AskInput(const InputRequest& request) = 0;
};

}  // namespace brisko::shell
