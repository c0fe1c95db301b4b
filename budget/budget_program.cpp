/*
 * Ties the budget tables and screens to the shell. LoadAllData reads the data folder into the
 * shell's configuration record and the program's tables, and sets loaded_ only when that succeeds;
 * the save methods do nothing until then. Screens are made when first asked for and kept for
 * later. The menu commands lead to these methods or straight to the shell's shared commands, and
 * the budget and report screens open only when the ledger has data to work on.
 */
#include "budget/budget_program.h"

#include <QtCore/QLocale>
#include <QtWidgets/QApplication>

#include "budget/bud_frm.h"
#include "budget/budget_loader.h"
#include "budget/cfg_frm.h"
#include "budget/report_frm.h"
#include "budget/view_frm.h"
#include "library/backup/backup_routines.h"
#include "library/paths/file_tests.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/qt_text.h"
#include "runtime/data_file_name.h"
#include "shell/config_screen.h"
#include "shell/data_folders.h"
#include "shell/input_frm.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shared_menus.h"
#include "shell/shell_globals.h"

namespace brisko::budget {

using shell::shellGlobals;

namespace {

// Qt stacks override cursors, so one restore may only uncover another; the loop runs until none is
// left.
void restoreDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

std::string errorText(const FileError& err, const char* what) {
  return "Error " + std::to_string(err.number()) + "\n" + err.text + "\n\n" + what;
}

// The busy state is read when the command is chosen, not when the menu is built. A refused command
// is dropped, not queued.
void beepWhileBusyElse(const std::function<void()>& command) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  command();
}

}  // namespace

// The shell's Hooks must already be set to a BudgetProgram; for an object of another type the cast
// throws std::bad_cast.
BudgetProgram& budgetProgram() { return dynamic_cast<BudgetProgram&>(*shellGlobals().Hooks); }

MonthNames localeMonthNames() {
  MonthNames names;
  const QLocale locale = QLocale::system();
  // QLocale counts months from 1, the array from 0.
  for (int m = 1; m <= 12; ++m) names[static_cast<std::size_t>(m - 1)] = forms::fromQt(locale.monthName(m, QLocale::ShortFormat));
  return names;
}

BudgetProgram::BudgetProgram() = default;
BudgetProgram::~BudgetProgram() = default;

// Built from the shell's record at each call, so no view is kept across a reload.
BudgetCfg BudgetProgram::cfg() { return BudgetCfg(shellGlobals().Config.raw()); }

int BudgetProgram::periods() { return cfg().periodsPerYear(); }

// ---- the hooks

FileError BudgetProgram::SaveAllData(bool withBackup) {
  shell::ShellGlobals& g = shellGlobals();
  // After a load that did not finish, the tables may be partly filled; returning here keeps them
  // from being written over the files.
  if (!loaded_) return {};
  FileError first = shell::SaveConfig();
  // The budgets are written even when the configuration could not be, and the first error is the
  // one returned: if both fail, the caller hears of the configuration.
  if (const FileError err = saveBudgetData(g.DataPath, tables); err && !first) first = err;
  if (withBackup && cfg().integer(cfg_at::AutoBackup) != 0 && tables.RowCount > 0) {
    FCAUTOBACKUP(g.ProgramId, g.DataPath, &shell::mainWindow());
  }
  return first;
}

void BudgetProgram::SaveBudgetData() {
  if (!loaded_) return;
  if (const FileError err = saveBudgetData(shellGlobals().DataPath, tables)) {
    shell::ShowMsg(errorText(err, "The data could not be saved."), 3);
  }
}

// Writes the configuration and the budgets, without the automatic backup, and tells the user of an
// error itself instead of returning it.
void BudgetProgram::ReopenDataFiles() {
  if (const FileError err = SaveAllData(false)) shell::ShowMsg(errorText(err, "The data could not be saved."), 3);
}

void BudgetProgram::LoadAllData(bool /*full*/) {
  shell::ShellGlobals& g = shellGlobals();
  // Cleared before anything is read, so that every way out except success leaves saving switched
  // off.
  loaded_ = false;
  // Both files are tested before the first read, and a failed test ends the program with nothing
  // loaded.
  for (const char* name : {"KVBUDGET.CFG", "KVBUDGET.DAT"}) {
    if (FILELOCKERROR(findDataFile(g.DataPath, name)) != 0) shell::EndProgramAtOnce(1);
  }
  // The loader has no windows of its own: saving the configuration and asking about later data
  // come back here through the hooks. Only answer 1 lets the load go on.
  BudgetLoadHooks hooks;
  hooks.saveConfig = [] { return shell::SaveConfig(); };
  hooks.goOnWithLaterData = [](int version) { return shell::ShowMsg(laterDataQuestion(version), 0, 3, 1) == 1; };
  hooks.months = localeMonthNames();
  // The configuration is read straight into the shell's record, the one the saveConfig hook writes
  // out.
  const BudgetLoad load = loadBudgetData(g.DataPath, g.Config.raw(), tables, hooks);
  switch (load.outcome) {
    case BudgetLoad::Outcome::Loaded:
      break;
    case BudgetLoad::Outcome::Damaged:
      shell::ShowReadingLabel(false);
      shell::DataFileError(load.damaged);
      // The program goes on with loaded_ false, so the damaged folder is not saved over.
      return;
    case BudgetLoad::Outcome::Declined:
      restoreDefaultPointer();
      shell::EndProgramAtOnce();
    case BudgetLoad::Outcome::Failed:
      shell::ShowReadingLabel(false);
      // The wait pointer and the input form go first, so that the error message is not shown
      // beneath them.
      restoreDefaultPointer();
      shell::UnloadInputForm();
      shell::ShowMsg(errorText(load.error, "occured while reading data."), 9, 1);
      shell::EndProgramAtOnce(1);
  }
  loaded_ = true;
  // The company name comes from the configuration just read, so the caption can be set only now.
  shell::SetMainCaption(cfg().text(cfg_at::CompanyName, 32));
  shell::LayoutStatusBar();
  shell::ShowReadingLabel(false);
  // Only a notice, shown once the reading label is gone; the data stays loaded.
  if (!load.missingAccounts.empty()) shell::ShowMsg(missingAccountsText(load.missingAccounts), 3, 1);
}

// Tests the members directly, because budFrm(), cfgFrm() and reportFrm() would create a form just
// to unload it. The objects are kept, and a later Show call uses them again.
void BudgetProgram::UnloadProgramForms() {
  if (budFrm_ && budFrm_->Loaded()) budFrm_->Unload();
  if (cfgFrm_ && cfgFrm_->Loaded()) cfgFrm_->Unload();
  if (reportFrm_) {
    if (reportFrm_->Loaded()) reportFrm_->Unload();
    // The viewer belongs to the report form but can be loaded on its own, so it is tested apart
    // from it.
    if (reportFrm_->viewer().Loaded()) reportFrm_->viewer().Unload();
  }
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
}

std::string BudgetProgram::AskInput(const shell::InputRequest& r) {
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, {}, r.dateMode, r.caption, false,
                              true);
}

// ---- screens

bool BudgetProgram::ledgerHasData() const {
  // All three must hold: a period with data, more than one row, and a row where the income
  // statement starts. A chart with a single row counts as no data.
  return tables.LastDataPeriod != 0 && tables.RowCount > 1 && tables.FirstIncomeRow != 0;
}

void BudgetProgram::ShowNoLedgerData() {
  const int answer = shell::ShowMsg(
      "No KVGL data found in current data path. There must be at least one transaction in KVGL.", 3, 2, 1);
  // Answer 0 leads on to choosing another folder; any other answer leaves things as they are.
  if (answer == 0) shell::BrowseDataFolder();
}

// Needs the main window's work area, so the form is made at first use and not in the constructor,
// which main runs before the shell starts.
BudFrm& BudgetProgram::budFrm() {
  if (!budFrm_) budFrm_ = std::make_unique<BudFrm>(*this, shell::mainWindow().WorkArea());
  return *budFrm_;
}

CfgFrm& BudgetProgram::cfgFrm() {
  if (!cfgFrm_) cfgFrm_ = std::make_unique<CfgFrm>(*this, shell::mainWindow().WorkArea());
  return *cfgFrm_;
}

void BudgetProgram::ShowBudFrm() {
  if (!ledgerHasData()) {
    ShowNoLedgerData();
    return;
  }
  shell::ShowScreen(budFrm());
}

// Has no test for ledger data, so the configuration can be opened on an empty ledger too.
void BudgetProgram::ShowCfgFrm() { shell::ShowScreen(cfgFrm()); }

ReportFrm& BudgetProgram::reportFrm() {
  if (!reportFrm_) reportFrm_ = std::make_unique<ReportFrm>(*this, shell::mainWindow().WorkArea());
  return *reportFrm_;
}

void BudgetProgram::ShowReportFrm() {
  if (!ledgerHasData()) {
    ShowNoLedgerData();
    return;
  }
  shell::ShowScreen(reportFrm());
}

// ---- menus

void BudgetProgram::LoadMainMenus(shell::OpenFrm& frm) {
  // A null parent puts the item on the menu bar itself, as for Set Budget, Reports and Configure
  // below. The handlers that capture this need the program to outlive the menus; main keeps it for
  // the whole run.
  auto item = [&frm](forms::MenuItem* parent, const char* name, const char* caption,
                     const char* shortcut = "") -> forms::MenuItem& {
    forms::MenuItem& it = frm.AddMenu(name, caption, parent);
    if (*shortcut) it.SetShortcut(shortcut);
    return it;
  };
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  file.Click = [] { shell::SaveConfig(); };
  item(&file, "ChangePath", "Change &Data Path").Click = [] { shell::BrowseDataFolder(); };
  item(&file, "Save", "&Save Data", "Ctrl+S").Click = [this] {
    shell::BusyOn();
    ReopenDataFiles();
    shell::BusyOff();
  };
  item(&file, "Backup", "&Backup Data", "Ctrl+B").Click = [] { shell::BackupData(); };
  item(&file, "Restore", "&Restore Data").Click = [] { shell::RestoreData(true); };
  item(&file, "AutoRestore", "Restore from Auto Backup").Click = [] { shell::AutoRestoreData(); };
  item(&file, "EMailData", "E-Mail Data Files", "Ctrl+E").Click = [this] {
    beepWhileBusyElse([this] { shell::MailDataFiles(rtrimText(cfg().text(cfg_at::CompanyName, 32))); });
  };
  item(&file, "SBar", "-");
  item(&file, "Prtr", "Printer Setup", "Ctrl+P").Click = [] { shell::PrinterSetup_Click(); };
  item(&file, "Rpt", "Print Reports", "Ctrl+R").Click = [this] { beepWhileBusyElse([this] { ShowReportFrm(); }); };
  item(&file, "CheckUpdate", "Check for &Update").Click = [] { shell::AutoDL(); };
  item(&file, "SepBar2", "-");
  item(&file, "Exit", "Save and E&xit").Click = [] { shell::mainWindow().Unload(); };
  shell::AddRunItems(frm, file);

  item(nullptr, "Budget", "Set &Budget").Click = [this] { beepWhileBusyElse([this] { ShowBudFrm(); }); };
  item(nullptr, "Reports", "&Reports").Click = [this] { beepWhileBusyElse([this] { ShowReportFrm(); }); };
  item(nullptr, "Configure", "Co&nfigure").Click = [this] { beepWhileBusyElse([this] { ShowCfgFrm(); }); };
  shell::AddHelpMenu(frm, true);
}

}  // namespace brisko::budget
