/*
 * Carries a receivables folder from disk to the screens and back. LoadAllData tests the files,
 * reads the folder, upgrades it where needed and fills the state that screens and totals share:
 * configuration, customer count, sales codes and period index. SaveAllData writes the
 * configuration and closes the period files, so work on records afterwards needs OpenDataFiles or
 * LoadAllData first. The configuration is held as raw bytes in the shell's globals and reached
 * through cfg() and setCfg(). A read error while loading ends the program through readingFailed; a
 * damaged file goes to the shell's DataFileError instead.
 */
#include "receivables/receivables_program.h"

#include <QtWidgets/QApplication>
#include <filesystem>

#include "library/backup/backup_routines.h"
#include "library/customers/customer_files.h"
#include "library/customers/customer_routines.h"
#include "library/dialogs/message_box.h"
#include "library/entry/entry_keys.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "library/shortcuts/client_folder.h"
#include "library/shortcuts/make_shortcut.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/text_box.h"
#include "receivables/cfg_frm.h"
#include "receivables/chg_frm.h"
#include "receivables/cust_frm.h"
#include "receivables/customer_totals.h"
#include "receivables/desc_frm.h"
#include "receivables/inv_frm.h"
#include "receivables/month_commands.h"
#include "receivables/receivables_files.h"
#include "receivables/report_frm.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/input_frm.h"
#include "shell/machine_folder.h"
#include "shell/data_folders.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shared_menus.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

using shell::shellGlobals;

namespace {

// Looks in the folder set at the moment of the call, so AddNewClient reaches the new client's
// files as soon as it has switched DataPath.
std::string dataFile(const std::string& name) { return findDataFile(shellGlobals().DataPath, name); }

// Any failure of the loader but the ones it reports itself: the program cannot go on.
[[noreturn]] void readingFailed(ReceivablesProgram& program, const FileError& err) {
  // Label, wait cursors and input form go before the message box comes up. Qt keeps override
  // cursors on a stack, hence the loop that takes them off one by one.
  shell::ShowReadingLabel(false);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  shell::UnloadInputForm();
  // Closes without SaveAllData, so no configuration is written from memory into a folder that
  // could not be read.
  program.CloseDataFiles();
  shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text + "\n\noccured while reading data.", 9);
  shell::EndProgramAtOnce(1);
}

}  // namespace

// Hooks must be set before the first call; hooks of another type make the reference cast throw
// std::bad_cast.
ReceivablesProgram& program() { return dynamic_cast<ReceivablesProgram&>(*shellGlobals().Hooks); }

Currency MaxAmount(Currency a, Currency b) { return a > b ? a : b; }
Currency MinAmount(Currency a, Currency b) { return a < b ? a : b; }

std::string layoutFolder() { return shell::machineFolder(); }

ReceivablesProgram::ReceivablesProgram() = default;
ReceivablesProgram::~ReceivablesProgram() = default;

// Decodes a new copy on each call. Changing the copy alters nothing until setCfg, and a copy kept
// across another setCfg is stale: handing it back would undo that change.
ReceivablesCfgRec ReceivablesProgram::cfg() const { return ReceivablesCfgRec::fromBytes(shellGlobals().Config.raw()); }

// Changes the shell's record in memory only; it reaches the disk with the next save.
void ReceivablesProgram::setCfg(const ReceivablesCfgRec& c) { c.encode(shellGlobals().Config.raw()); }

void ReceivablesProgram::saveConfig() {
  if (const FileError err = shell::SaveConfig()) shell::ShowFileError(err);
}

// ---- files

void ReceivablesProgram::CloseDataFiles() {
  TransFile.close();
  LineFile.close();
}

// Stops at the first name with a non-zero result. The callers then close the period files and end
// the program.
bool ReceivablesProgram::lockDataFiles(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (FILELOCKERROR(dataFile(name)) != 0) return false;
  }
  return true;
}

// PeriodBack names the file, so the configuration must be in memory and repaired before this runs.
bool ReceivablesProgram::OpenTransFile() {
  FileError err;
  TransFile = RecordFile::open(dataFile(TransFileName(cfg().PeriodBack)), ReceivablesInvRec::kLength,
                               RecordFile::Mode::ReadWrite, &err);
  // A failed open does not return from here, so a false result means only a damaged length.
  if (!TransFile.isOpen()) readingFailed(*this, err);
  // An empty file passes, since a length of 0 leaves no remainder.
  if (TransFile.sizeBytes() % ReceivablesInvRec::kLength != 0) {
    shell::DataFileError("invoice file");
    return false;
  }
  return true;
}

void ReceivablesProgram::OpenLineFile() {
  if (FILELOCKERROR(dataFile("KVAR.LIN")) != 0) {
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
  FileError err;
  LineFile = RecordFile::open(dataFile(LineFileName(cfg().PeriodBack)), kLineRecordLength,
                              RecordFile::Mode::ReadWrite, &err);
  if (!LineFile.isOpen()) readingFailed(*this, err);
  // Damaged lines do not stop the program as a damaged transaction file does: LineFile is open on
  // an empty file when this returns.
  if (LineFile.sizeBytes() % kLineRecordLength != 0) {
    shell::ShowMsg(kDamagedLineFileMessage, 3);
    if (FileError replaced = replaceDamagedLineFile(LineFile)) readingFailed(*this, replaced);
  }
}

// Gives back the first error but carries on after it: a failed configuration write does not keep
// the period files from being flushed and closed.
FileError ReceivablesProgram::SaveAllData(bool withBackup) {
  shell::ShellGlobals& g = shellGlobals();
  // Leaving for good (exit, another folder): the screen on view stores what it shows first.
  if (withBackup && shell::mainWindowExists()) {
    // Has to come before the closing below, while the files can still take what the screen stores.
    // The background screen is left on view.
    forms::Form* active = shell::mainWindow().ActiveChild();
    if (active && g.Background != active) active->Hide();
  }
  ARCLOSEFILES();
  FileError first;
  // Only configuration read from the folder is ever written back to it.
  if (loaded_) first = shell::SaveConfig();
  for (RecordFile* f : {&TransFile, &LineFile}) {
    // The test of `first` stands last so that the flush runs even when an error is already held,
    // and errno is read before close() can change it.
    if (f->isOpen() && !f->flush() && !first) first = fileErrorFromErrno(errno);
    f->close();
  }
  // Without a loaded configuration the edited period is not known, so no period file can be named
  // for the steps below.
  if (!loaded_) return first;
  const ReceivablesCfgRec c = cfg();
  FLUSHFILE(dataFile(TransFileName(c.PeriodBack)));
  FLUSHFILE(dataFile(LineFileName(c.PeriodBack)));
  // Both counts are held in memory and still stand after the files are closed. A folder without
  // customers or without records starts no backup.
  if (withBackup && c.AutoBackup == 1 && CustomerCount >= 1 && TransactionCount() >= 1) {
    FCAUTOBACKUP(g.ProgramId, g.DataPath, &shell::mainWindow());
  }
  return first;
}

// Opens the files without reading them again: configuration, index and lists in memory are taken
// to match the disk. With TransFile already open the call does nothing.
void ReceivablesProgram::OpenDataFiles() {
  if (TransFile.isOpen()) return;
  if (!lockDataFiles({"KVAR.CUS"})) {
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
  AROPENCUSTFILE(shellGlobals().DataPath);
  OpenTransFile();
}

// The save comes first because LoadAllData replaces the configuration in memory with the one on
// disk. Without reloadAll only the files are reopened, and Period, Codes and the lists stay as
// they are.
void ReceivablesProgram::ReopenDataFiles(bool reloadAll) {
  SaveAllData(false);
  if (reloadAll) {
    LoadAllData(true);
  } else {
    OpenDataFiles();
  }
}

bool ReceivablesProgram::convertCustomers() {
  shell::ShowMsg("Updating Customer Records", 4);
  const CustomerConversion done = convertCustomerFile(shellGlobals().DataPath);
  // Closed before the result is looked at, so the box is gone when an error message comes up.
  MBCLOSEMSGBOX();
  if (done.damaged) {
    shell::DataFileError("customer file");
    return false;
  }
  if (done.error) readingFailed(*this, done.error);
  ReceivablesCfgRec c = cfg();
  // Set only once the converted file is in place; after a failure the next load still finds the
  // conversion to be done. LoadAllData tests this field for 0, so -1 counts as converted.
  c.CustomerFileCurrent = -1;
  setCfg(c);
  shell::SaveConfig();
  return true;
}

void ReceivablesProgram::checkLogosAndVersion() {
  ReceivablesCfgRec c = cfg();
  // Saved at once, so that the cleared logo does not bring the message up again at the next load.
  if (clearIconLogos(c)) {
    setCfg(c);
    shell::SaveConfig();
    shell::ShowMsg(kIconLogoMessage, 3);
  }
  const std::string question = laterDataVersionQuestion(c.DataVersion);
  // An empty question means there is nothing to ask. Any answer but 1 closes the files and ends
  // the program with no further saving.
  if (!question.empty() && shell::ShowMsg(question, 1) != 1) {
    CloseDataFiles();
    ARCLOSEFILES();
    shell::EndProgramAtOnce();
  }
}

void ReceivablesProgram::ShowPeriodText() { shell::SetStatusText(periodStatusText(cfg().PeriodBack)); }

// The order of steps matters: the configuration names the period file, old customers are converted
// before the customer file is opened, and the upgrade of posting data needs an open TransFile.
// Without `full` the lists and Period keep what they held.
void ReceivablesProgram::LoadAllData(bool full) {
  shell::ShellGlobals& g = shellGlobals();
  // Cleared before anything can fail, so that a SaveAllData after a broken load does not write the
  // previous configuration into the folder now being opened.
  loaded_ = false;
  ARCLOSEFILES();
  CloseDataFiles();
  if (!lockDataFiles({"KVAR.CFG", "KVAR.CUS", "KVAR.DES", "KVAR.INV"})) {
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
  shell::ShowReadingLabel(true);
  const ConfigLoad config = loadReceivablesConfig(g.DataPath, layoutFolder());
  if (config.error) readingFailed(*this, config.error);
  g.Config.raw() = config.upgrade.raw;
  bool rewriteConfig = config.upgrade.rewrite;
  // Must come before TransFileName is given PeriodBack. The repaired value stays in memory until
  // the configuration is next written.
  if (ReceivablesCfgRec c = cfg(); repairPeriodBack(c)) setCfg(c);
  loaded_ = true;
  shell::SetMainCaption(cfg().CompanyName);

  // Either sign is enough: the upgrade asks for the conversion, or the configuration holds 0 in
  // its own field.
  if (config.upgrade.convertCustomers || cfg().CustomerFileCurrent == 0) {
    if (!convertCustomers()) return;
    rewriteConfig = false;  // saved with the converted customers
  }
  // Here -1 is success; any other result is handled as a damaged customer file.
  if (AROPENCUSTFILE(g.DataPath) != -1) return shell::DataFileError("customer file");
  ShowPeriodText();
  shell::LayoutStatusBar();
  checkLogosAndVersion();
  if (!OpenTransFile()) return;
  if (rewriteConfig) {
    // Writes the shell's record, not config.upgrade.raw, so a repaired PeriodBack goes to disk
    // with the upgrade.
    if (const FileError err = writeReceivablesConfig(g.DataPath, g.Config.raw())) readingFailed(*this, err);
  }

  if (full) {
    FillCustomerLists();
    LoadSalesCodes();
    std::vector<ReceivablesInvRec> live;
    if (!readLiveCharges(TransFile, live)) readingFailed(*this, fileErrorFromErrno(errno));
    // TransactionCount() and periodRecords() both rest on this scan, so it must follow the opening
    // of the period's own file.
    Period = scanPeriod(live);
  }
  if (config.upgrade.clearPostingData) {
    // Codes must hold this folder's table before its ledger accounts are cleared; a full load has
    // just read it.
    if (!full) LoadSalesCodes();
    if (!Codes.clearLedgerAccounts(g.DataPath)) readingFailed(*this, Codes.lastError());
    // For the open period (PeriodBack 0) the live records are cleared, for an earlier one every
    // record in the file.
    if (FileError err = clearPostingGroups(TransFile, cfg().PeriodBack != 0)) readingFailed(*this, err);
    // Read once more so that the screens' lists are filled from the cleared table.
    LoadSalesCodes();
  }
  if (forms::MenuItem* restore = mainMenuItem("AutoRestore")) restore->SetEnabled(cfg().AutoBackup == 1);
  shell::ShowReadingLabel(false);
}

void ReceivablesProgram::FillCustomerLists() {
  // A screen that does not exist yet passes nullptr for its list; CustomerCount is set from the
  // result all the same.
  CustomerCount = ARFILLCUSTARRAY(chgFrm_ ? chgFrm_->CustLst.hWnd() : nullptr,
                                  invFrm_ ? invFrm_->CustCodeLst.hWnd() : nullptr,
                                  reportFrm_ ? reportFrm_->ZipLst.hWnd() : nullptr,
                                  reportFrm_ ? reportFrm_->CustLst.hWnd() : nullptr);
}

CustomerPeriodSums ReceivablesProgram::SumPeriodByCustomer(bool showProgress, bool useProgressBar) {
  constexpr const char* kLabel = "UPDATING BALANCES ... ";
  if (showProgress) shell::SetStatusText(kLabel);
  std::function<bool(std::int32_t, std::int32_t)> progress;
  // With both flags false no callback is made, so the run shows nothing and has no abort to ask
  // about.
  if (showProgress || useProgressBar) {
    progress = [useProgressBar](std::int32_t done, std::int32_t total) {
      // A run over nothing counts as finished, which also avoids dividing by zero. 50 of 200 gives
      // 0.25, shown as 25 %; 199 of 200 is cut to 99 %.
      const double fraction = total > 0 ? static_cast<double>(done) / total : 1.0;
      if (useProgressBar) {
        shell::ShowProgress(fraction, "");
      } else {
        shell::SetStatusText(kLabel + std::to_string(static_cast<int>(fraction * 100)) + " %");
      }
      // Only a report's run is stopped by its abort: a flag left from an earlier report must not
      // cut the sums a period change carries into the balances.
      return !useProgressBar || shell::reportOutput().AbortPrint == 0;
    };
  }
  // CustomerCount has to agree with the index that ARCUSTARRAYPOS searches, so FillCustomerLists
  // comes first after the customers have changed.
  CustomerPeriodSums sums = sumPeriodByCustomer(periodRecords(), CustomerCount,
                                                [](const std::string& code) { return ARCUSTARRAYPOS(code); }, progress);
  if (showProgress) shell::SetStatusText("");
  return sums;
}

CustomerBook ReceivablesProgram::customerBook() const {
  CustomerBook book;
  const CustomerFiles& customers = customerFiles();
  // Each index entry adds one record, whatever getCustomer returns, so place p in the book is also
  // index position p, the number book.position gives for a code.
  for (std::int32_t p = 0; p < static_cast<std::int32_t>(customers.index().size()); ++p) {
    CustomerRec c;
    customers.getCustomer(p, c);
    book.customers.push_back(c);
  }
  // The lookup asks the customer files as they are at the time of the call, while the records
  // above are copies. A book is good only until the index changes.
  book.position = [](const std::string& code) { return customerFiles().customerPosition(code); };
  return book;
}

void ReceivablesProgram::LoadSalesCodes() {
  switch (Codes.load(shellGlobals().DataPath)) {
    case SalesCodes::Load::Loaded:
      break;
    case SalesCodes::Load::Damaged:
      // Leaves before the lists are filled, so they do not show a damaged table.
      return shell::DataFileError("sales code file");
    case SalesCodes::Load::Failed:
      // Does not return, so no break is needed and the lists are not reached.
      readingFailed(*this, Codes.lastError());
  }
  FillSalesCodeLists();
}

void ReceivablesProgram::FillSalesCodeLists() {
  // A screen not created yet is passed over, so codes can be loaded before LoadProgramForms has
  // run.
  if (cfgFrm_) cfgFrm_->FillTaxList(Codes, cfg().SalesTaxCode);
  if (custFrm_) custFrm_->FillSalesCodeList(Codes);
  if (chgFrm_) chgFrm_->FillSalesCodeList();
}

// The file read in one go: a read per record made thousands of calls for a full period.
std::vector<ReceivablesInvRec> ReceivablesProgram::periodRecords() const {
  std::vector<std::uint8_t> bytes;
  if (!TransFile.readAll(bytes)) return {};
  // Period.index decides which parts of the bytes are taken as records, so it must describe the
  // file as it is now.
  return indexedCharges(ConstBytes(bytes), Period.index);
}

void ReceivablesProgram::ShowCustomerTotals(const std::string& defaultCode) {
  shell::InputRequest ask;
  ask.prompt = kTotalsPrompt;
  ask.defaultText = trimText(defaultCode);
  ask.maxLength = 10;
  ask.upperCase = true;
  const std::string answer = fixedText(AskInput(ask), 13);
  // A blank answer ends the command without a message.
  if (trimText(answer).empty()) return;
  CustomerActivity activity;
  std::string heading;
  shell::BusyOn();
  if (meansAllCustomers(answer)) {
    heading = "All Customers";
    activity = sumCustomerActivity(periodRecords(), "All");
    // Balances forward are kept in the customer records, not in the period's, so they are added
    // here: 100.00 and 50.00 give 150.00 beside the charges and credits. A customer that cannot be
    // read is left out.
    const CustomerFiles& customers = customerFiles();
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(customers.index().size()); ++p) {
      CustomerRec c;
      if (customers.getCustomer(p, c)) activity.balanceForward += c.BalanceForward;
    }
  } else {
    const std::int32_t position = ARCUSTARRAYPOS(answer.substr(0, 10));
    if (position < 0) {
      // This early return misses the BusyOff further down, so busy has to end here, before the
      // message.
      shell::BusyOff();
      shell::ShowMsg("Invalid code: " + trimText(answer), 3);
      return;
    }
    CustomerRec c;
    ARGETCUST(position, c);
    heading = answer;
    // Matches on the code as the customer record holds it, not on the text typed.
    activity = sumCustomerActivity(periodRecords(), c.Code);
    activity.balanceForward = c.BalanceForward;
  }
  shell::BusyOff();
  shell::ShowMsg(customerTotalsText(heading, activity), 3);
}

// ---- screens and menus

void ReceivablesProgram::LoadProgramForms() {
  QWidget* work = shell::mainWindow().WorkArea();
  // Each form is created once and kept: unloading leaves the object, so a later load uses it
  // again.
  if (!cfgFrm_) cfgFrm_ = std::make_unique<CfgFrm>(*this, work);
  if (!chgFrm_) chgFrm_ = std::make_unique<ChgFrm>(*this, work);
  if (!custFrm_) custFrm_ = std::make_unique<CustFrm>(*this, work);
  if (!descFrm_) descFrm_ = std::make_unique<DescFrm>(*this, work);
  if (!invFrm_) invFrm_ = std::make_unique<InvFrm>(*this, work);
  if (!reportFrm_) reportFrm_ = std::make_unique<ReportFrm>(*this, work);
  RenameNoteShown = false;
  SortNoteShown = false;
  // All six objects exist before the first Load runs, so a Load that reaches for another screen
  // through the program finds it.
  cfgFrm_->Load();
  chgFrm_->Load();
  custFrm_->Load();
  descFrm_->Load();
  invFrm_->Load();
  reportFrm_->Load();
}

// Runs in the reverse order of loading, with the background screen unloaded just before the
// configuration screen.
void ReceivablesProgram::UnloadProgramForms() {
  if (reportFrm_) reportFrm_->Unload();
  if (invFrm_) invFrm_->Unload();
  if (descFrm_) descFrm_->Unload();
  if (custFrm_) custFrm_->Unload();
  if (chgFrm_) chgFrm_->Unload();
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
  if (cfgFrm_) cfgFrm_->Unload();
}

void ReceivablesProgram::showScreen(forms::Form* form) {
  // Menu choices made during a run, or before the screens exist, get a beep and change nothing.
  if (shellGlobals().IsBusy || !form) {
    QApplication::beep();
    return;
  }
  shell::ShowScreen(*form);
}

void ReceivablesProgram::showChargesScreen() { showEntryScreen(chgFrm_.get()); }

void ReceivablesProgram::showEntryScreen(forms::Form* form) {
  // While busy the call goes straight to showScreen, which beeps, so no message box opens in the
  // middle of a run.
  if (shellGlobals().IsBusy || CustomerCount >= 1) return showScreen(form);
  // Entries name customers: without one the customer screen comes up instead.
  shell::ShowMsg("Enter a customer first", 3);
  showScreen(custFrm_.get());
}

void ReceivablesProgram::ReopenScreen(const std::string& code) {
  // Codes are compared exactly: "CHG" would bring up the background screen. Charges and invoices
  // pass the customer check, the other two do not.
  if (code == "Chg") {
    showChargesScreen();
  } else if (code == "Cus") {
    showScreen(custFrm_.get());
  } else if (code == "Des") {
    showScreen(descFrm_.get());
  } else if (code == "Inv") {
    showEntryScreen(invFrm_.get());
  } else {
    shell::ShowScreen(shell::backgroundScreen());
  }
}

void ReceivablesProgram::LoadMainMenus(shell::OpenFrm& frm) {
  // The names serve as keys: mainMenuItem looks up "AutoRestore", "SalesCodes" and "Charges", and
  // a changed name would no longer be found. Handlers that capture `this` need the program object
  // to live as long as the menus.
  const auto item = [&frm](forms::MenuItem* parent, const char* name, const char* caption,
                           const char* keys = "") -> forms::MenuItem& {
    forms::MenuItem& m = frm.AddMenu(name, caption, parent);
    if (*keys) m.SetShortcut(keys);
    return m;
  };
  forms::MenuItem& file = item(nullptr, "File", "&File");
  file.Click = [this] { File_Click(*this); };
  item(&file, "ChangePath", "Change &Data Path").Click = [this] {
    // Remembered positions belong to the folder being left.
    for (const char* name : {"SalesCodes", "Charges"}) {
      if (forms::MenuItem* m = mainMenuItem(name)) m->SetTag("");
    }
    LastCustomerCode.clear();
    shell::BrowseDataFolder();
  };
  item(&file, "SaveData", "&Save Data", "Ctrl+S").Click = [this] {
    shell::BusyOn();
    // Saves and then reads everything again, so lists and totals are also rebuilt from the files.
    ReopenDataFiles(true);
    shell::BusyOff();
  };
  item(&file, "Backup", "&Backup Data", "Ctrl+B").Click = [] { shell::BackupData(); };
  // Everything is read again after a restore: the sales codes and the period's records too.
  item(&file, "Restore", "&Restore Data").Click = [] { shell::RestoreData(true); };
  item(&file, "AutoRestore", "Restore from Auto Backup").Click = [] { shell::AutoRestoreData(); };
  item(&file, "EMailData", "E-Mail Data Files", "Ctrl+E").Click = [] { shell::EMailData_Click(); };
  item(&file, "SB1", "-");
  item(&file, "NewPeriod", "Start a New &Period").Click = [this] { NewPeriod_Click(*this); };
  item(&file, "BackPeriod", "&Go Back One Period").Click = [this] { PriorPeriod_Click(*this); };
  item(&file, "AutoBill", "&Auto Bill").Click = [this] { AutoBill_Click(*this); };
  item(&file, "PostToKVGL", "Post to KVGL").Click = [this] { PostToKVGL_Click(*this); };
  item(&file, "SB2", "-");
  item(&file, "AddClient", "Add New Client").Click = [] { shell::AddNewClient_Click(); };
  item(&file, "PrinterSetup", "Printer Setup", "Ctrl+P").Click = [] { shell::PrinterSetup_Click(); };
  item(&file, "PrintReports", "Print Reports", "Ctrl+R").Click = [this] { showScreen(reportFrm_.get()); };
  item(&file, "CheckUpdate", "Check for &Update").Click = [] { shell::AutoDL(); };
  item(&file, "WhereAmI", "&Where am I?", "Ctrl+W").Click = [this] { Where_Click(*this); };
  item(&file, "Exit", "Save and E&xit").Click = [] { shell::mainWindow().Unload(); };
  shell::AddRunItems(frm, file);
  item(nullptr, "SalesCodes", "&Sales Codes").Click = [this] { showScreen(descFrm_.get()); };
  item(nullptr, "Customers", "Cus&tomers").Click = [this] { showScreen(custFrm_.get()); };
  // In a Qt caption a doubled ampersand shows as one; a single one marks the access key.
  item(nullptr, "Charges", "&Charges && Pmts").Click = [this] { showChargesScreen(); };
  item(nullptr, "Invoices", "&Invoices").Click = [this] { showEntryScreen(invFrm_.get()); };
  forms::MenuItem& reports = item(nullptr, "Reports", "&Reports");
  reports.SetTag("1");
  reports.Click = [this] { showScreen(reportFrm_.get()); };
  item(nullptr, "Configure", "Co&nfigure").Click = [this] { showScreen(cfgFrm_.get()); };
  shell::AddHelpMenu(frm, true);
}

// The open client is saved and its files closed first, so each way out must load a folder again:
// the new one, or the old one when no name was given or the settings could not be written.
void ReceivablesProgram::AddNewClient() {
  shell::ShellGlobals& g = shellGlobals();
  SaveAllData(false);
  const std::string base = shell::machineFolder();
  const std::string name = MAKESHORTCUT(0, "KVAR", base, "", &shell::mainWindow());
  if (name.empty()) {
    LoadAllData(true);
    shell::ShowScreen(shell::backgroundScreen());
    shell::BusyOff();
    return;
  }
  const std::string oldPath = g.DataPath;
  // From here dataFile() points into the new folder, while the configuration in memory is still
  // the old client's and serves as the pattern.
  g.DataPath = clientFolderPath(base, name);
  // This client's settings carry over, but for the name, the period and the headings.
  ReceivablesCfgRec c = cfg();
  c.CompanyName = name;
  // A client being edited two periods back would otherwise make the new folder open at period 2.
  c.PeriodBack = 0;
  c.NextInvoiceNumber = "";
  for (std::string& h : c.StatementHeadings) h = "";
  for (std::string& h : c.InvoiceHeadings) h = "";
  // Written to the new file without setCfg, so the configuration in memory stays untouched until
  // LoadAllData replaces it.
  if (const FileError err = atomicRewrite(dataFile("KVAR.CFG"), c.encode())) {
    // The new folder could not take the settings: stay with the client that was open.
    shell::ShowFileError(err);
    // Must be put back before LoadAllData, which reads whatever folder DataPath names.
    g.DataPath = oldPath;
    LoadAllData(true);
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  LastCustomerCode.clear();
  LoadAllData(true);
  shell::ShowScreen(*cfgFrm_);
  // The company name starts as the folder's name; focus and highlight put the user on it to type
  // the proper one.
  cfgFrm_->NameTxt.SetFocus();
  BKSHIGHLIGHT(cfgFrm_->NameTxt.hWnd());
}

std::string ReceivablesProgram::AskInput(const shell::InputRequest& r) {
  // The five choices fill the first of eight places and the rest stay blank.
  const shell::Choices choices = {"Customer Code", "Invoice Date", "Invoice Number", "Sales Code", "Amount",
                                  "", "", ""};
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, choices, r.dateMode, r.caption,
                              r.autoOk, r.upperCase);
}

forms::MenuItem* mainMenuItem(const char* name) { return shell::mainWindow().FindMenu(name); }

}  // namespace brisko::receivables
