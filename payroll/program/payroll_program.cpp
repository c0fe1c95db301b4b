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
#include "payroll/program/start_checks.h"
#include "platform/forms/label.h"
#include "platform/forms/menu_item.h"
#include "platform/print/printer_catalog.h"
#include "platform/system/special_folders.h"
#include "runtime/data_file_name.h"
#include "shell/config_screen.h"
#include "shell/input_frm.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shared_menus.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

using shell::shellGlobals;

namespace {

constexpr std::uint32_t kHighlight = 0x8000000D;
constexpr std::uint32_t kHighlightText = 0x8000000E;

std::string dataFile(const char* name) { return findDataFile(shellGlobals().DataPath, name); }

void restoreDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int showMessage(const PayrollMessage& m) { return shell::ShowMsg(m.text, m.buttonSet); }

}  // namespace

void PayrollProgram::takeShellConfig() {
  const std::vector<std::uint8_t>& raw = shellGlobals().Config.raw();
  if (raw.size() >= PayrollCfgRec::kLength) store.Cfg = PayrollCfgRec::decode(raw);
}

void PayrollProgram::giveShellConfig() {
  std::vector<std::uint8_t>& raw = shellGlobals().Config.raw();
  raw.resize(PayrollCfgRec::kLength);
  // The mail password lives outside the data folder; what an older file held there is dropped.
  store.Cfg.Pop3Password.clear();
  store.Cfg.encode(raw);
}

PayrollLoadHooks PayrollProgram::loadHooks() const {
  PayrollLoadHooks hooks;
  hooks.ask = showMessage;
  hooks.installedPrinters = print::installedPrinters();
  hooks.parseName = [](std::string& full, std::string& first, std::string& middle, std::string& last) {
    PARSENAME(full, first, middle, last);
  };
  hooks.sortEmployees = [](std::vector<PayrollEmpRec>& emps, int sortCode, int count) {
    PRSORTEMP(std::span<PayrollEmpRec>(emps).subspan(1), sortCode, count);
  };
  return hooks;
}

FileError PayrollProgram::SaveAllData(bool withBackup) {
  shell::ShellGlobals& g = shellGlobals();
  if (!loaded_) {
    CloseDataFiles();
    return {};
  }
  takeShellConfig();
  const bool rewritesEmployees = store.EmpsDirty;
  const FileError err = payroll::SaveAllData(store, g.DataPath);
  CloseDataFiles();
  if (err) return err;
  if (rewritesEmployees) FLUSHFILE(dataFile("KVPR.EMP"));
  FLUSHFILE(dataFile("KVPR.PRC"));
  if (withBackup && store.Cfg.AutoBackup != 0 && (store.CheckCount > 0 || store.EmpCount > 0)) {
    FCAUTOBACKUP(g.ProgramId, g.DataPath, &shell::mainWindow());
  }
  return {};
}

void PayrollProgram::CloseDataFiles() { store.PrcFile.close(); }

void PayrollProgram::OpenDataFiles() {
  if (store.PrcFile.isOpen()) return;
  const LoadOutcome out = payroll::OpenDataFiles(store, shellGlobals().DataPath);
  if (out.status == LoadStatus::DamagedFile) {
    shell::DataFileError(out.damagedWhat);
  } else if (out.status != LoadStatus::Loaded) {
    shell::ShowMsg("Error opening paycheck file.\nError " + std::to_string(out.error.number()), 9);
    restoreDefaultPointer();
    CloseDataFiles();
    shell::EndProgramAtOnce(1);
  }
}

void PayrollProgram::ReopenDataFiles() {
  const bool reload = store.EmpsDirty;
  const int current = store.CurEmp;
  if (const FileError err = SaveAllData(false)) {
    // Reading the folder back now would drop the changes that could not be written.
    shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text +
                       "\n\nThe data could not be saved.",
                   3);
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
  loaded_ = false;
  CloseDataFiles();
  for (const char* name : {"KVPR.CFG", "KVPR.PRC", "KVPR.EMP"}) {
    if (FILELOCKERROR(dataFile(name)) != 0) shell::EndProgramAtOnce(1);
  }

  const LoadOutcome out = payroll::LoadAllData(store, g.DataPath, loadHooks());
  switch (out.status) {
    case LoadStatus::Loaded:
      break;
    case LoadStatus::EndProgram:
      restoreDefaultPointer();
      CloseDataFiles();
      shell::EndProgramAtOnce(out.error ? 1 : 0);
    case LoadStatus::DamagedFile:
      shell::ShowReadingLabel(false);
      shell::DataFileError(out.damagedWhat);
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
  giveShellConfig();
  shell::SetMainCaption(store.Cfg.EmployerName);
  shell::LayoutStatusBar();
  shell::ShowReadingLabel(false);
}

void PayrollProgram::LoadProgramForms() {
  // The employee, paycheck, report and configuration screens join here as they are built.
  // The start's own notices run once, around the shell's first start-up.
  if (started_) return;
  started_ = true;
  checkTaxTableYear();
  QTimer::singleShot(0, &shell::mainWindow(), [this] { showYearReminder(); });
}

void PayrollProgram::checkTaxTableYear() {
  const std::optional<PayrollMessage> warning =
      taxTableWarning(today(), defaultPayPeriodsIn(shellGlobals().DataPath));
  if (!warning) return;
  shell::mainWindow().Show();
  const int answer = shell::ShowMsg(warning->text, warning->buttonSet, 0, 1, true);
  if (warning->buttonSet == 2 && answer != 1) {
    CloseDataFiles();
    shell::EndProgramAtOnce();
  }
}

void PayrollProgram::showYearReminder() {
  if (!loaded_) return;
  takeShellConfig();
  switch (reminderStep(today(), store.Cfg.ReminderHidden != 0)) {
    case ReminderStep::Nothing:
      return;
    case ReminderStep::ClearHidden:
      store.Cfg.ReminderHidden = 0;
      break;
    case ReminderStep::Show: {
      const PayrollMessage m = reminderMessage();
      const int answer = shell::ShowMsg(m.text, m.buttonSet);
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
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  forms::MenuItem& save = frm.AddMenu("SaveData", "&Save Data", &file);
  save.SetShortcut("Ctrl+S");
  save.Click = [this] {
    shell::BusyOn();
    ReopenDataFiles();
    shell::BusyOff();
  };
  forms::MenuItem& mailData = frm.AddMenu("EMailData", "E-Mail Data Files", &file);
  mailData.SetShortcut("Ctrl+E");
  mailData.Click = [] { shell::EMailData_Click(); };
  shell::AddMicrMenu(frm, file);
  frm.AddMenu("Exit", "Save and E&xit", &file).Click = [] { shell::mainWindow().Unload(); };
  shell::AddRunItems(frm, file);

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

void PayrollProgram::UnloadProgramForms() {
  if (shellGlobals().Background) shell::backgroundScreen().Unload();
}

std::string PayrollProgram::AskInput(const shell::InputRequest& r) {
  const shell::Choices choices = {"Copy A (SSA)", "Copy 1 (State/City)", "Copy D (Employer)", "", "", "", "",
                                  ""};
  return shell::ShowInputForm(r.prompt, r.defaultText, r.useChoices, r.maxLength, choices, r.dateMode,
                              r.caption, false, true);
}

}  // namespace brisko::payroll
