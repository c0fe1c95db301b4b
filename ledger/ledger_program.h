// The ledger's side of the shell: its hooks over KVGL.CFG, KVGL.TRN and KVGL.COA, and the
// state it keeps while it runs. KVGL.TRN stays open (and locked) from OpenDataFiles until
// SaveAllData, so payables and receivables see that the ledger is working on the folder.
#pragma once

#include <cstdint>
#include <string>

#include "formats/ledger/ledger_cfg.h"
#include "runtime/record_file.h"
#include "shell/chart_store.h"
#include "shell/program_hooks.h"

namespace brisko::forms {
class Form;
}

namespace brisko::ledger {

class PChange;

class LedgerProgram : public shell::ProgramHooks {
 public:
  FileError SaveAllData(bool withBackup) override { return SaveAllData(withBackup, true); }
  FileError SaveAllData(bool withBackup, bool alsoSaveChart);
  void CloseDataFiles() override;
  void OpenDataFiles() override;
  void ReopenDataFiles() override { ReopenDataFiles(false); }
  // reload: everything saved and read again ("Save Data").
  void ReopenDataFiles(bool reload);
  void LoadAllData(bool full) override;
  void LoadMainMenus(shell::OpenFrm& frm) override;
  void UnloadProgramForms() override;
  // A new client's folder with this client's settings and chart, then its configuration screen.
  void AddNewClient() override;
  void BeforeStartingAnotherProgram() override;
  std::string AskInput(const shell::InputRequest& request) override;

  // The configuration is the shell's record; these read and write it as the ledger's fields.
  LedgerCfgRec ledgerCfg() const;
  void setLedgerCfg(const LedgerCfgRec& cfg);

  // The status text, and with showMessage the period and backup summary.
  void ShowWhereAmI(bool showMessage);
  // Shows the screen an ActiveScreen code names ("Trn", "Rep"); any other the background.
  void ReopenScreen(const std::string& code);

  RecordFile TrnFile;
  std::int32_t TrnCount = 0;
  shell::Chart chart;
  PChange* PChangeForm = nullptr;  // the period-break screen, owned by the main window
  forms::Form* BankRecForm = nullptr;  // the bank reconciliation screen while it is loaded

 private:
  // False when the program cannot go on (a locked file; the library has said so).
  bool openTrnFile();
};

}  // namespace brisko::ledger
