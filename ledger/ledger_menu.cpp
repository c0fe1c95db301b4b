/*
 * Builds the main window's menus and binds their commands to the shell's shared routines or to the
 * ledger's screens and year commands. Handlers that need the ledger hold a plain pointer to the
 * program, so it must outlive the menus. The menu items also carry state in their tags, which is
 * cleared when the data folder is about to change.
 */
#include "ledger/ledger_menu.h"

#include "ledger/bank_rec_frm.h"
#include "ledger/cfg_frm.h"
#include "ledger/coa_frm.h"
#include "ledger/ledger_program.h"
#include "ledger/period_menu.h"
#include "ledger/reports/report_frm.h"
#include "ledger/trn_frm.h"
#include "ledger/year_commands.h"
#include "platform/forms/menu_item.h"
#include "shell/data_folders.h"
#include "shell/mail_commands.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shared_menus.h"

namespace brisko::ledger {

namespace {

// A null parent puts the entry at the top level. The reference returned is the live menu item, so
// the caller can attach its Click handler or set a tag on it.
forms::MenuItem& item(shell::OpenFrm& frm, forms::MenuItem* parent, const char* name, const char* caption,
                      const char* shortcut = "") {
  forms::MenuItem& it = frm.AddMenu(name, caption, parent);
  if (*shortcut) it.SetShortcut(shortcut);
  return it;
}

}  // namespace

// The tags are cleared before the folder browser opens, because a place kept for one folder's
// records means nothing in another's. FindMenu may find no such item, hence the test.
void ChangeDataPath_Click() {
  shell::OpenFrm& frm = shell::mainWindow();
  for (const char* name : {"Coa", "Transactions"}) {
    if (forms::MenuItem* it = frm.FindMenu(name)) it->SetTag("");
  }
  shell::BrowseDataFolder();
}

// ReopenDataFiles(true) writes the configuration and chart, closes the transaction file, then
// loads the folder afresh, so the data in memory is replaced as well as saved.
void SaveData_Click(LedgerProgram& program) {
  shell::BusyOn();
  program.ReopenDataFiles(true);
  shell::BusyOff();
}

void AddLedgerMenus(shell::OpenFrm& frm, LedgerProgram& program) {
  // The handlers run long after this function has returned, so each one that needs the program
  // captures a copy of this pointer.
  LedgerProgram* p = &program;
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  item(frm, &file, "ChangeDataPath", "Change &Data Path").Click = [] { ChangeDataPath_Click(); };
  item(frm, &file, "SaveData", "&Save Data", "Ctrl+S").Click = [p] { SaveData_Click(*p); };
  item(frm, &file, "Backup", "&Backup Data", "Ctrl+B").Click = [] { shell::BackupData(); };
  item(frm, &file, "Restore", "&Restore Data").Click = [] { shell::RestoreData(true); };
  item(frm, &file, "AutoRestore", "Restore from Auto Backup").Click = [] { shell::AutoRestoreData(); };
  item(frm, &file, "EMailData", "E-Mail Data Files", "Ctrl+E").Click = [] { shell::EMailData_Click(); };
  AddPeriodMenus(frm, file, program);
  item(frm, &file, "NewYear", "Start a New Year").Click = [p] { StartNewYear(*p); };
  item(frm, &file, "PriorYear", "&Go Back to Prior Year").Click = [p] { GoBackToPriorYear(*p); };
  AddChangeBreaksMenu(frm, file, program);
  item(frm, &file, "NewClient", "Add New &Client").Click = [] { shell::AddNewClient_Click(); };
  item(frm, &file, "PrinterSetup", "Printer Setup", "Ctrl+P").Click = [] { shell::PrinterSetup_Click(); };
  item(frm, &file, "PrintReports", "Print Reports", "Ctrl+R").Click = [p] { ShowReportFrm(*p); };
  item(frm, &file, "CheckUpdate", "Check for &Update").Click = [] { shell::AutoDL(); };
  item(frm, &file, "WhereAmI", "&Where am I?", "Ctrl+W").Click = [p] { p->ShowWhereAmI(true); };
  // Nothing is saved in this handler itself; it just unloads the main window.
  item(frm, &file, "Exit", "Save and E&xit").Click = [] { shell::mainWindow().Unload(); };
  shell::AddRunItems(frm, file);

  item(frm, nullptr, "Coa", "Chart of &Accounts").Click = [p] { ShowCoaFrm(*p); };
  item(frm, nullptr, "Transactions", "&Transactions").Click = [p] { ShowTrnFrm(*p); };
  forms::MenuItem& reports = item(frm, nullptr, "Reports", "&Reports");
  reports.SetTag("2");  // the report sort preselects "Date" until the user picks another
  reports.Click = [p] { ShowReportFrm(*p); };
  item(frm, nullptr, "BankRec", "&Bank Reconciliation").Click = [p] { ShowBankRecFrm(*p); };
  item(frm, nullptr, "Configure", "Co&nfigure").Click = [p] { ShowCfgFrm(); };
  shell::AddHelpMenu(frm, true);
}

}  // namespace brisko::ledger
