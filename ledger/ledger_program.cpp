/*
 * Opens, loads, saves and closes the ledger's books for the shell. The configuration is held as
 * bytes in the shell's globals, while the chart and the open transaction file belong to the
 * program object. SaveAllData closes the transaction file, so a caller that carries on must follow
 * it with OpenDataFiles or LoadAllData. Locked files and failed reads end the program while
 * loading; damaged files are reported instead.
 */
#include "ledger/ledger_program.h"

#include <filesystem>

#include "formats/ledger/ledger_files.h"
#include "formats/ledger/ledger_trn.h"
#include "ledger/bank_rec_frm.h"
#include "ledger/cfg_frm.h"
#include "ledger/coa_frm.h"
#include "ledger/ledger_loader.h"
#include "ledger/ledger_menu.h"
#include "ledger/pchange_frm.h"
#include "ledger/reports/report_frm.h"
#include "ledger/trn_frm.h"
#include "ledger/year_commands.h"
#include "ledger/year_switch.h"
#include "library/backup/backup_routines.h"
#include "library/paths/file_tests.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"
#include "shell/config_screen.h"
#include "shell/input_frm.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

// The path is worked out from DataPath at each call, so a change of folder takes effect at once.
std::string dataFile(LedgerFile file) {
  return findDataFile(shellGlobals().DataPath, ledgerFileName(LedgerYearSet::Current, file));
}

// Any failure of the loader but the ones it reports itself: the program cannot go on.
[[noreturn]] void readingFailed(LedgerProgram& program, const FileError& err) {
  shell::ShowReadingLabel(false);
  shell::UnloadInputForm();
  program.CloseDataFiles();
  shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text +
                     "\n\noccured while reading data.",
                 9);
  shell::EndProgramAtOnce(1);
}

}  // namespace

// This is a decoded copy: changes to it are lost unless they are handed to setLedgerCfg.
LedgerCfgRec LedgerProgram::ledgerCfg() const {
  return LedgerCfgRec::fromBytes(shellGlobals().Config.raw());
}

// Changes the shell's bytes in memory; the file is written when SaveConfig runs.
void LedgerProgram::setLedgerCfg(const LedgerCfgRec& cfg) { cfg.encode(shellGlobals().Config.raw()); }

FileError LedgerProgram::SaveAllData(bool withBackup, bool alsoSaveChart) {
  FileError first;
  // Keeps the earliest failure, so a later one cannot hide the error that came first.
  auto keep = [&first](const FileError& e) {
    if (e && !first) first = e;
  };
  // A save that cannot write every file writes none of them: each is tried first, so the
  // configuration is not left saved beside a chart that could not be.
  keep(testExclusiveOpen(dataFile(LedgerFile::Cfg)));
  if (alsoSaveChart) keep(testExclusiveOpen(dataFile(LedgerFile::Coa)));
  if (!first) keep(shell::SaveConfig());
  if (alsoSaveChart && !first) keep(shell::SaveAccountFile(chart, shellGlobals().DataPath));
  // Done even after a failure above, so the transaction file is closed whatever the result. The
  // flush error is taken from errno before close can change it.
  if (TrnFile.isOpen()) {
    if (!TrnFile.flush()) keep(fileErrorFromErrno(errno));
    TrnFile.close();
  }
  FLUSHFILE(dataFile(LedgerFile::Trn));
  const LedgerCfgRec cfg = ledgerCfg();
  const int p = cfg.CurrentPeriod;
  // The breaks are running totals, so a period holds transactions when its break is above the one
  // before: 40 then 95 means 55 in period 2. The range test on p must come first, as it guards
  // both indexes.
  if (withBackup && cfg.AutoBackup != 0 && p >= 1 && p <= kLedgerMaxPeriods &&
      cfg.PeriodBreaks[p - 1] < cfg.PeriodBreaks[p]) {
    FCAUTOBACKUP(shellGlobals().ProgramId, shellGlobals().DataPath, &shell::mainWindow());
  }
  return first;
}

void LedgerProgram::CloseDataFiles() { TrnFile.close(); }

// Returns false for a lock alone. Any other failure to open ends the program inside readingFailed,
// so true means TrnFile is open.
bool LedgerProgram::openTrnFile() {
  const std::string path = dataFile(LedgerFile::Trn);
  if (FILELOCKERROR(path) != 0) return false;
  FileError err;
  TrnFile = RecordFile::open(path, LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite, &err);
  if (!TrnFile.isOpen()) readingFailed(*this, err);
  return true;
}

// Does nothing when the file is already open, so it can be called again freely.
void LedgerProgram::OpenDataFiles() {
  if (TrnFile.isOpen()) return;
  if (!openTrnFile()) {
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
}

// Without reload the chart is neither written nor read again; the configuration is still saved and
// the transaction file closed and reopened.
void LedgerProgram::ReopenDataFiles(bool reload) {
  SaveAllData(false, reload);
  if (reload) {
    LoadAllData(false);
  } else {
    OpenDataFiles();
  }
}

void LedgerProgram::LoadAllData(bool full) {
  shell::ShellGlobals& g = shellGlobals();
  shell::ShowReadingLabel(true);
  // Zeroed first, so an early return below does not leave the previous folder's count behind.
  TrnCount = 0;
  // The program's own hold on the transaction file is released before the file sets are recovered
  // and the locks tested, as it could get in the way of both.
  CloseDataFiles();
  // A change of the year sets that a killed program left half done is finished or undone.
  if (FileError err = recoverFileSwitch(g.DataPath)) shell::ShowFileError(err);
  for (LedgerFile f : {LedgerFile::Cfg, LedgerFile::Trn, LedgerFile::Coa}) {
    if (FILELOCKERROR(dataFile(f)) != 0) {
      CloseDataFiles();
      shell::EndProgramAtOnce(1);
    }
  }
  OpenDataFiles();
  // Records have a fixed length, so a remainder means a partial record and the count could not be
  // relied on.
  if (TrnFile.sizeBytes() % LedgerTrnRec::kLength != 0) {
    shell::DataFileError("transaction file");
    return;
  }

  ConfigLoad config = loadLedgerConfig(g.DataPath);
  if (config.error) readingFailed(*this, config.error);
  // Must precede ledgerCfg(), which decodes these bytes.
  g.Config.raw() = std::move(config.raw);
  LedgerCfgRec cfg = ledgerCfg();
  // Data from a newer program is loaded only if the user answers 1; any other answer ends the
  // program before anything more is read.
  if (cfg.DataVersion > kLedgerDataVersion) {
    const std::string text = "Using " + std::to_string(cfg.DataVersion) + " data with the " +
                             std::to_string(kLedgerDataVersion) +
                             " program may cause data loss.\n\nContinue anyway?";
    if (shell::ShowMsg(text, 0) != 1) shell::EndProgramAtOnce();
  }
  const PeriodScan scan = scanPeriodTable(cfg.PeriodBreaks, cfg.CurrentPeriod, TrnFile.count(), full);
  TrnCount = scan.trnCount;
  // ShowWhereAmI below decodes the shell's bytes afresh, so the scanned record has to be put back
  // before it runs.
  setLedgerCfg(cfg);
  // Loading goes on after this message, which keeps the repair command it names within reach.
  if (scan.damaged || cfg.CurrentPeriod == 0) {
    shell::ShowMsg(
        "Data files have been damaged. Click File / Change Period Breaks / Auto Reset to attempt repair.",
        3);
  }
  shell::SetMainCaption(cfg.CompanyNameHead);
  shell::LayoutStatusBar();
  ShowWhereAmI(false);

  bool damaged = false;
  // A chart that cannot be read ends the program; one that reads but is damaged is reported, and
  // the load stops there.
  if (FileError err = loadChart(g.DataPath, chart, damaged)) readingFailed(*this, err);
  if (damaged) {
    shell::DataFileError("COA file");
    return;
  }
  shell::ShowReadingLabel(false);
}

void LedgerProgram::ShowWhereAmI(bool showMessage) {
  shell::ShellGlobals& g = shellGlobals();
  std::error_code ec;
  // A parked transaction file is the sign that the prior year is open. With the error code passed,
  // a failed lookup counts as the current year instead of throwing.
  const bool priorYear = std::filesystem::exists(
      findDataFile(g.DataPath, ledgerFileName(LedgerYearSet::Parked, LedgerFile::Trn)), ec);
  const LedgerCfgRec cfg = ledgerCfg();
  const int p = cfg.CurrentPeriod;
  shell::SetStatusText(whereAmIStatus(cfg.PeriodBreaks, p, priorYear));
  RefreshYearMenu();
  // The message reads breaks p and p - 1, so a period outside the table stops here, with the
  // status text already set.
  if (!showMessage || p < 1 || p > kLedgerMaxPeriods) return;
  const std::string blanks(10, ' ');
  std::string lastBackup = shell::LastBackupDate();
  if (lastBackup.empty()) lastBackup = "unknown";
  shell::ShowMsg("Accounting Period " + std::to_string(p) + " of " +
                     std::to_string(periodsInUse(cfg.PeriodBreaks)) + "\n" + blanks +
                     std::to_string(cfg.PeriodBreaks[p] - cfg.PeriodBreaks[p - 1]) +
                     " Transactions\n\nAccounting Year:" + (priorYear ? " Prior Year" : "") + "\n" +
                     blanks + std::to_string(TrnCount) + " Transactions\n\nLast Backup:  " + lastBackup,
                 3);
}

void LedgerProgram::LoadMainMenus(shell::OpenFrm& frm) { AddLedgerMenus(frm, *this); }

void LedgerProgram::ReopenScreen(const std::string& code) {
  if (code == "Trn") {
    ShowTrnFrm(*this);
  } else if (code == "Rec") {
    ShowBankRecFrm(*this);
  } else if (code == "Coa") {
    ShowCoaFrm(*this);
  } else if (code == "Rep") {
    ShowReportFrm(*this);
  } else {
    shell::ShowScreen(shell::backgroundScreen());
  }
}

void LedgerProgram::BeforeStartingAnotherProgram() {
  // It saves its open reconciliation as it goes.
  if (BankRecForm) BankRecForm->Unload();
}

void LedgerProgram::UnloadProgramForms() {
  // Tested first, so backgroundScreen() is not called when there is no background to unload.
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
  if (PChangeForm) PChangeForm->Unload();
  UnloadTrnFrm();
  UnloadCoaFrm();
  UnloadBankRecFrm();
  UnloadReportFrm();
  UnloadCfgFrm();
}

std::string LedgerProgram::AskInput(const shell::InputRequest& r) {
  const shell::Choices choices = {"Description", "Check Number", "Date", "Account Number", "Amount",
                                  "", "", ""};
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, choices, r.dateMode,
                              r.caption, r.autoOk, r.upperCase);
}

}  // namespace brisko::ledger
