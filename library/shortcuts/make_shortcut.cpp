/*
 * Asks for a client or shortcut name and writes the launchers chosen with it. makeShortcut drives
 * both modes: for a new client it repeats the question until NEWCLIENTFOLDER accepts the name, for
 * an existing one it asks once. Then makeLinks calls CREATELINK for each chosen place. The dialog
 * comes in as a function, so the flow can run without a screen.
 */
#include "library/shortcuts/make_shortcut.h"

#include <filesystem>

#include "library/paths/path_text.h"
#include "library/shortcuts/client_folder.h"
#include "platform/system/desktop_launcher.h"
#include "platform/system/special_folders.h"
#include "runtime/cp1252.h"

namespace {

constexpr const char* kMenuId = "brisko-accounting";
constexpr const char* kMenuTitle = "Brisko Accounting";

void makeLinks(const ShortcutChoice& choice, const std::string& exeStem, const std::string& workFolder) {
  const std::string linkName = exeStem + " " + choice.name;
  const std::string target = VALIDPATH(brisko::system::programFolder()) + exeStem;
  // The sum identifies the choice because desktop is 0 or 2 and menu 0 or 1: 2 + 1 = 3 makes both
  // links, 0 makes none.
  const int which = choice.desktop + choice.menu;
  if (which == 1 || which == 3) CREATELINK(linkName, target, workFolder, LinkPlace::ProgramsMenu);
  if (which == 2 || which == 3) CREATELINK(linkName, target, workFolder, LinkPlace::Desktop);
}

}  // namespace

bool CREATELINK(const std::string& linkName, const std::string& target, const std::string& workFolder,
                LinkPlace place) {
  // The link name becomes part of a path below, where a "/" in it would lead to another folder.
  if (!isUsableClientName(linkName)) return false;
  brisko::system::DesktopLauncher launcher;
  launcher.name = brisko::cp1252ToUtf8(linkName);
  launcher.program = target;
  launcher.workFolder = workFolder;
  std::string folder;
  mode_t mode = 0644;
  if (place == LinkPlace::Desktop) {
    folder = brisko::system::desktopFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    mode = 0755;  // desktops start only launchers marked executable
  } else {
    folder = brisko::system::ensureMenuFolder(kMenuId, kMenuTitle);
    // Going on with an empty folder would put the launcher in the root directory, as the path
    // would start with "/".
    if (folder.empty()) return false;
    // Menu categories outside the standard set carry the prefix "X-". The id is the one given to
    // ensureMenuFolder.
    launcher.category = std::string("X-") + kMenuId;
  }
  return brisko::system::writeDesktopLauncher(folder + "/" + launcher.name + ".desktop", launcher, mode);
}

std::string makeShortcut(std::int32_t mode, const std::string& exeStem, const std::string& baseFolder,
                         const std::string& workFolder, const ShortcutAsk& ask) {
  if (mode == -1) {
    const ShortcutChoice choice = ask(1, baseFolder);
    if (!choice.name.empty()) makeLinks(choice, exeStem, workFolder);
    return choice.name;
  }
  if (mode != 0) return {};
  const std::string base = VALIDPATH(baseFolder);
  // Ends when the folder is ready or the name comes back empty. After a refusal, NEWCLIENTFOLDER
  // has shown its message and the dialog opens again.
  for (;;) {
    const ShortcutChoice choice = ask(0, "");
    if (choice.name.empty()) return {};
    if (!NEWCLIENTFOLDER(base, choice.name, exeStem)) continue;
    // A work folder of spaces counts as none, and the shortcut then starts in the new client's
    // folder.
    const bool blank = workFolder.find_first_not_of(' ') == std::string::npos;
    makeLinks(choice, exeStem, blank ? clientFolderPath(base, choice.name) : workFolder);
    return choice.name;
  }
}

std::string MAKESHORTCUT(std::int32_t mode, std::string exeStem, std::string baseFolder, std::string workFolder,
                         QWidget* owner) {
  return makeShortcut(mode, exeStem, baseFolder, workFolder, [owner](int kind, const std::string& name) {
    return SHORTCUTDIALOG(owner, kind, name);
  });
}
