/*
 * Holds the open client's payroll data in memory and moves it between the data files, the shell
 * and the screens. The settings exist twice, decoded in store.Cfg and as raw bytes in the shell's
 * Config, and takeShellConfig and giveShellConfig copy them one way or the other. LoadAllData
 * fills the store and sets loaded_, without which SaveAllData writes nothing. A save closes the
 * paycheck file, so whoever goes on working must open it or load again. Screens are made on first
 * use and kept, and null pointers mark those not yet made.
 */
#include "payroll/program/payroll_program.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <span>

#include "library/backup/backup_routines.h"
#include "library/entry/person_name.h"
#include "library/frame/help.h"
#include "library/frame/net_send.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "library/sorts/employee_sort.h"
#include "payroll/program/payroll_menu.h"
#include "payroll/program/start_checks.h"
#include "payroll/screens/cfg_frm.h"
#include "payroll/screens/custom_frm.h"
#include "payroll/screens/dd_frm.h"
#include "payroll/screens/report_frm.h"
#include "payroll/screens/emp_frm.h"
#include "payroll/screens/prc_frm.h"
#include "payroll/screens/screen_common.h"
#include "payroll/screens/tax_frm.h"
#include "payroll/screens/w2_frm.h"
#include "platform/forms/label.h"
#include "platform/forms/menu_item.h"
#include "platform/print/printer_catalog.h"
#include "platform/system/special_folders.h"
#include "runtime/data_file_name.h"
#include "shell/config_screen.h"
#include "shell/input_frm.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shared_menus.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

using shell::shellGlobals;

namespace {

std::string dataFile(const char* name) { return findDataFile(shellGlobals().DataPath, name); }

// Qt stacks override cursors and each restore removes one, so this repeats until none is left.
void restoreDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int showMessage(const PayrollMessage& m) { return shell::ShowMsg(m.text, m.buttonSet); }

}  // namespace

std::string saveFailedText(const FileError& err) {
  return "Error " + std::to_string(err.number()) + "\n" + err.text + "\n\nThe data could not be saved.";
}

PayrollProgram::PayrollProgram() = default;
PayrollProgram::~PayrollProgram() = default;

void PayrollProgram::takeShellConfig() {
  const std::vector<std::uint8_t>& raw = shellGlobals().Config.raw();
  // Bytes shorter than a full record are not decoded; store.Cfg then keeps what it had.
  if (raw.size() >= PayrollCfgRec::kLength) store.Cfg = PayrollCfgRec::decode(raw);
}

void PayrollProgram::giveShellConfig() {
  std::vector<std::uint8_t>& raw = shellGlobals().Config.raw();
  // The buffer gets the exact record length before encoding, whatever size it had.
  raw.resize(PayrollCfgRec::kLength);
  // The mail password lives outside the data folder; what an older file held there is dropped.
  store.Cfg.Pop3Password.clear();
  store.Cfg.encode(raw);
}

// Decodes the shell's copy on every call, so a change made straight in store.Cfg is lost here
// unless giveShellConfig has passed it on. The reference is to store.Cfg itself and its contents
// change with later calls.
const PayrollCfgRec& PayrollProgram::cfg() {
  takeShellConfig();
  return store.Cfg;
}

// Changes both copies in memory; writing to disk takes SaveConfig.
void PayrollProgram::setCfg(const PayrollCfgRec& c) {
  store.Cfg = c;
  giveShellConfig();
}

FileError PayrollProgram::SaveConfig() {
  // The shell's save takes no argument, so the settings must be in its copy beforehand.
  giveShellConfig();
  const FileError err = shell::SaveConfig();
  // Done even when the save failed, since the new settings are in force in memory either way.
  captions = SetFixedDedCaptions(store.Cfg);
  return err;
}

NameParser PayrollProgram::nameParser() const {
  return [](std::string& full, std::string& first, std::string& middle, std::string& last) {
    PARSENAME(full, first, middle, last);
  };
}

PayrollLoadHooks PayrollProgram::loadHooks() const {
  PayrollLoadHooks hooks;
  hooks.ask = showMessage;
  hooks.installedPrinters = print::installedPrinters();
  hooks.parseName = nameParser();
  hooks.sortEmployees = [](std::vector<PayrollEmpRec>& emps, int sortCode, int count) {
    // Element 0 is left out of the sort and keeps its place, so the employees proper start at 1.
    // The vector must hold at least that element for subspan(1) to be valid.
    PRSORTEMP(std::span<PayrollEmpRec>(emps).subspan(1), sortCode, count);
  };
  return hooks;
}

// Writes the store to the data folder and leaves the paycheck file closed on every path, including
// failure. An empty FileError means success, and also that nothing was loaded and so nothing was
// written.
FileError PayrollProgram::SaveAllData(bool withBackup) {
  shell::ShellGlobals& g = shellGlobals();
  if (!loaded_) {
    CloseDataFiles();
    return {};
  }
  takeShellConfig();
  // Noted before the save, which works on the store and may change the flag.
  const bool rewritesEmployees = store.EmpsDirty;
  const FileError err = payroll::SaveAllData(store, g.DataPath);
  CloseDataFiles();
  if (err) return err;
  // The employee file is flushed only when it was due to be rewritten; the paycheck file is
  // flushed each time.
  if (rewritesEmployees) FLUSHFILE(dataFile("KVPR.EMP"));
  FLUSHFILE(dataFile("KVPR.PRC"));
  // A backup needs the caller's request, the setting switched on and at least one check or
  // employee.
  if (withBackup && store.Cfg.AutoBackup != 0 && (store.CheckCount > 0 || store.EmpCount > 0)) {
    FCAUTOBACKUP(g.ProgramId, g.DataPath, &shell::mainWindow());
  }
  return {};
}

void PayrollProgram::CloseDataFiles() { store.PrcFile.close(); }

void PayrollProgram::OpenDataFiles() {
  // Makes a repeated call harmless to a file already in use.
  if (store.PrcFile.isOpen()) return;
  const LoadOutcome out = payroll::OpenDataFiles(store, shellGlobals().DataPath);
  // A damaged file is reported and the program goes on; other failures end it with code 1.
  if (out.status == LoadStatus::DamagedFile) {
    shell::DataFileError(out.damagedWhat);
  } else if (out.status != LoadStatus::Loaded) {
    shell::ShowMsg("Error opening paycheck file.\nError " + std::to_string(out.error.number()), 9);
    restoreDefaultPointer();
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
}

// Saves and carries on with the same client. With changed employees everything is read again;
// otherwise opening the paycheck file is enough.
void PayrollProgram::ReopenDataFiles() {
  // Both values are taken now because the save and the load work on the store that holds them.
  const bool reload = store.EmpsDirty;
  const int current = store.CurEmp;
  if (const FileError err = SaveAllData(false)) {
    // Reading the folder back now would drop the changes that could not be written.
    shell::ShowMsg(saveFailedText(err), 3);
    OpenDataFiles();
    return;
  }
  if (reload) {
    // The employees are written and read back in file order; the current one stays current.
    LoadAllData(true);
    store.CurEmp = current;
  } else {
    OpenDataFiles();
  }
}

void PayrollProgram::LoadAllData(bool /*full*/) {
  shell::ShellGlobals& g = shellGlobals();
  shell::ShowReadingLabel(true);
  // Stays false until the load has succeeded, so that a save after a failed or partial load cannot
  // write a half-filled store over the files.
  loaded_ = false;
  CloseDataFiles();
  for (const char* name : {"KVPR.CFG", "KVPR.PRC", "KVPR.EMP"}) {
    // A lock error on any of the three files ends the program before anything is read.
    if (FILELOCKERROR(dataFile(name)) != 0) shell::EndProgramAtOnce(1);
  }

  const LoadOutcome out = payroll::LoadAllData(store, g.DataPath, loadHooks());
  switch (out.status) {
    case LoadStatus::Loaded:
      break;
    // The load can ask for an end without an error, which gives exit code 0; with one it is 1.
    // There is no break, so control must not come back from EndProgramAtOnce.
    case LoadStatus::EndProgram:
      restoreDefaultPointer();
      CloseDataFiles();
      shell::EndProgramAtOnce(out.error ? 1 : 0);
    case LoadStatus::DamagedFile:
      shell::ShowReadingLabel(false);
      shell::DataFileError(out.damagedWhat);
      // Returns with loaded_ still false, so later saves leave the damaged folder as it is.
      return;
    case LoadStatus::FileFailed:
      shell::ShowReadingLabel(false);
      restoreDefaultPointer();
      shell::UnloadInputForm();
      CloseDataFiles();
      shell::ShowMsg("Error " + std::to_string(out.error.number()) + "\n" + out.error.text +
                         "\n\noccured while reading data.",
                     9);
      shell::EndProgramAtOnce(1);
  }
  loaded_ = true;
  // The shell must get the loaded settings at once, or the next takeShellConfig would bring its
  // older bytes back into the store.
  giveShellConfig();
  captions = SetFixedDedCaptions(store.Cfg);
  if (forms::MenuItem* item = shell::mainWindow().FindMenu("AfterTheFact")) {
    item->SetChecked(store.Cfg.AfterTheFactMode != 0);
  }
  shell::SetMainCaption(store.Cfg.EmployerName);
  shell::LayoutStatusBar();
  shell::ShowReadingLabel(false);
}

// Makes the screen on first call and returns the same one afterwards. Code that must not create a
// screen tests the pointer instead, as UnloadProgramForms does; the other screen accessors follow
// the same pattern.
EmpFrm& PayrollProgram::empFrm() {
  if (!empFrm_) empFrm_ = std::make_unique<EmpFrm>(*this, shell::mainWindow().WorkArea());
  return *empFrm_;
}

CfgFrm& PayrollProgram::cfgFrm() {
  if (!cfgFrm_) cfgFrm_ = std::make_unique<CfgFrm>(*this, shell::mainWindow().WorkArea());
  return *cfgFrm_;
}

PrcFrm& PayrollProgram::prcFrm() {
  if (!prcFrm_) prcFrm_ = std::make_unique<PrcFrm>(*this, shell::mainWindow().WorkArea());
  return *prcFrm_;
}

DDFrm& PayrollProgram::ddFrm() {
  if (!ddFrm_) ddFrm_ = std::make_unique<DDFrm>(*this, shell::mainWindow().WorkArea());
  return *ddFrm_;
}

CustomFrm& PayrollProgram::customFrm() {
  if (!customFrm_) customFrm_ = std::make_unique<CustomFrm>(*this, shell::mainWindow().WorkArea());
  return *customFrm_;
}

ReportFrm& PayrollProgram::reportFrm() {
  if (!reportFrm_) reportFrm_ = std::make_unique<ReportFrm>(*this, shell::mainWindow().WorkArea());
  return *reportFrm_;
}

TaxFrm& PayrollProgram::taxFrm() {
  if (!taxFrm_) taxFrm_ = std::make_unique<TaxFrm>(*this, shell::mainWindow().WorkArea());
  return *taxFrm_;
}

W2Frm& PayrollProgram::w2Frm() {
  if (!w2Frm_) w2Frm_ = std::make_unique<W2Frm>(*this, shell::mainWindow().WorkArea());
  return *w2Frm_;
}

void PayrollProgram::W2_Click() {
  BeepWhileBusyElse([this] {
    shell::BusyOn();
    // The pointers are tested rather than the accessors called, so that no screen is made just to
    // be unloaded.
    if (empFrm_) empFrm_->Unload();
    if (prcFrm_) prcFrm_->Unload();
    if (cfgFrm_) cfgFrm_->Unload();
    if (reportFrm_) reportFrm_->Unload();
    ShowScreenByKey("W2");
  });
}

// Keys are compared exactly, including case, and an unknown key shows the background screen. A
// screen not yet made is created here.
void PayrollProgram::ShowScreenByKey(const std::string& key) {
  if (key == "Emp") {
    shell::ShowScreen(empFrm());
  } else if (key == "Cfg") {
    shell::ShowScreen(cfgFrm());
  } else if (key == "PRC") {
    shell::ShowScreen(prcFrm());
  } else if (key == "Tax") {
    shell::ShowScreen(taxFrm());
  } else if (key == "DD") {
    shell::ShowScreen(ddFrm());
  } else if (key == "Custom") {
    shell::ShowScreen(customFrm());
  } else if (key == "Rep") {
    shell::ShowScreen(reportFrm());
  } else if (key == "W2") {
    shell::ShowScreen(w2Frm());
  } else {
    shell::ShowScreen(shell::backgroundScreen());
  }
}

void PayrollProgram::LoadProgramForms() {
  // The report screen joins these as it comes.
  empFrm().Load();
  cfgFrm().Load();
  prcFrm().Load();
  // The start's own notices run once, around the shell's first start-up.
  if (started_) return;
  // Set before the notices, so that loading the forms again does not repeat them.
  started_ = true;
  checkTaxTableYear();
  // A zero delay runs the reminder once control is back in the event loop. With the main window as
  // context, Qt drops the call if the window is destroyed first.
  QTimer::singleShot(0, &shell::mainWindow(), [this] { showYearReminder(); });
}

void PayrollProgram::checkTaxTableYear() {
  const std::optional<PayrollMessage> warning =
      taxTableWarning(today(), defaultPayPeriodsIn(shellGlobals().DataPath));
  if (!warning) return;
  shell::mainWindow().Show();
  const int answer = shell::ShowMsg(warning->text, warning->buttonSet, 0, 1, true);
  // Only a warning with button set 2 can end the program, and then any answer but 1 does; other
  // warnings merely inform.
  if (warning->buttonSet == 2 && answer != 1) {
    CloseDataFiles();
    shell::EndProgramAtOnce();
  }
}

void PayrollProgram::showYearReminder() {
  // Without loaded data there are no client settings to read the hidden flag from or save it to.
  if (!loaded_) return;
  takeShellConfig();
  // Leaving the switch by break leads to the save at the end; the paths that return leave the flag
  // on disk unchanged.
  switch (reminderStep(today(), store.Cfg.ReminderHidden != 0)) {
    case ReminderStep::Nothing:
      return;
    case ReminderStep::ClearHidden:
      store.Cfg.ReminderHidden = 0;
      break;
    case ReminderStep::Show: {
      const PayrollMessage m = reminderMessage();
      const int answer = shell::ShowMsg(m.text, m.buttonSet);
      // Answers 0 and 2 open something and return without setting the flag, so the reminder is not
      // marked as hidden; any other answer hides it.
      if (answer == 0) {
        std::string none;
        NETSEND(1, none);
        return;
      }
      if (answer == 2) {
        std::string help = VALIDPATH(system::programFolder()) + "KVGEN.HLP";
        SHOWHELP(&shell::mainWindow(), help, 1, 9002);
        return;
      }
      store.Cfg.ReminderHidden = -1;
      break;
    }
  }
  giveShellConfig();
  shell::SaveConfig();
}

void PayrollProgram::LoadMainMenus(shell::OpenFrm& frm) {
  // The pay periods a new configuration offers come from the folder the window opens on.
  store.Cfg.DefaultPayPeriods = static_cast<std::int16_t>(defaultPayPeriodsIn(shellGlobals().DataPath));
  AddPayrollMenus(frm, *this);
  // The status label always gets the note's text, but its centring and colours change only for a
  // highlighted note.
  const TaxTableNote note = taxTableNote(today());
  forms::Label& status = frm.LbMsg(0);
  status.SetCaption(note.text);
  if (note.highlighted) {
    status.SetAlignment(forms::Label::vbCenter);
    status.SetBackStyle(1);
    status.SetBackColor(kHighlight);
    status.SetForeColor(kHighlightText);
  }
}

void PayrollProgram::ToggleAfterTheFactMode() {
  // A copy is changed and handed to setCfg, which updates the store and the shell together.
  PayrollCfgRec c = cfg();
  c.AfterTheFactMode = c.AfterTheFactMode == 0 ? -1 : 0;
  setCfg(c);
  // If the save fails the user is told, but the new mode stays in force in memory and the menu
  // mark below follows it.
  if (const FileError err = SaveConfig()) shell::ShowMsg(saveFailedText(err), 3);
  if (forms::MenuItem* item = shell::mainWindow().FindMenu("AfterTheFact")) item->SetChecked(c.AfterTheFactMode != 0);
  // The tab order is set again only when the paycheck screen exists and is the active one.
  if (prcFrm_ && shellGlobals().ActiveScreen == "PRC") prcFrm_->SetPaycheckTabOrder();
}

void PayrollProgram::StartProg_Click(int index) {
  if (const FileError err = SaveAllData(false)) {
    // Ending now would lose what could not be written.
    shell::ShowMsg(saveFailedText(err), 3);
    OpenDataFiles();
    return;
  }
  // Reached only after a successful save, with the paycheck file closed before the other program
  // starts.
  shell::StartProg(index);
}

// Unloads the screens that were made; the objects themselves stay until this program object goes.
// The background screen is asked for only when the shell says there is one.
void PayrollProgram::UnloadProgramForms() {
  if (empFrm_) empFrm_->Unload();
  if (cfgFrm_) cfgFrm_->Unload();
  if (prcFrm_) prcFrm_->Unload();
  if (ddFrm_) ddFrm_->Unload();
  if (customFrm_) customFrm_->Unload();
  if (taxFrm_) taxFrm_->Unload();
  if (reportFrm_) reportFrm_->Unload();
  if (w2Frm_) w2Frm_->Unload();
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
}

std::string PayrollProgram::AskInput(const shell::InputRequest& r) {
  // The list has eight places, of which the first three are filled; it is passed every time, and
  // r.useChoices goes along to say whether it applies.
  const shell::Choices choices = {"Copy A (SSA)", "Copy 1 (State/City)", "Copy D (Employer)", "", "", "", "",
                                  ""};
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, choices, r.dateMode,
                              r.caption, false, true);
}

// Unlike AskInput it offers no choices, date mode or caption, and passes false for the last
// argument.
std::string PayrollProgram::AskPath(const std::string& prompt, const std::string& defaultText, int maxLength) {
  return shell::ShowInputForm(prompt, defaultText, false, maxLength, {}, false, "", false, false);
}

}  // namespace brisko::payroll
