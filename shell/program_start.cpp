#include "shell/program_start.h"

#include <dirent.h>

#include <QtCore/QLocale>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "library/backup/backup_routines.h"
#include "library/frame/date_settings.h"
#include "library/frame/startup_calls.h"
#include "library/frame/window_utils.h"
#include "library/password/password_action.h"
#include "library/paths/path_text.h"
#include "library/print/print_state.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"
#include "platform/system/special_folders.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"
#include "shell/blank_frm.h"
#include "shell/date_probe.h"
#include "shell/folder_state.h"
#include "shell/input_frm.h"
#include "shell/machine_folder.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"
#include "shell/window_place.h"

namespace brisko::shell {

namespace {

bool canList(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

void settleDatePatterns() {
  ShellGlobals& g = shellGlobals();
  const DatePatterns p = systemDatePatterns();
  g.DateFmt = p.dateFmt;
  g.DateSep = p.dateSep;
  g.LongDateFmt = p.longDateFmt;
  SETDATEFMT(g.DateFmt, g.DateSep, mainWindow().windowIcon());
}

void restoreDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Damage is mostly found while loading, before the record in memory is this folder's: the
// option is read from the folder's configuration file, and from memory only when the file
// cannot be read or is too short to hold it.
bool autoBackupOn() {
  const ShellGlobals& g = shellGlobals();
  const FieldPlace place = fieldPlace(params().kind, CfgInt::AutoBackup);
  if (place.offset < 0) return false;
  // The record's head up to the option, as one record of that length.
  const auto head = static_cast<std::size_t>(place.offset + place.width);
  const RecordFile file = RecordFile::open(findDataFile(g.DataPath, std::string(params().prefix) + ".CFG"), head,
                                           RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> raw(head);
  if (file.isOpen() && file.read(1, raw)) {
    return ConfigRecord(params().kind, std::move(raw)).integer(CfgInt::AutoBackup) != 0;
  }
  return g.Config.integer(CfgInt::AutoBackup) != 0;
}

}  // namespace

DatePatterns systemDatePatterns() {
  const std::string pattern = forms::fromQt(QLocale::system().dateFormat(QLocale::ShortFormat));
  return probeDatePatterns(formatProbeDate(pattern));
}

[[noreturn]] void EndProgramAtOnce(int exitCode) {
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

std::string dataFolderFromCommandLine(const std::string& commandLine, const std::string& currentFolder) {
  if (commandLine.find_first_not_of(' ') == std::string::npos) return VALIDPATH(currentFolder);
  std::string folder = VALIDPATH(commandLine);
  if (!canList(folder)) return VALIDPATH(currentFolder);
  if (folder.front() != '/') folder = VALIDPATH(VALIDPATH(currentFolder) + folder);
  return folder;
}

void CheckDllVersion() {
  if (TESTDLL(74) != 0) return;
  QMessageBox box(QMessageBox::Critical, forms::toQt(params().title),
                  QStringLiteral("A required DLL file is missing.\n\nTo correct this error, reinstall Brisko"));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
  EndProgramAtOnce(1);
}

int AskPassword() {
  OpenFrm& frm = mainWindow();
  frm.Show();
  ShellGlobals& g = shellGlobals();
  return PWDACTION(&frm, g.PasswordFile, g.ProgramId, 1, g.ClientName) != 0 ? -1 : 0;
}

void InitProgram(bool first) {
  const dialogs::UiScriptHold holdScriptUntilReady;
  ShellGlobals& g = shellGlobals();
  const ProgramParams& p = params();
  // The folder is settled before the main window exists, so its saved place is read from
  // the client's configuration rather than from whatever folder we were started in.
  if (first) {
    std::error_code ec;
    g.DataPath = dataFolderFromCommandLine(g.CommandLine, std::filesystem::current_path(ec).string());
  }
  BusyOn();
  OpenFrm& frm = mainWindow();
  if (first) {
    std::string name = p.prefix;
    SETMUTEX(name);
    SPEEDSETTINGS(0);
  }
  g.PasswordFile = machineFolder() + "KVPASS.DAT";
  SetMainCaption("");
  ShowReadingLabel(true);
  g.HelpFile = VALIDPATH(system::programFolder()) + p.prefix + ".hlp";
  settleDatePatterns();
  g.ProgramId = p.programId;
  g.TwipsPerCol = p.twipsPerCol;
  g.AmountFmt = p.amountFormat;
  g.ActiveScreen.clear();
  if (AskPassword() != -1) {
    UnloadInputForm();
    EndProgramAtOnce();
  }

  OpenScreen& background = backgroundScreen();
  background.Unload();
  if (forms::Form* active = frm.ActiveChild(); active && active != &background) active->Hide();
  frm.SetActiveChild(&background);
  background.Show();
  BKSWINDOWUPDATE(&background);

  BusyOn();
  g.NumericKeys = std::string("0123456789") + '\b';
  blankScreen().Load();
  g.Hooks->LoadProgramForms();
  prn::printState().pdfFolder = g.DataPath;  // print jobs without a printer land beside the books
  g.Hooks->LoadAllData(true);
  BusyOff();
}

void DataFileError(const std::string& what) {
  ShellGlobals& g = shellGlobals();
  restoreDefaultPointer();
  UnloadInputForm();
  g.Hooks->CloseDataFiles();
  const int answer = ShowMsg("Error reading data files.\n\nInvalid " + what +
                                 "\n\nClick Continue to restore from a backup.",
                             1, 3, 1);
  if (answer != 1) EndProgramAtOnce();
  QWidget* owner = &mainWindow();
  const std::string folder = g.DataPath;
  const FolderState before = folderState(folder);
  if (autoBackupOn() && ShowMsg("Restore using 'Auto Backup' files?", 0) == 1) {
    FCAUTORESTORE(g.ProgramId, g.DataPath, owner);
  } else {
    std::string none;
    BKSFILECOPY(owner, g.DataPath, 0, none, g.ProgramId);
  }
  // A restore declined, cancelled or failed leaves the same damage: starting again would
  // only bring this box back. The program ends as after Abort, the folder untouched.
  if (g.DataPath == folder && folderState(folder) == before) EndProgramAtOnce();
  g.IsBusy = 0;
  InitProgram(false);
}

void leaveMainWindow() {
  ShellGlobals& g = shellGlobals();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (mainWindowExists()) {
    OpenFrm& frm = mainWindow();
    // Leaving the program leaves the screen on view too, which stores what it holds.
    if (forms::Form* active = frm.ActiveChild()) active->Hide();
    std::int16_t left = g.Config.integer(CfgInt::WindowLeft);
    std::int16_t top = g.Config.integer(CfgInt::WindowTop);
    const QRect screen = frm.screen() ? frm.screen()->availableGeometry() : QRect();
    keepWindowPlace(frm.WindowState() == 2, frm.Left(), frm.Top(), frm.Width(),
                    forms::pixelsToTwips(screen.width(), forms::dpiX(&frm)), left, top);
    g.Config.setInteger(CfgInt::WindowLeft, left);
    g.Config.setInteger(CfgInt::WindowTop, top);
  }
  const FileError err = g.Hooks->SaveAllData(true);
  restoreDefaultPointer();
  if (err) {
    ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text +
                "\n\nThe data could not be saved.",
            9);
  }
}

void endAfterMainWindow() {
  UnloadInputForm();
  if (params().restoresListSettings) SPEEDSETTINGS(1);
  QCoreApplication::exit(0);
}

int runProgram(int argc, char** argv, ProgramKind kind, ProgramHooks& hooks) {
  QApplication app(argc, argv);
  ShellGlobals& g = shellGlobals();
  g.Params = &programParams(kind);
  g.Hooks = &hooks;
  g.Config = ConfigRecord(kind, {});
  dialogs::startUiScriptFromEnvironment();

  std::string name = g.Params->prefix;
  if (!SETMUTEX(name)) {
    ShowMsg(std::string(g.Params->prefix) + g.Params->secondInstanceText, 9);
    EndProgramAtOnce();
  }
  CheckDllVersion();
  for (int i = 1; i < argc; ++i) g.CommandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  InitProgram(true);
  OpenFrm& frm = mainWindow();
  frm.Show();
  if (forms::MenuItem* reports = frm.FindMenu("Reports")) reports->SetTag(g.Params->reportsMenuTag);

  const int code = app.exec();
  // A script's quit ends the loop with the window still up: it leaves by the same road.
  if (frm.Loaded() && frm.isVisible()) frm.Unload(forms::Form::vbFormCode);
  return code;
}

}  // namespace brisko::shell
