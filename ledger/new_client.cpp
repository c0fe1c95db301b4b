/*
 * Creates a new client from the open one and switches to it. The open books are saved first, which
 * closes the transaction file, so each way out reopens or reloads it.
 */
#include "ledger/new_client.h"

#include <filesystem>

#include "formats/ledger/ledger_files.h"
#include "ledger/cfg_frm.h"
#include "ledger/ledger_program.h"
#include "library/entry/entry_keys.h"
#include "library/shortcuts/client_folder.h"
#include "library/shortcuts/make_shortcut.h"
#include "runtime/data_file_name.h"
#include "shell/config_screen.h"
#include "shell/machine_folder.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

// The period starts at 1 because LoadAllData reports a current period of 0 as damage.
LedgerCfgRec newClientConfig(const LedgerCfgRec& current, const std::string& name) {
  LedgerCfgRec cfg = current;
  cfg.CompanyNameHead = name;
  cfg.CurrentPeriod = 1;
  cfg.PeriodBreaks = {};
  return cfg;
}

shell::Chart newClientChart(const shell::Chart& current) {
  shell::Chart chart = current;
  // Entry 0 is skipped and stays as copied.
  for (std::size_t i = 1; i < chart.ChartAccounts.size(); ++i) {
    chart.ChartAccounts[i].PriorYearPct = Currency{};
    chart.ChartAccounts[i].BalanceForward = Currency{};
  }
  return chart;
}

void LedgerProgram::AddNewClient() {
  shell::ShellGlobals& g = shellGlobals();
  SaveAllData(false, true);
  const std::string machine = shell::machineFolder();
  const std::string name = MAKESHORTCUT(0, "KVGL", machine, "", &shell::mainWindow());
  if (name.empty()) {
    OpenDataFiles();
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  const std::string oldPath = g.DataPath;
  const LedgerCfgRec cfg = newClientConfig(ledgerCfg(), name);
  // Switched before the saves, so the new configuration and chart go to the new folder and not
  // over the open client's.
  g.DataPath = clientFolderPath(machine, name);
  setLedgerCfg(cfg);
  FileError err = shell::SaveConfig();
  std::error_code ec;
  const std::string coa = findDataFile(g.DataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Coa));
  // A chart already in that folder is kept.
  if (!err && !std::filesystem::exists(coa, ec)) err = shell::SaveAccountFile(newClientChart(chart), g.DataPath);
  if (err) {
    // The new folder could not take the books: stay with the client that was open.
    shell::ShowFileError(err);
    g.DataPath = oldPath;
  }
  // Needed after a failure too: the shell's record already holds the new client's settings, and
  // reloading from the restored path brings the old ones back.
  LoadAllData(true);
  if (err) {
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  ShowCfgFrm();
  if (CfgFrm* screen = cfgScreen()) {
    screen->NameTxt.SetFocus();
    BKSHIGHLIGHT(screen->NameTxt.hWnd());
  }
}

}  // namespace brisko::ledger
