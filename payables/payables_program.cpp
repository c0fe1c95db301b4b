#include "payables/payables_program.h"

#include <QtWidgets/QApplication>
#include <filesystem>

#include "library/backup/backup_routines.h"
#include "library/lists/list_routines.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "library/shortcuts/make_shortcut.h"
#include "library/vendors/vendor_routines.h"
#include "payables/cfg_frm.h"
#include "payables/payables_loader.h"
#include "payables/vendor_totals.h"
#include "payables/vnd_frm.h"
#include "platform/forms/list_box.h"
#include "platform/forms/menu_item.h"
#include "platform/system/process.h"
#include "platform/system/special_folders.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/input_frm.h"
#include "shell/mail_commands.h"
#include "shell/machine_folder.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

namespace {

constexpr const char* kProgramPrefixes[] = {"KVAP", "KVAR", "KVBUDGET", "KVGL", "KVLBL", "KVPR"};

std::string dataFile(const char* name) { return findDataFile(shellGlobals().DataPath, name); }

void restoreDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Any failure of loading but the damage the shell offers to restore: the program ends.
[[noreturn]] void readingFailed(PayablesProgram& program, const FileError& err) {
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

// The date of the folder's last backup in DateFmt; "" when it has none.
std::string lastBackupDate() {
  shell::ShellGlobals& g = shellGlobals();
  std::string folder = g.DataPath;
  const std::string t = FCGETDATE(folder);
  if (!t.empty() && static_cast<unsigned char>(t.front()) == 0xBB) {
    return formatDate(static_cast<DayNumber>(val(t.substr(1))), g.DateFmt);
  }
  return t;
}

void beepWhileBusyElse(const std::function<void()>& command) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  if (command) command();
}

}  // namespace

PayablesProgram& payablesProgram() { return dynamic_cast<PayablesProgram&>(*shellGlobals().Hooks); }

PayablesProgram::PayablesProgram() = default;
PayablesProgram::~PayablesProgram() = default;

PayablesCfgRec PayablesProgram::cfg() const { return PayablesCfgRec::fromBytes(shellGlobals().Config.raw()); }

void PayablesProgram::setCfg(const PayablesCfgRec& c) { c.encode(shellGlobals().Config.raw()); }

// ---- the hooks

FileError PayablesProgram::SaveAllData(bool withBackup) {
  shell::ShellGlobals& g = shellGlobals();
  FileError first;
  if (loaded_) first = shell::SaveConfig();
  CloseDataFiles();
  FLUSHFILE(dataFile("KVAP.INV"));
  const PayablesCfgRec c = cfg();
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

bool PayablesProgram::openFiles() {
  shell::ShellGlobals& g = shellGlobals();
  if (APOPENVNDFILE(g.DataPath) != -1) {
    shell::ShowReadingLabel(false);
    shell::DataFileError("vendor file");
    return false;
  }
  APOPENMEMOFILE(g.DataPath);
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
  if (const FileError err = SaveAllData(false)) shell::ShowMsg(savedFailedText(err), 3);
  OpenDataFiles();
}

void PayablesProgram::LoadAllData(bool full) {
  shell::ShellGlobals& g = shellGlobals();
  shell::ShowReadingLabel(true);
  loaded_ = false;
  CloseDataFiles();
  for (const char* name : {"KVAP.CFG", "KVAP.VND", "KVAP.INV", "KVAP.MEM", "KVGL.COA"}) {
    if (FILELOCKERROR(dataFile(name)) != 0) {
      CloseDataFiles();
      shell::EndProgramAtOnce(1);
    }
  }
  if (!openFiles()) return;
  state.chart = shell::Chart{};
  state.ChartChanged = false;
  state.clearIndexes();
  state.LedgerCashBalance = Currency();
  state.LiveRecordCount = 0;

  const PayablesCfgLoad load = loadPayablesConfig(g.DataPath);
  if (load.error) readingFailed(*this, load.error);
  g.Config.raw() = load.cfg.raw;
  const PayablesCfgRec c = cfg();
  shell::SetMainCaption(c.CompanyName1);
  shell::SetStatusText(editingPeriodText(c.CurrentPeriod));
  shell::LayoutStatusBar();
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

  FillVendorLists(*this);
  if (load.cfg.clearVendorMemoNumbers) {
    // Older vendor files held a memo pointer of another kind there.
    for (std::int32_t i = 0; i < state.VendorCount; ++i) {
      VendorRec v;
      APGETVND(i, v);
      v.MemoRecord = 0;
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
  FillAccountLists(*this);
  shell::ShowReadingLabel(false);

  const std::string paychecks = dataFile("KVPR.PRC");
  if (full && c.NoPaycheckImport == 0 && std::filesystem::exists(paychecks)) {
    const std::string date = fileDateText(paychecks);
    if (!trimText(c.PayrollAccount).empty() && fixedText(date, 20) != c.LastPaycheckFileDate) ImportPaychecks(date);
  }

  switch (state.buildIndexes(cfg())) {
    case PayablesState::IndexBuild::Built:
      break;
    case PayablesState::IndexBuild::AmountOutOfRange:
      shell::DataFileError("invoice/check amount(s)");
      return;
    case PayablesState::IndexBuild::ReadFailed:
      readingFailed(*this, fileErrorFromErrno(EIO));
  }
  loaded_ = true;
}

void PayablesProgram::ImportPaychecks(const std::string& /*fileDate*/) {}

void PayablesProgram::LoadProgramForms() {
  // The report screen and the two registers load here, so that their pick lists exist
  // before the data, as those screens join the program.
}

void PayablesProgram::UnloadProgramForms() {
  if (cfgFrm_ && cfgFrm_->Loaded()) cfgFrm_->Unload();
  if (vndFrm_ && vndFrm_->Loaded()) vndFrm_->Unload();
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
}

void PayablesProgram::AddNewClient() {
  shell::ShellGlobals& g = shellGlobals();
  SaveAllData(false);
  const std::string clients = shell::machineFolder();
  const std::string name = MAKESHORTCUT(0, "KVAP", clients, "", &shell::mainWindow());
  if (name.empty()) {
    OpenDataFiles();
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  forgetScreenPlaces();
  g.DataPath = VALIDPATH(clients + name);
  // The new client starts with this one's settings and chart, but none of its books.
  PayablesCfgRec c = cfg();
  c.CompanyName1 = name;
  for (std::string* blank : {&c.CompanyName2, &c.CompanyAddress, &c.CompanyCityStZip, &c.FederalIdNumber,
                             &c.NextCheckNumber, &c.LastPaycheckFileDate}) {
    *blank = "";
  }
  c.CurrentPeriod = 1;
  c.PeriodBreaks.fill(0);
  setCfg(c);
  if (!std::filesystem::exists(dataFile("KVGL.COA"))) {
    shell::Chart chart = state.chart;
    for (int i = 1; i <= chart.ChartCount; ++i) {
      chart.ChartAccounts[static_cast<std::size_t>(i)].PriorYearPct = Currency();
      chart.ChartAccounts[static_cast<std::size_t>(i)].BalanceForward = Currency();
    }
    if (const FileError err = shell::SaveAccountFile(chart, g.DataPath)) shell::ShowMsg(savedFailedText(err), 3);
  }
  if (const FileError err = shell::SaveConfig()) shell::ShowMsg(savedFailedText(err), 3);
  LoadAllData(false);
  ShowCfgFrm();
  forms::TextBox& name1 = cfgFrm().Name1Txt;
  name1.SetFocus();
  name1.SetSelStart(0);
  name1.SetSelLength(static_cast<int>(name1.Text().size()));
}

void PayablesProgram::forgetScreenPlaces() {
  state.LastVendorCode.clear();
  for (const char* menu : {"Invoices", "Checks"}) {
    if (forms::MenuItem* item = shell::mainWindow().FindMenu(menu)) item->SetTag("");
  }
}

std::string PayablesProgram::AskInput(const shell::InputRequest& r) {
  shell::Choices choices = {"Vendor Code",       "Invoice Date",    "Check Number",     "Due Date",
                            "Check Date",        "Invoice Number",  "Account Number",   "Amount"};
  if (r.choiceSet == -1) {
    choices = {"", "Unpaid Invoices (A/P)", "", "Paid Invoices (Checks)", "", "All Activity", "", ""};
    shell::InputFrm& f = shell::inputForm();
    for (int i : {1, 3, 5}) {
      forms::OptionButton& op = f.Op(i);
      op.Move(op.Left() - 300, op.Top(), op.Width() + 240, op.Height());
    }
  }
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, choices, r.dateMode, r.caption,
                              r.autoOk, r.upperCase);
}

void PayablesProgram::ReopenScreen(const std::string& code) {
  if (code == "Vnd") {
    ShowVndFrm();
  } else {
    shell::ShowScreen(shell::backgroundScreen());
  }
}

int PayablesProgram::AddUnidentifiedAccount() {
  shell::ShellGlobals& g = shellGlobals();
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
  state.ChartChanged = true;
  return stored.position;
}

// ---- menus

void PayablesProgram::LoadMainMenus(shell::OpenFrm& frm) {
  static const char* const kRunCaptions[] = {"Run Accounts Payable", "Run Accounts Receivable", "Run Budgeting",
                                             "Run General Ledger",   "Run Label Printing",      "Run Payroll"};
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  // Items whose commands come with the shell's folder, backup and help work, and with
  // payables' period, year, import and check screens, are wired as those arrive.
  frm.AddMenu("ChangeDataPath", "Change &Data Path", &file);
  forms::MenuItem& save = frm.AddMenu("SaveData", "&Save Data", &file);
  save.SetShortcut("Ctrl+S");
  save.Click = [] { payablesProgram().SaveData_Click(); };
  frm.AddMenu("Backup", "&Backup Data", &file).SetShortcut("Ctrl+B");
  frm.AddMenu("Restore", "&Restore Data", &file);
  frm.AddMenu("AutoRestore", "Restore from Auto Backup", &file);
  forms::MenuItem& mailData = frm.AddMenu("EMailData", "E-Mail Data Files", &file);
  mailData.SetShortcut("Ctrl+E");
  mailData.Click = [] {
    beepWhileBusyElse([] {
      const PayablesCfgRec c = payablesProgram().cfg();
      shell::MailDataFiles(rtrimText(rtrimText(c.CompanyName1).empty() ? c.CompanyName2 : c.CompanyName1));
    });
  };
  frm.AddMenu("SB1", "-", &file);
  frm.AddMenu("NewPeriod", "Start a New &Period", &file);
  frm.AddMenu("NewYear", "Start a New &Year", &file);
  frm.AddMenu("AutoInvoice", "&Auto Invoice", &file);
  frm.AddMenu("ImportQIF", "Import KVAP.QIF", &file);
  frm.AddMenu("QuickCheck", "&Quick Check", &file).SetShortcut("Ctrl+Q");
  frm.AddMenu("CheckDate", "Select Check Date", &file).SetShortcut("Ctrl+D");
  shell::AddMicrMenu(frm, file);
  frm.AddMenu("SB2", "-", &file);
  frm.AddMenu("NewClient", "Add New &Client", &file).Click = [] {
    shell::ShowBlankScreen();
    payablesProgram().AddNewClient();
  };
  forms::MenuItem& printer = frm.AddMenu("PrinterSetup", "Printer Setup", &file);
  printer.SetShortcut("Ctrl+P");
  printer.Click = [] {
    if (const FileError err = shell::PrinterSetup()) shell::ShowMsg(savedFailedText(err), 3);
  };
  frm.AddMenu("PrintReports", "Print Reports", &file).SetShortcut("Ctrl+R");
  frm.AddMenu("CheckUpdate", "Check for &Update", &file);
  forms::MenuItem& where = frm.AddMenu("WhereAmI", "&Where am I?", &file);
  where.SetShortcut("Ctrl+W");
  where.Click = [] { payablesProgram().Where_Click(); };
  frm.AddMenu("Exit", "Save and E&xit", &file).Click = [] { shell::mainWindow().Unload(); };
  frm.AddMenu("SB3", "-", &file);
  for (int i = 0; i < 6; ++i) {
    frm.AddMenu("StartProg", kRunCaptions[i], &file, i).Click = [i] { payablesProgram().StartProg_Click(i); };
  }
  file.Click = [] { payablesProgram().FileMenu_Click(); };

  // The screens of the chart, the invoices and the checks join these items as they come.
  frm.AddMenu("COA", "CO&A").Click = [] { beepWhileBusyElse({}); };
  frm.AddMenu("Vendors", "&Vendors").Click = [] { beepWhileBusyElse([] { payablesProgram().ShowVndFrm(); }); };
  frm.AddMenu("Invoices", "&Invoices").Click = [] { beepWhileBusyElse({}); };
  frm.AddMenu("Checks", "&Checks and Deposits").Click = [] { beepWhileBusyElse({}); };
  forms::MenuItem& reports = frm.AddMenu("Reports", "&Reports");
  reports.SetTag("1");  // the sorting choice the input dialog preselects
  reports.Click = [] { beepWhileBusyElse({}); };
  frm.AddMenu("Configure", "Co&nfigure").Click = [] {
    beepWhileBusyElse([] { payablesProgram().ShowCfgFrm(); });
  };
  forms::MenuItem& help = frm.AddMenu("Help", "&Help");
  frm.AddMenu("Contents", "&Contents", &help);
  frm.AddMenu("HIndex", "&Index", &help);
  frm.AddMenu("Search", "&Search", &help);
  frm.AddMenu("Description", "&Program Description", &help);
  frm.AddMenu("Started", "&Getting Started", &help);
  frm.AddMenu("ViewG", "View / Print &Manual", &help);
  frm.AddMenu("HB1", "-", &help);
  frm.AddMenu("Web", "Send &E-Mail to Brisko Accounting", &help, 0);
  frm.AddMenu("Web", "Product News", &help, 2);
  frm.AddMenu("Web", "Brisko Home Page", &help, 3);
  frm.AddMenu("Web", "Brisko FAQ", &help, 4);
  frm.AddMenu("HB2", "-", &help);
  frm.AddMenu("Version", "About (Version Info)", &help);
}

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
  if (!state.ChartChanged) return {};
  // Working on the chart, the ledger may hold a newer one than ours.
  if (testExclusiveOpen(dataFile("KVGL.TRN")).code == FileErrc::InUse) return {};
  if (const FileError err = shell::SaveAccountFile(state.chart, g.DataPath)) return err;
  state.ChartChanged = false;
  return {};
}

void PayablesProgram::SaveData_Click() {
  shell::BusyOn();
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
  w.lastBackup = lastBackupDate();
  if (shell::ShowMsg(whereAmIText(w), 17) == 0) StartProg_Click(3);
}

void PayablesProgram::StartProg_Click(int index) {
  FileError err = saveChartIfChanged();
  if (err) shell::ShowMsg(shell::chartSaveErrorText(err), 9);
  err = SaveAllData(false);
  if (err) shell::ShowMsg(savedFailedText(err), 9);
  system::spawnDetached(VALIDPATH(system::programFolder()) + kProgramPrefixes[index], {shellGlobals().DataPath});
  shell::EndProgramAtOnce();
}

CfgFrm& PayablesProgram::cfgFrm() {
  if (!cfgFrm_) cfgFrm_ = std::make_unique<CfgFrm>(*this, shell::mainWindow().WorkArea());
  return *cfgFrm_;
}

VndFrm& PayablesProgram::vndFrm() {
  if (!vndFrm_) vndFrm_ = std::make_unique<VndFrm>(*this, shell::mainWindow().WorkArea());
  return *vndFrm_;
}

void PayablesProgram::ShowCfgFrm() { shell::ShowScreen(cfgFrm()); }

void PayablesProgram::ShowVndFrm() { shell::ShowScreen(vndFrm()); }

// ---- pick lists and totals

void FillVendorLists(PayablesProgram& program) {
  const PickLists& l = program.pickLists;
  auto handle = [](forms::ListBox* list) { return list ? list->hWnd() : nullptr; };
  program.state.VendorCount = APFILLVNDARRAY(handle(l.reportVendors), handle(l.checkVendors), handle(l.invoiceVendors));
}

void FillAccountLists(PayablesProgram& program) {
  PickLists& l = program.pickLists;
  for (forms::ListBox* list : l.accountLists) SETTABSTOP(list->hWnd(), 21, 0);
  if (program.state.chart.ChartCount == 0) program.AddUnidentifiedAccount();
  for (forms::ListBox* list : l.accountLists) list->Clear();
  for (forms::ListBox* list : l.descriptionLists) list->Clear();
  const shell::Chart& chart = program.state.chart;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    if (!a.isEntryAccount()) continue;
    const std::string description = trimText(a.Description);
    for (forms::ListBox* list : l.descriptionLists) {
      list->AddItem(description);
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
  if (answer.empty()) return;
  shell::BusyOn();
  std::optional<std::string> vendor;
  if (!meansAllVendors(answer)) {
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
