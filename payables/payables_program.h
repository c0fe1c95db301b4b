// KVAP's side of the shell: its eight hooks over KVAP.CFG, KVAP.INV and the library's vendor
// and memo files, its main-window menus and commands, and the screens it owns. The state
// every screen works on is `state`; the configuration is the shell's record, read and written
// here as PayablesCfgRec.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "payables/payables_state.h"
#include "runtime/day_date.h"
#include "shell/program_hooks.h"

namespace brisko::forms {
class Form;
class ListBox;
}

namespace brisko::payables {

class CfgFrm;
class CheckFrm;
class InvFrm;
class VndFrm;

// The pick lists that the payables screens keep filled: null or absent for a screen that is
// not loaded.
struct PickLists {
  forms::ListBox* reportVendors = nullptr;   // code, tab and name
  forms::ListBox* checkVendors = nullptr;    // codes
  forms::ListBox* invoiceVendors = nullptr;  // codes
  std::vector<forms::ListBox*> accountLists;      // account, tab and description
  std::vector<forms::ListBox*> descriptionLists;  // descriptions, sorted
};

class PayablesProgram : public shell::ProgramHooks {
 public:
  PayablesProgram();
  ~PayablesProgram() override;

  FileError SaveAllData(bool withBackup) override;
  void CloseDataFiles() override;
  void OpenDataFiles() override;
  void ReopenDataFiles() override;
  void LoadAllData(bool full) override;
  void LoadProgramForms() override;
  void LoadMainMenus(shell::OpenFrm& frm) override;
  void UnloadProgramForms() override;
  void AddNewClient() override;
  // The chart goes first, when payables changed it and the ledger is not working on it.
  void BeforeStartingAnotherProgram() override;
  std::string AskInput(const shell::InputRequest& request) override;

  // Shows the screen a three-letter code names ("Vnd"); any other the background screen.
  void ReopenScreen(const std::string& code);
  // Stores "000!" "unidentified account" in the chart and KVGL.COA; its chart position. Ends
  // the program when the ledger holds the folder.
  int AddUnidentifiedAccount();

  // The shell's configuration record as payables' fields, and back.
  PayablesCfgRec cfg() const;
  void setCfg(const PayablesCfgRec& cfg);

  // Menu commands.
  void FileMenu_Click();
  void SaveData_Click();
  void Where_Click();
  void ShowCfgFrm();
  void ShowVndFrm();
  void ShowInvFrm();
  void ShowCheckFrm();
  void QuickCheck_Click();
  void CheckDate_Click();

  CfgFrm& cfgFrm();
  VndFrm& vndFrm();
  InvFrm& invFrm();
  CheckFrm& checkFrm();

  PayablesState state;
  PickLists pickLists;
  // The date checks carry, kept for the program's run (see check_date.h).
  DayNumber ChosenCheckDate = 0;

  // A data-folder change: the vendor last used and the registers' places are forgotten.
  void forgetScreenPlaces();

 private:
  // False when loading cannot go on (a damaged vendor file: the shell has taken over).
  bool openFiles();
  // Rewrites KVGL.COA from memory when payables changed its chart since reading it and the
  // ledger is not working on the folder; the first failure.
  FileError saveChartIfChanged();
  // Where the paycheck import joins the start; the import itself comes with its screen.
  void ImportPaychecks(const std::string& fileDate);
  // A register names vendors: without one the vendor screen comes up instead.
  void showRegister(forms::Form& frm);

  std::unique_ptr<CfgFrm> cfgFrm_;
  std::unique_ptr<VndFrm> vndFrm_;
  std::unique_ptr<InvFrm> invFrm_;
  std::unique_ptr<CheckFrm> checkFrm_;
  // Only a configuration read from the folder is ever written back to it.
  bool loaded_ = false;
};

// The running program: the shell's hooks.
PayablesProgram& payablesProgram();

// The vendor lists of the other screens from the library's vendor index; sets VendorCount.
void FillVendorLists(PayablesProgram& program);
// The account and description lists of the registers from the chart; an empty chart first
// gets the unidentified account.
void FillAccountLists(PayablesProgram& program);
// Asks for a vendor code (offering `code`) or "All" and shows the year's totals.
void ShowVendorTotals(PayablesProgram& program, const std::string& code);

}  // namespace brisko::payables
