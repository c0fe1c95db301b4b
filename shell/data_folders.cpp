/*
 * Moves the program from one data folder to another. BrowseDataFolder and SwitchToRecentFolder
 * each obtain a path, test it with enterable and only then call ChangeDataFolder, so a folder that
 * fails the test leaves the current one in use. A recent folder that fails is also dropped from
 * the history, and browsing takes over. WireDataFolderEvents ties these commands to the status
 * bar.
 */
#include "shell/data_folders.h"

#include <unistd.h>

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>

#include <vector>

#include "library/dialogs/browse_paths.h"
#include "library/paths/data_path_history.h"
#include "library/paths/path_text.h"
#include "platform/forms/key_codes.h"
#include "shell/input_frm.h"
#include "shell/machine_folder.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

constexpr int kDeleteKey = 46;

// The folder as the browser starts at it: without its trailing "/", but for the root.
std::string browserStart(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // "/data/acme/" gives "/data/acme"; the size test keeps "/" from becoming empty.
  return folder;
}

// The folder when the process can enter it, else "" (after the busy state's test).
std::string enterable(const std::string& folder) {
  BusyOn();
  const bool ok = !folder.empty() && canEnterFolder(folder);
  BusyOff();
  return ok ? folder : std::string();
}

}  // namespace

bool canEnterFolder(const std::string& folder) {
  std::vector<char> buffer(4096);
  // Without a known folder to return to, the test is not begun. The current folder belongs to the
  // whole process, so relative paths used on another thread would resolve differently until the
  // second chdir.
  if (!::getcwd(buffer.data(), buffer.size())) return false;
  const bool entered = ::chdir(folder.c_str()) == 0;
  if (entered && ::chdir(buffer.data()) != 0) return false;
  return entered;
}

void ChangeDataFolder(const std::string& folder) {
  ShellGlobals& g = shellGlobals();
  OpenFrm& frm = mainWindow();
  BusyOn();
  // Both saves must come before DataPath changes, or the old folder's data would be written to the
  // new one.
  g.Hooks->SaveAllData(true);
  frm.PLst.SetVisible(false);
  g.Hooks->UnloadProgramForms();
  UnloadInputForm();
  g.Hooks->SaveAllData(false);
  g.DataPath = VALIDPATH(folder);
  InitProgram(false);
}

void BrowseDataFolder() {
  ShowBlankScreen();
  ShellGlobals& g = shellGlobals();
  std::string mode = params().prefix;
  const std::string f = enterable(BROWSEPATHS(&mainWindow(), browserStart(g.DataPath), mode));
  // An empty choice and a folder that cannot be entered both arrive here as "", and both end
  // without a message.
  if (f.empty()) {
    ShowScreen(backgroundScreen());
    return;
  }
  ChangeDataFolder(f);
}

void SwitchToRecentFolder() {
  OpenFrm& frm = mainWindow();
  const int index = frm.PLst.ListIndex();
  // Entry 0 is the current folder. ChangeDataFolder hides the list, so a Click raised while it is
  // hidden cannot start a second change.
  if (!frm.PLst.Visible() || index <= 0) return;
  const std::string machine = machineFolder();
  // The list index doubles as the history number, so both must keep the same order.
  const std::string recent = GETDPATH(machine, index);
  const std::string f = enterable(recent.empty() ? std::string() : VALIDPATH(recent));
  if (f.empty()) {
    REMOVEDPATH(machine, index);
    ShowMsg("No longer a valid path", 3);
    LayoutStatusBar();
    BrowseDataFolder();
    return;
  }
  ChangeDataFolder(f);
}

void PLst_KeyUp(int keyCode) {
  OpenFrm& frm = mainWindow();
  const int index = frm.PLst.ListIndex();
  if (keyCode != kDeleteKey || index <= 0) return;
  REMOVEDPATH(machineFolder(), index);
  LayoutStatusBar();
  frm.PLst.SetFocus();
}

void PLst_DropDown() {
  OpenFrm& frm = mainWindow();
  if (frm.PLst.ListCount() != 1) return;
  // After the list has opened: close it again and browse instead.
  QTimer::singleShot(0, &frm, [&frm] {
    // The window is the timer's context object, so this is dropped if the window is destroyed
    // first. The cast is unchecked: PLst must stay a QComboBox.
    static_cast<QComboBox*>(frm.PLst.hWnd())->hidePopup();
    BrowseDataFolder();
  });
}

void AddNewClient_Click() {
  ShowBlankScreen();
  shellGlobals().Hooks->AddNewClient();
}

void WireDataFolderEvents(OpenFrm& frm) {
  frm.PLst.Click = [] { SwitchToRecentFolder(); };
  frm.PLst.DropDown = [] { PLst_DropDown(); };
  frm.PLst.KeyUp = [](int& keyCode, int /*shift*/) { PLst_KeyUp(keyCode); };
  frm.MainPic.Click = [] { BrowseDataFolder(); };
}

}  // namespace brisko::shell
