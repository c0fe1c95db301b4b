// KVAR's side of the shell: its hooks over the receivables files, the state of the period
// being edited that every screen shares, the main window's menus and the screens. The open
// period's transaction file stays open (and locked) from OpenDataFiles until SaveAllData;
// the customer file is held by the library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/receivables/period_files.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "receivables/charge_runs.h"
#include "receivables/period_sums.h"
#include "receivables/sales_codes.h"
#include "runtime/record_file.h"
#include "shell/program_hooks.h"

namespace brisko::forms {
class Form;
class MenuItem;
}

namespace brisko::receivables {

class CfgFrm;
class ChgFrm;
class CustFrm;
class DescFrm;
class InvFrm;
class ReportFrm;

class ReceivablesProgram : public shell::ProgramHooks {
 public:
  ReceivablesProgram();
  ~ReceivablesProgram() override;

  FileError SaveAllData(bool withBackup) override;
  void CloseDataFiles() override;
  void OpenDataFiles() override;
  void ReopenDataFiles() override { ReopenDataFiles(false); }
  // reloadAll: everything saved and read again.
  void ReopenDataFiles(bool reloadAll);
  void LoadAllData(bool full) override;
  void LoadProgramForms() override;
  void LoadMainMenus(shell::OpenFrm& frm) override;
  void UnloadProgramForms() override;
  void AddNewClient() override;
  // The input dialog with receivables' five sorting choices.
  std::string AskInput(const shell::InputRequest& request) override;

  // The configuration is the shell's record; these read and write it as receivables' fields.
  ReceivablesCfgRec cfg() const;
  void setCfg(const ReceivablesCfgRec& cfg);
  // Writes the configuration; a failure is shown.
  void saveConfig();

  // The edited period's transaction file as the program's (a damaged one goes to the
  // shell's damaged-file road); false when the program cannot go on.
  bool OpenTransFile();
  // The edited period's line file, for the invoice screens; a damaged one is kept as .BAD
  // and replaced by an empty file.
  void OpenLineFile();
  // Shows the screen a code names: "Chg", "Cus", "Des", "Inv", any other the background screen.
  void ReopenScreen(const std::string& code);
  // The sales codes read again, with every list that shows them.
  void LoadSalesCodes();
  // The lists that show the sales codes filled from the table.
  void FillSalesCodeLists();
  // The customer lists of the charges, invoice and report screens filled again and
  // CustomerCount set.
  void FillCustomerLists();
  // Records 1..TransactionCount() of the open transaction file.
  std::vector<ReceivablesInvRec> periodRecords() const;
  std::int32_t TransactionCount() const { return Period.index.count(); }
  // The status text of the period being edited, on the status bar.
  void ShowPeriodText();
  // Each customer's charges and credits in the edited period (codes not in the index at
  // position CustomerCount). showProgress: "UPDATING BALANCES ... " with the percentage on the
  // status bar, or on the report screen's progress bar with useProgressBar, which stops when
  // the report's abort is set.
  CustomerPeriodSums SumPeriodByCustomer(bool showProgress, bool useProgressBar);
  // The customers in index order, for the runs over all of them.
  CustomerBook customerBook() const;
  // "Total": asks which customer ("All" for every one) and shows its balance forward, the
  // open period's charges and credits and the balance.
  void ShowCustomerTotals(const std::string& defaultCode);

  RecordFile TransFile;
  RecordFile LineFile;
  PeriodTotals Period;  // RecordIndex, PeriodCharges, PeriodCredits
  std::int32_t CustomerCount = 0;
  std::string LastCustomerCode;
  SalesCodes Codes;
  // The note that renamed codes leave posted entries alone is shown once per screen load.
  bool RenameNoteShown = false;
  // The note that a sorted order lasts only this session is shown once per screen load.
  bool SortNoteShown = false;
  // "Recall" from the charges screen: the invoice screen shows this invoice's lines again.
  bool RecallRequested = false;
  std::string RecallReference;  // 14 characters

  CfgFrm* cfgFrm() const { return cfgFrm_.get(); }
  ChgFrm* chgFrm() const { return chgFrm_.get(); }
  CustFrm* custFrm() const { return custFrm_.get(); }
  DescFrm* descFrm() const { return descFrm_.get(); }
  InvFrm* invFrm() const { return invFrm_.get(); }
  ReportFrm* reportFrm() const { return reportFrm_.get(); }

 private:
  // False when the program cannot go on.
  bool lockDataFiles(std::initializer_list<const char*> names);
  void checkLogosAndVersion();
  void showScreen(forms::Form* form);
  void showChargesScreen();
  // The charges and invoice screens need a customer: without one the customer screen instead.
  void showEntryScreen(forms::Form* form);
  // False when the damaged-file road took over.
  bool convertCustomers();

  std::unique_ptr<CfgFrm> cfgFrm_;
  std::unique_ptr<ChgFrm> chgFrm_;
  std::unique_ptr<CustFrm> custFrm_;
  std::unique_ptr<DescFrm> descFrm_;
  std::unique_ptr<InvFrm> invFrm_;
  std::unique_ptr<ReportFrm> reportFrm_;
  // Set once the folder's configuration is in memory: only then is it ever written back.
  bool loaded_ = false;
};

// The program the shell runs, once its main entry has set it.
ReceivablesProgram& program();

// The larger and the smaller amount; equal amounts give the second.
Currency MaxAmount(Currency a, Currency b);
Currency MinAmount(Currency a, Currency b);

// The folder of the layout files (and of new client folders): the shell's machine folder.
std::string layoutFolder();


// The main window's menu item of that name, or nullptr.
forms::MenuItem* mainMenuItem(const char* name);

}  // namespace brisko::receivables
