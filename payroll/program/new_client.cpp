/*
 * Creates a new client folder from within the open client and switches the program to it. The open
 * client is saved first, which also closes its paycheck file, so each way out must open or load
 * data again. The data path changes only after the new folder has taken its settings.
 */
#include "payroll/program/new_client.h"

#include "library/entry/entry_keys.h"
#include "library/shortcuts/client_folder.h"
#include "library/shortcuts/make_shortcut.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/program/payroll_program.h"
#include "payroll/screens/cfg_frm.h"
#include "shell/machine_folder.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

using shell::shellGlobals;

// Works on a copy, so fields not named here, such as the deduction slots, carry over to the new
// client.
PayrollCfgRec newClientConfig(const PayrollCfgRec& current, const std::string& name) {
  PayrollCfgRec cfg = current;
  cfg.EmployerName = name;
  for (std::string* field : {&cfg.TradeName, &cfg.EmployerAddress, &cfg.EmployerCityStateZip, &cfg.FederalId,
                             &cfg.StateId}) {
    field->clear();
  }
  return cfg;
}

void PayrollProgram::AddNewClient() {
  shell::ShellGlobals& g = shellGlobals();
  if (const FileError err = SaveAllData(false)) {
    shell::ShowMsg(saveFailedText(err), 3);
    OpenDataFiles();
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  // Client folders go beside the programs, or to the user's folder when that cannot be written.
  const std::string machine = shell::machineFolder();
  const std::string name = MAKESHORTCUT(0, "KVPR", machine, "", &shell::mainWindow());
  // An empty name means there is no new client; the current one is read back, as the save closed
  // its file.
  if (name.empty()) {
    LoadAllData(true);
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  const std::string folder = clientFolderPath(machine, name);
  if (const FileError err = writePayrollConfig(newClientConfig(cfg(), name), folder)) {
    // The new folder could not take the settings: stay with the client that was open.
    shell::ShowFileError(err);
    LoadAllData(true);
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  // LoadAllData reads from DataPath, so the path must be set before the call.
  g.DataPath = folder;
  LoadAllData(true);
  ShowScreenByKey("Cfg");
  CfgFrm& screen = cfgFrm();
  screen.OptLbl_Click(3);
  BKSHIGHLIGHT(screen.Txt1(0).hWnd());
}

}  // namespace brisko::payroll
