/*
 * Builds the main window's menu bar and ties each command to a handler. Commands about payroll
 * data or screens go to the PayrollProgram passed in, while backup, mail, printer and update
 * commands go to the shell's shared functions. Items appear in the order they are added, so the
 * order of the calls is the order on screen. The shared run items are added first and then given
 * payroll's own handler.
 */
#include "payroll/program/payroll_menu.h"

#include "library/frame/window_utils.h"
#include "payroll/program/payroll_program.h"
#include "payroll/program/qif_command.h"
#include "payroll/program/year_commands.h"
#include "payroll/screens/screen_common.h"
#include "platform/forms/menu_item.h"
#include "shell/data_folders.h"
#include "shell/mail_commands.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shared_menus.h"

namespace brisko::payroll {
namespace {

// Returns the new item so that its Click can be set in the same statement. A null parent puts it
// on the bar itself, and an empty shortcut sets none.
forms::MenuItem& item(shell::OpenFrm& frm, forms::MenuItem* parent, const char* name, const char* caption,
                      const char* shortcut = "") {
  forms::MenuItem& it = frm.AddMenu(name, caption, parent);
  if (*shortcut) it.SetShortcut(shortcut);
  return it;
}

// Position of a menu-bar item among the bar's items.
int barPosition(const shell::OpenFrm& frm, const forms::MenuItem& target) {
  // Looked up in the bar's own list, so it stays right when items are added before the target;
  // Qt's indexOf gives -1 for an action that is not there.
  return static_cast<int>(frm.MenuBar()->actions().indexOf(target.action()));
}

}  // namespace

void AddPayrollMenus(shell::OpenFrm& frm, PayrollProgram& program) {
  // The handlers run long after this function has returned and hold this pointer by value, so the
  // program object must outlive the menus.
  PayrollProgram* p = &program;
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  item(frm, &file, "ChangePath", "Change &Data Path").Click = [] { shell::BrowseDataFolder(); };
  // Saving closes the paycheck file, so the command goes through ReopenDataFiles, which saves and
  // then opens or reloads the data.
  item(frm, &file, "SaveData", "&Save Data", "Ctrl+S").Click = [p] {
    shell::BusyOn();
    p->ReopenDataFiles();
    shell::BusyOff();
  };
  item(frm, &file, "Backup", "&Backup Data", "Ctrl+B").Click = [] { shell::BackupData(); };
  item(frm, &file, "Restore", "&Restore Data").Click = [] { shell::RestoreData(); };
  item(frm, &file, "AutoRestore", "Restore from Auto Backup").Click = [] { shell::AutoRestoreData(); };
  item(frm, &file, "EMailData", "E-Mail Data Files", "Ctrl+E").Click = [] { shell::EMailData_Click(); };
  item(frm, &file, "TaxDeposits", "Tax Deposits", "Ctrl+T").Click = [p] { p->ShowScreenByKey("Tax"); };
  item(frm, &file, "DirectDeposit", "Direct Deposit").Click = [p] {
    BeepWhileBusyElse([p] { p->ShowScreenByKey("DD"); });
  };
  item(frm, &file, "ExportQif", "Export Checks to .QIF File").Click = [p] { ExportQif_Click(*p); };
  item(frm, &file, "SB0", "-");
  item(frm, &file, "NewYear", "Start a New &Year").Click = [p] { YearItem_Click(*p); };
  item(frm, &file, "PreviousYear", "&Previous Year").Click = [p] { PreviousYear_Click(*p); };
  // This handler belongs to the File menu itself, not to one of its items.
  file.Click = [p] { FileMenu_Click(*p); };
  item(frm, &file, "SB1", "-");
  shell::AddMicrMenu(frm, file);
  item(frm, &file, "AfterTheFact", "After-the-Fact Mode", "Ctrl+A").Click = [p] { p->ToggleAfterTheFactMode(); };
  item(frm, &file, "SB2", "-");
  item(frm, &file, "NewClient", "Add New &Client").Click = [] { shell::AddNewClient_Click(); };
  item(frm, &file, "PrinterSetup", "Printer Setup", "Ctrl+P").Click = [] { shell::PrinterSetup_Click(); };
  item(frm, &file, "FileUpdate", "Check for Update").Click = [] { shell::AutoDL(); };
  item(frm, &file, "Exit", "Save and E&xit").Click = [] { shell::mainWindow().Unload(); };
  shell::AddRunItems(frm, file);
  // The run items must already exist, as they are found by name and index, 0 to 5; an index
  // without an item is skipped. The new Click leads to StartProg_Click, which saves before it
  // starts the other program.
  for (int i = 0; i < 6; ++i) {
    // Payroll does not end on a save that failed.
    if (forms::MenuItem* run = frm.FindMenu("StartProg", i)) run->Click = [p, i] { p->StartProg_Click(i); };
  }

  item(frm, nullptr, "Employees", "&Employees").Click = [p] {
    BeepWhileBusyElse([p] { p->ShowScreenByKey("Emp"); });
  };
  item(frm, nullptr, "Paychecks", "Pay&checks").Click = [p] {
    BeepWhileBusyElse([p] { p->ShowScreenByKey("PRC"); });
  };
  item(frm, nullptr, "Reports", "&Reports").Click = [p] {
    BeepWhileBusyElse([p] { p->ShowScreenByKey("Rep"); });
  };
  // Not wrapped like its neighbours, because W2_Click does its own BeepWhileBusyElse.
  item(frm, nullptr, "W2", "&W-2").Click = [p] { p->W2_Click(); };
  item(frm, nullptr, "Configure", "Co&nfigure").Click = [p] {
    BeepWhileBusyElse([p] { p->ShowScreenByKey("Cfg"); });
  };
  // The reference is kept because the item's position on the bar is needed once the Help menu has
  // been added.
  forms::MenuItem& update = item(frm, nullptr, "CheckUpdate", "Check for &Update");
  update.Click = [] { shell::AutoDL(); };
  shell::AddHelpMenu(frm, true);
  // The bar's items bold, "Check for Update" and the Help menu after it at the right end.
  WNDMENUBOLD(&frm, 7, barPosition(frm, update));
}

}  // namespace brisko::payroll
