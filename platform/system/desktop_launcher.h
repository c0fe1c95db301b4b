// Freedesktop launchers, our program shortcuts: a ".desktop" file that starts one program file
// with no argument in a given working folder. Every value is written with the Desktop Entry
// escapes and the program with the Exec quoting, so no blank, quote, "%" or other character of
// a name or folder can change what runs. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

namespace brisko::system {

struct DesktopLauncher {
  std::string name;        // what the desktop or menu shows
  std::string program;     // the program file, absolute
  std::string workFolder;  // the folder it starts in
  std::string category;    // a menu category of ours, "" for none
};

// A value of type string: "\" as "\\", line feed, tab and carriage return as "\n", "\t", "\r",
// and a leading blank as "\s". Empty when the text holds any other control character, which
// no launcher can carry.
std::string desktopStringValue(std::string_view text);

// The program as Exec's one quoted argument: inside double quotes, with ", `, $ and \ escaped
// by a backslash and "%" doubled, then escaped as a string value. Empty as above.
std::string desktopExecValue(std::string_view program);

// The whole file; empty when a value cannot be written.
std::string desktopEntryText(const DesktopLauncher& launcher);

// Writes the launcher to `path` (replacing one of that name) with `mode`. False when nothing
// could be written; an old file of that name is then left as it was.
bool writeDesktopLauncher(const std::string& path, const DesktopLauncher& launcher, mode_t mode);

// The user's menu: $XDG_DATA_HOME/applications, its desktop-directories folder, and
// $XDG_CONFIG_HOME/menus/applications-merged (defaults under ~/.local/share and ~/.config).
std::string applicationsFolder();
std::string desktopDirectoriesFolder();
std::string mergedMenusFolder();

// A submenu of the user's applications menu titled `title`, whose entries are the launchers
// in applicationsFolder()/<id>/ that carry the category "X-<id>". Writes its ".directory"
// file and the menu merge file that places it, and makes the launcher folder. Returns that
// folder (without "/"), or "" when it cannot be made.
std::string ensureMenuFolder(const std::string& id, const std::string& title);

}  // namespace brisko::system
