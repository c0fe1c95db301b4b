/*
 * Connects the payables program to the shared shell: it loads and saves the books, builds the
 * menus and opens the screens. The configuration lives as raw bytes in the shell's globals and is
 * decoded on demand, while the chart, counts and indexes live in the program's state. Loading
 * fills these in a fixed order and sets loaded_ only at its very end, and saving relies on that
 * flag to leave the configuration of a half-loaded folder alone. Menu handlers find the program
 * through the shell's hooks and so need no pointer of their own.
 */
#include "payables/payables_program.h"

#include <QtWidgets/QApplication>
#include <filesystem>

#include "library/backup/backup_routines.h"
#include "library/lists/list_routines.h"
#include "library/paths/file_tests.h"
#include "library/shortcuts/client_folder.h"
#include "library/shortcuts/make_shortcut.h"
#include "library/vendors/vendor_routines.h"
#include "payables/cfg_frm.h"
#include "payables/check_frm.h"
#include "payables/inv_frm.h"
#include "payables/check_date.h"
#include "payables/payables_loader.h"
#include "payables/q_check.h"
#include "payables/vendor_totals.h"
#include "payables/vnd_frm.h"
#include "platform/forms/list_box.h"
#include "platform/forms/menu_item.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/data_folders.h"
#include "shell/input_frm.h"
#include "shell/mail_commands.h"
#include "shell/machine_folder.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shared_menus.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

namespace {

// Looks up DataPath on each call, so names follow at once when AddNewClient moves to another
// folder.
std::string dataFile(const char* name) { return findDataFile(shellGlobals().DataPath, name); }

// Qt keeps override cursors on a stack, so one restore would uncover only the one below; the loop
// empties the stack.
void restoreDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Any failure of loading but the damage the shell offers to restore: the program ends.
[[noreturn]] void readingFailed(PayablesProgram& program, const FileError& err) {
  // The label, the pointer and the input form are dealt with before the message appears, and the
  // files are closed before the program ends. As this never returns, callers need no return of
  // their own after it.
  shell::ShowReadingLabel(false);
  restoreDefaultPointer();
  shell::UnloadInputForm();
  program.CloseDataFiles();
  shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text + "\n\noccured while reading data.", 9);
  shell::EndProgramAtOnce(1);
}

std::string savedFailedText(const FileError& err) {
  return "Error " + std::to_string(err.number()) + "\n" + err.text + "\n\nThe data could not be saved.";
}

// An empty command is accepted: such an item beeps while the program is busy and otherwise does
// nothing.
void beepWhileBusyElse(const std::function<void()>& command) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  if (command) command();
}

}  // namespace

// The cast is to a reference, so hooks of another program would raise std::bad_cast instead of
// giving a null pointer.
PayablesProgram& payablesProgram() { return dynamic_cast<PayablesProgram&>(*shellGlobals().Hooks); }

PayablesProgram::PayablesProgram() = default;
PayablesProgram::~PayablesProgram() = default;

// Each call decodes a fresh copy. Changes to it are lost unless they go back through setCfg, and a
// copy held across a load goes stale.
PayablesCfgRec PayablesProgram::cfg() const { return PayablesCfgRec::fromBytes(shellGlobals().Config.raw()); }

// Changes only the record in memory; shell::SaveConfig has to follow for the change to reach the
// disk.
void PayablesProgram::setCfg(const PayablesCfgRec& c) { c.encode(shellGlobals().Config.raw()); }

// ---- the hooks

FileError PayablesProgram::SaveAllData(bool withBackup) {
  shell::ShellGlobals& g = shellGlobals();
  FileError first;
  // An unfinished load leaves loaded_ false, so its configuration is not written back. Only this
  // step's error is returned to the caller.
  if (loaded_) first = shell::SaveConfig();
  // The files are closed before the flush and the backup, and they stay closed: a caller that goes
  // on working must open them again.
  CloseDataFiles();
  FLUSHFILE(dataFile("KVAP.INV"));
  const PayablesCfgRec c = cfg();
  // The automatic backup needs a finished load, the setting switched on, at least one vendor and
  // at least one invoice or check, so empty books do not produce one.
  if (withBackup && loaded_ && c.AutoBackup != 0 && state.VendorCount >= 1 &&
      (state.UnpaidCount >= 1 || state.ChecksCount >= 1)) {
    FCAUTOBACKUP(g.ProgramId, g.DataPath, &shell::mainWindow());
  }
  return first;
}

void PayablesProgram::CloseDataFiles() {
  APCLOSEFILES();
  state.InvoiceFile.close();
}

// False means that the vendor file failed and the user has been told. A failure on the invoice
// file ends the program instead.
bool PayablesProgram::openFiles() {
  shell::ShellGlobals& g = shellGlobals();
  // Here -1 is the success value, and anything else counts as a damaged vendor file.
  if (APOPENVNDFILE(g.DataPath) != -1) {
    shell::ShowReadingLabel(false);
    shell::DataFileError("vendor file");
    return false;
  }
  APOPENMEMOFILE(g.DataPath);
  // An invoice file that is already open is kept, so calling this twice does not open it again.
  if (!state.InvoiceFile.isOpen()) {
    FileError err;
    state.InvoiceFile =
        RecordFile::open(dataFile("KVAP.INV"), PayablesInvRec::kLength, RecordFile::Mode::ReadWrite, &err);
    if (!state.InvoiceFile.isOpen()) readingFailed(*this, err);
  }
  return true;
}

void PayablesProgram::OpenDataFiles() { openFiles(); }

void PayablesProgram::ReopenDataFiles() {
  // A failed save is shown but does not stop the files from being opened again, so the screens can
  // go on using them.
  if (const FileError err = SaveAllData(false)) shell::ShowMsg(savedFailedText(err), 3);
  OpenDataFiles();
}

// The order matters: the period table is checked before it is used as an index, the chart is read
// before the ledger balance that looks an account up in it, and the vendor count is known before
// the vendor conversion loops over it. Each early return leaves loaded_ false.
void PayablesProgram::LoadAllData(bool full) {
  shell::ShellGlobals& g = shellGlobals();
  shell::ShowReadingLabel(true);
  loaded_ = false;
  CloseDataFiles();
  // The lock tests come after this program's own files are closed. One failing file is enough to
  // end the program.
  for (const char* name : {"KVAP.CFG", "KVAP.VND", "KVAP.INV", "KVAP.MEM", "KVGL.COA"}) {
    if (FILELOCKERROR(dataFile(name)) != 0) {
      CloseDataFiles();
      shell::EndProgramAtOnce(1);
    }
  }
  if (!openFiles()) return;
  // Everything derived from the previous folder is cleared first, so a load that stops midway
  // leaves none of its chart, indexes or balance behind.
  state.chart = shell::Chart{};
  state.ChartChanged = false;
  state.clearIndexes();
  state.LedgerCashBalance = Currency();
  state.LiveRecordCount = 0;

  const PayablesCfgLoad load = loadPayablesConfig(g.DataPath);
  if (load.error) readingFailed(*this, load.error);
  // Stored before the checks below because cfg() decodes from these shared bytes.
  g.Config.raw() = load.cfg.raw;
  const PayablesCfgRec c = cfg();
  shell::SetMainCaption(c.CompanyName1);
  shell::SetStatusText(editingPeriodText(c.CurrentPeriod));
  shell::LayoutStatusBar();
  // Only data newer than the program raises the question, and any answer other than 1 ends the
  // program before a conversion has run.
  if (c.DataVersion > kPayablesDataVersion && shell::ShowMsg(dataVersionQuestion(c.DataVersion), 0, 0, 0) != 1) {
    CloseDataFiles();
    shell::EndProgramAtOnce();
  }
  // A table that points outside itself or the file would have every screen read garbage.
  if (!c.periodTableReadable(state.InvoiceFile.count())) {
    shell::ShowReadingLabel(false);
    shell::DataFileError("period table");
    return;
  }
  // CurrentPeriod is used as an index here, which relies on the table check above. In period 2
  // with breaks 12 and 20, the live count is 20.
  state.LiveRecordCount = c.PeriodBreaks[c.CurrentPeriod];

  bool damaged = false;
  if (const FileError err = shell::readChartFile(g.DataPath, state.chart, damaged)) readingFailed(*this, err);
  if (damaged) {
    shell::ShowReadingLabel(false);
    shell::DataFileError("COA file");
    return;
  }
  const CashBalance cash = ledgerCashBalance(g.DataPath, state.chart, c.CashAccount);
  if (cash.error) readingFailed(*this, cash.error);
  if (cash.damaged) {
    shell::ShowReadingLabel(false);
    shell::DataFileError("KVGL data");
    return;
  }
  state.LedgerCashBalance = cash.balance;

  // Sets VendorCount, which the memo steps below use as their limit.
  FillVendorLists(*this);
  if (load.cfg.clearVendorMemoNumbers) {
    // Older vendor files held a memo pointer of another kind there.
    for (std::int32_t i = 0; i < state.VendorCount; ++i) {
      VendorRec v;
      APGETVND(i, v);
      v.MemoRecord = 0;
      // The last argument is -1 for the final vendor and 0 before it: with three vendors the calls
      // pass 0, 0 and -1.
      APPUTOLDVND(i, v, 0, i + 1 == state.VendorCount ? -1 : 0);
    }
  }
  if (load.cfg.convertMemos) APMEMOCONV(state.VendorCount);
  // The upgraded record goes with the converted vendors: written only now, so that damage found
  // before leaves the folder as it was, and at once, so that no conversion ever runs twice.
  if (load.cfg.rewrite) {
    if (const FileError err = shell::SaveConfig()) readingFailed(*this, err);
  }
  APFILLMEMOARRAY(state.VendorCount);
  // Runs after the chart is read, and may add a placeholder account if that chart is empty.
  FillAccountLists(*this);
  shell::ShowReadingLabel(false);

  const std::string paychecks = dataFile("KVPR.PRC");
  // Only a full load looks at the paycheck file; AddNewClient loads with false and skips it.
  if (full && c.NoPaycheckImport == 0 && std::filesystem::exists(paychecks)) {
    const std::string date = fileDateText(paychecks);
    if (!trimText(c.PayrollAccount).empty() && fixedText(date, 20) != c.LastPaycheckFileDate) ImportPaychecks(date);
  }

  // The configuration is decoded again here instead of using the copy from above, so the indexes
  // follow the record as it stands after the steps in between.
  switch (state.buildIndexes(cfg())) {
    case PayablesState::IndexBuild::Built:
      break;
    case PayablesState::IndexBuild::AmountOutOfRange:
      shell::DataFileError("invoice/check amount(s)");
      return;
    case PayablesState::IndexBuild::ReadFailed:
      // The result carries no error number of its own, so EIO stands in for it. No break is
      // needed, as the call does not return.
      readingFailed(*this, fileErrorFromErrno(EIO));
  }
  // Reached only when every step has succeeded; from here on SaveAllData may write the
  // configuration and make backups.
  loaded_ = true;
}

void PayablesProgram::ImportPaychecks(const std::string& /*fileDate*/) {}

void PayablesProgram::LoadProgramForms() {
  // The registers load here, so that their pick lists exist before the data.
  invFrm().Load();
  checkFrm().Load();
}

void PayablesProgram::UnloadProgramForms() {
  // The pointers are tested directly below because the accessor functions would build a missing
  // form just to unload it.
  forgetScreenPlaces();
  if (cfgFrm_ && cfgFrm_->Loaded()) cfgFrm_->Unload();
  if (vndFrm_ && vndFrm_->Loaded()) vndFrm_->Unload();
  if (invFrm_ && invFrm_->Loaded()) invFrm_->Unload();
  if (checkFrm_ && checkFrm_->Loaded()) checkFrm_->Unload();
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
}

// Saves and closes the open books, asks for the new client's name, then writes an adapted
// configuration and, where needed, a chart into the new folder before loading it. The path, the
// shared configuration and the loaded data have to move together, which is why success and failure
// both pass through LoadAllData.
void PayablesProgram::AddNewClient() {
  shell::ShellGlobals& g = shellGlobals();
  SaveAllData(false);
  const std::string clients = shell::machineFolder();
  const std::string name = MAKESHORTCUT(0, "KVAP", clients, "", &shell::mainWindow());
  // No name means no new client: the path has not changed yet, so opening the files again is
  // enough.
  if (name.empty()) {
    OpenDataFiles();
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  forgetScreenPlaces();
  // Kept so that a failed write can return to the client that was open.
  const std::string oldPath = g.DataPath;
  g.DataPath = clientFolderPath(clients, name);
  // The new client starts with this one's settings and chart, but none of its books.
  PayablesCfgRec c = cfg();
  c.CompanyName1 = name;
  for (std::string* blank : {&c.CompanyName2, &c.CompanyAddress, &c.CompanyCityStZip, &c.FederalIdNumber,
                             &c.NextCheckNumber, &c.LastPaycheckFileDate}) {
    *blank = "";
  }
  // Period 1 with all breaks at zero gives a live count of 0, which means empty books.
  c.CurrentPeriod = 1;
  c.PeriodBreaks.fill(0);
  setCfg(c);
  FileError err = shell::SaveConfig();
  // A chart already present in the new folder is left alone. Otherwise a copy is cleared of its
  // amounts, so the chart in memory keeps its own.
  if (!err && !std::filesystem::exists(dataFile("KVGL.COA"))) {
    shell::Chart chart = state.chart;
    for (int i = 1; i <= chart.ChartCount; ++i) {
      chart.ChartAccounts[static_cast<std::size_t>(i)].PriorYearPct = Currency();
      chart.ChartAccounts[static_cast<std::size_t>(i)].BalanceForward = Currency();
    }
    err = shell::SaveAccountFile(chart, g.DataPath);
  }
  if (err) {
    // The new folder could not take the books: the client that was open stays.
    shell::ShowFileError(err);
    // The shared configuration already holds the new client's values; loading from the old path
    // below replaces them with the saved ones.
    g.DataPath = oldPath;
  }
  LoadAllData(false);
  if (err) {
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  ShowCfgFrm();
  forms::TextBox& name1 = cfgFrm().Name1Txt;
  name1.SetFocus();
  name1.SetSelStart(0);
  // The whole name is selected, so typing replaces it.
  name1.SetSelLength(static_cast<int>(name1.Text().size()));
}

// Called when the data folder changes or the forms are unloaded, so that a vendor or position
// remembered from one set of books is not used in another. A menu item that does not exist is
// skipped.
void PayablesProgram::forgetScreenPlaces() {
  state.LastVendorCode.clear();
  for (const char* menu : {"Invoices", "Checks"}) {
    if (forms::MenuItem* item = shell::mainWindow().FindMenu(menu)) item->SetTag("");
  }
}

std::string PayablesProgram::AskInput(const shell::InputRequest& r) {
  shell::Choices choices = {"Vendor Code",       "Invoice Date",    "Check Number",     "Due Date",
                            "Check Date",        "Invoice Number",  "Account Number",   "Amount"};
  // This set uses positions 1, 3 and 5, counted from 0, and leaves the others blank. The same
  // three option buttons are moved to make room for the longer captions.
  if (r.choiceSet == -1) {
    choices = {"", "Unpaid Invoices (A/P)", "", "Paid Invoices (Checks)", "", "All Activity", "", ""};
    shell::InputFrm& f = shell::inputForm();
    for (int i : {1, 3, 5}) {
      forms::OptionButton& op = f.Op(i);
      // The left edge moves by 300 while the width grows by 240, so the right edge ends 60 units
      // further left.
      op.Move(op.Left() - 300, op.Top(), op.Width() + 240, op.Height());
    }
  }
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, choices, r.dateMode, r.caption,
                              r.autoOk, r.upperCase);
}

void PayablesProgram::ReopenScreen(const std::string& code) {
  if (code == "Vnd") {
    ShowVndFrm();
  } else if (code == "Inv") {
    ShowInvFrm();
  } else if (code == "Chk") {
    ShowCheckFrm();
  } else {
    // An empty or unknown code falls back to the background screen.
    shell::ShowScreen(shell::backgroundScreen());
  }
}

int PayablesProgram::AddUnidentifiedAccount() {
  shell::ShellGlobals& g = shellGlobals();
  // With the other program open the chart is not touched: the data is saved and this program ends.
  if (PROGRAMISOPEN(g.DataPath, 1) != 0) {
    SaveAllData(false);
    shell::EndProgramAtOnce();
  }
  const shell::StoreResult stored = shell::addPlaceholderAccount(state.chart, g.DataPath);
  if (stored.error) {
    // The chart on disk is whole, but the one in memory no longer matches it: end here.
    shell::ShowMsg(shell::chartSaveErrorText(stored.error), 9, 2);
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
  // The flag makes saveChartIfChanged write the chart at the next save or before another program
  // starts.
  state.ChartChanged = true;
  return stored.position;
}

// ---- menus

void PayablesProgram::LoadMainMenus(shell::OpenFrm& frm) {
  // The lambda holds frm by reference and is used only during this call. The Click handlers live
  // longer, so they capture nothing and fetch the program when they run.
  auto item = [&frm](forms::MenuItem* parent, const char* name, const char* caption,
                     const char* shortcut = "") -> forms::MenuItem& {
    forms::MenuItem& it = frm.AddMenu(name, caption, parent);
    if (*shortcut) it.SetShortcut(shortcut);
    return it;
  };
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  item(&file, "ChangeDataPath", "Change &Data Path").Click = [] {
    payablesProgram().forgetScreenPlaces();
    shell::BrowseDataFolder();
  };
  item(&file, "SaveData", "&Save Data", "Ctrl+S").Click = [] { payablesProgram().SaveData_Click(); };
  item(&file, "Backup", "&Backup Data", "Ctrl+B").Click = [] { shell::BackupData(); };
  item(&file, "Restore", "&Restore Data").Click = [] { shell::RestoreData(); };
  item(&file, "AutoRestore", "Restore from Auto Backup").Click = [] { shell::AutoRestoreData(); };
  item(&file, "EMailData", "E-Mail Data Files", "Ctrl+E").Click = [] {
    beepWhileBusyElse([] {
      const PayablesCfgRec c = payablesProgram().cfg();
      // The second company name is used when the first is blank after trimming.
      shell::MailDataFiles(rtrimText(rtrimText(c.CompanyName1).empty() ? c.CompanyName2 : c.CompanyName1));
    });
  };
  item(&file, "SB1", "-");
  // The period, year, import and check commands wire these as they come.
  item(&file, "NewPeriod", "Start a New &Period");
  item(&file, "NewYear", "Start a New &Year");
  item(&file, "AutoInvoice", "&Auto Invoice");
  item(&file, "ImportQIF", "Import KVAP.QIF");
  item(&file, "QuickCheck", "&Quick Check", "Ctrl+Q").Click = [] { payablesProgram().QuickCheck_Click(); };
  item(&file, "CheckDate", "Select Check Date", "Ctrl+D").Click = [] { payablesProgram().CheckDate_Click(); };
  shell::AddMicrMenu(frm, file);
  item(&file, "SB2", "-");
  item(&file, "NewClient", "Add New &Client").Click = [] { shell::AddNewClient_Click(); };
  item(&file, "PrinterSetup", "Printer Setup", "Ctrl+P").Click = [] { shell::PrinterSetup_Click(); };
  item(&file, "PrintReports", "Print Reports", "Ctrl+R");
  item(&file, "CheckUpdate", "Check for &Update").Click = [] { shell::AutoDL(); };
  item(&file, "WhereAmI", "&Where am I?", "Ctrl+W").Click = [] { payablesProgram().Where_Click(); };
  item(&file, "Exit", "Save and E&xit").Click = [] { shell::mainWindow().Unload(); };
  shell::AddRunItems(frm, file);
  // Refreshes the enabled state of the period, year and MICR items when the File menu is clicked.
  file.Click = [] { payablesProgram().FileMenu_Click(); };

  // The screens of the chart, the invoices, the checks and the reports join these items.
  item(nullptr, "COA", "CO&A").Click = [] { beepWhileBusyElse({}); };
  item(nullptr, "Vendors", "&Vendors").Click = [] { beepWhileBusyElse([] { payablesProgram().ShowVndFrm(); }); };
  item(nullptr, "Invoices", "&Invoices").Click = [] { beepWhileBusyElse([] { payablesProgram().ShowInvFrm(); }); };
  item(nullptr, "Checks", "&Checks and Deposits").Click = [] {
    beepWhileBusyElse([] { payablesProgram().ShowCheckFrm(); });
  };
  forms::MenuItem& reports = item(nullptr, "Reports", "&Reports");
  reports.SetTag("1");  // the sorting choice the input dialog preselects
  reports.Click = [] { beepWhileBusyElse({}); };
  item(nullptr, "Configure", "Co&nfigure").Click = [] { beepWhileBusyElse([] { payablesProgram().ShowCfgFrm(); }); };
  shell::AddHelpMenu(frm, true);
}

// In period 1 without checks neither a new period nor a new year can be started. In period 3
// without checks only the new year can, because earlier periods exist.
void PayablesProgram::FileMenu_Click() {
  const PayablesCfgRec c = cfg();
  shell::OpenFrm& frm = shell::mainWindow();
  if (forms::MenuItem* item = frm.FindMenu("NewPeriod")) {
    item->SetEnabled(c.CurrentPeriod < kMaxPayablesPeriods && state.ChecksCount != 0);
  }
  if (forms::MenuItem* item = frm.FindMenu("NewYear")) {
    item->SetEnabled(state.ChecksCount > 0 || c.CurrentPeriod > 1);
  }
  if (forms::MenuItem* item = frm.FindMenu("MICR")) item->SetEnabled(c.CheckType > 12);
}

FileError PayablesProgram::saveChartIfChanged() {
  shell::ShellGlobals& g = shellGlobals();
  // A ledger in use is not an error: nothing is written and ChartChanged stays set, so a later
  // save tries again.
  if (!state.ChartChanged) return {};
  // Working on the chart, the ledger may hold a newer one than ours.
  if (testExclusiveOpen(dataFile("KVGL.TRN")).code == FileErrc::InUse) return {};
  if (const FileError err = shell::SaveAccountFile(state.chart, g.DataPath)) return err;
  // Cleared only after a successful write, so a failed one is not forgotten.
  state.ChartChanged = false;
  return {};
}

void PayablesProgram::SaveData_Click() {
  shell::BusyOn();
  // The chart goes first. Its failure ends the program, whereas a configuration that cannot be
  // saved only brings a message from ReopenDataFiles.
  if (const FileError err = saveChartIfChanged()) {
    shell::ShowMsg(shell::chartSaveErrorText(err), 9);
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
  ReopenDataFiles();
  shell::BusyOff();
}

void PayablesProgram::Where_Click() {
  const PayablesCfgRec c = cfg();
  WhereAmI w;
  w.period = c.CurrentPeriod;
  w.invoices = state.UnpaidCount;
  w.checks = state.ChecksCount;
  w.accrual = c.AccrualPosting != 0;
  w.transactions = state.LiveRecordCount;
  w.lastBackup = shell::LastBackupDate();
  if (shell::ShowMsg(whereAmIText(w), 17) == 0) shell::StartProg(3);
}

void PayablesProgram::BeforeStartingAnotherProgram() {
  // A chart that cannot be saved is reported, but this hook does not stop the other program from
  // starting.
  if (const FileError err = saveChartIfChanged()) shell::ShowMsg(shell::chartSaveErrorText(err), 9);
}

// The form is built on first use and then kept, so references to it stay valid while the program
// object lives. The three accessors below work the same way.
CfgFrm& PayablesProgram::cfgFrm() {
  if (!cfgFrm_) cfgFrm_ = std::make_unique<CfgFrm>(*this, shell::mainWindow().WorkArea());
  return *cfgFrm_;
}

VndFrm& PayablesProgram::vndFrm() {
  if (!vndFrm_) vndFrm_ = std::make_unique<VndFrm>(*this, shell::mainWindow().WorkArea());
  return *vndFrm_;
}

InvFrm& PayablesProgram::invFrm() {
  if (!invFrm_) invFrm_ = std::make_unique<InvFrm>(*this, shell::mainWindow().WorkArea());
  return *invFrm_;
}

CheckFrm& PayablesProgram::checkFrm() {
  if (!checkFrm_) checkFrm_ = std::make_unique<CheckFrm>(*this, shell::mainWindow().WorkArea());
  return *checkFrm_;
}

void PayablesProgram::showRegister(forms::Form& frm) {
  // While the program is busy the request goes straight to ShowScreen, even without vendors.
  // Otherwise an empty vendor list leads to the vendor screen, since a register needs a vendor to
  // work with.
  if (shellGlobals().IsBusy || state.VendorCount >= 1) return shell::ShowScreen(frm);
  shell::ShowMsg("Enter a vendor first", 3);
  ShowVndFrm();
}

void PayablesProgram::ShowInvFrm() { showRegister(invFrm()); }

void PayablesProgram::ShowCheckFrm() { showRegister(checkFrm()); }

void PayablesProgram::ShowCfgFrm() { shell::ShowScreen(cfgFrm()); }

void PayablesProgram::ShowVndFrm() { shell::ShowScreen(vndFrm()); }

void PayablesProgram::QuickCheck_Click() { ShowQuickCheck(*this); }

void PayablesProgram::CheckDate_Click() {
  // The earlier choice is dropped first, so it is not handed to SelectCheckDate as the current
  // date.
  ChosenCheckDate = kCheckDateToAsk;
  SelectCheckDate(ChosenCheckDate);
}

// ---- pick lists and totals

void FillVendorLists(PayablesProgram& program) {
  const PickLists& l = program.pickLists;
  // A pick list that has not been set is passed on as a null handle instead of being dereferenced.
  auto handle = [](forms::ListBox* list) { return list ? list->hWnd() : nullptr; };
  program.state.VendorCount = APFILLVNDARRAY(handle(l.reportVendors), handle(l.checkVendors), handle(l.invoiceVendors));
}

void FillAccountLists(PayablesProgram& program) {
  PickLists& l = program.pickLists;
  for (forms::ListBox* list : l.accountLists) SETTABSTOP(list->hWnd(), 21, 0);
  // Done before the lists are cleared and filled, so an empty chart still offers one account. This
  // call can end the program.
  if (program.state.chart.ChartCount == 0) program.AddUnidentifiedAccount();
  for (forms::ListBox* list : l.accountLists) list->Clear();
  for (forms::ListBox* list : l.descriptionLists) list->Clear();
  const shell::Chart& chart = program.state.chart;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    // Skipped accounts make list rows and chart positions differ: if position 1 is skipped, the
    // first row added belongs to position 2. The position is therefore stored with each row.
    if (!a.isEntryAccount()) continue;
    const std::string description = trimText(a.Description);
    for (forms::ListBox* list : l.descriptionLists) {
      list->AddItem(description);
      // NewIndex names the row that was just added, so the position lands on the right entry
      // wherever the list placed it.
      list->SetItemData(list->NewIndex(), i);
    }
    for (forms::ListBox* list : l.accountLists) {
      list->AddItem(a.Account + "\t" + description);
      list->SetItemData(list->NewIndex(), i);
    }
  }
}

void ShowVendorTotals(PayablesProgram& program, const std::string& code) {
  shell::InputRequest ask;
  ask.prompt = "Enter a vendor code or type \"All\" to total all vendors.";
  ask.defaultText = trimText(code);
  ask.maxLength = 10;
  ask.upperCase = true;
  const std::string answer = upperText(trimText(program.AskInput(ask)));
  // A blank answer leaves before BusyOn; each later way out has to call BusyOff.
  if (answer.empty()) return;
  shell::BusyOn();
  // Stays without a value when all vendors are meant, and SumVendorActivity receives it in that
  // form.
  std::optional<std::string> vendor;
  if (!meansAllVendors(answer)) {
    // The code is brought to ten characters before the lookup, and the same text then selects the
    // vendor's records. The message shows the answer without padding.
    vendor = fixedText(answer, 10);
    if (APVNDARRAYPOS(*vendor) < 0) {
      shell::ShowMsg("Invalid code: " + answer, 3);
      shell::BusyOff();
      return;
    }
  }
  shell::ShowMsg(vendorTotalsText(SumVendorActivity(program.state, program.cfg(), vendor)), 3, 1);
  shell::BusyOff();
}

}  // namespace brisko::payables
