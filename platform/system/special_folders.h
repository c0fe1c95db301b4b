// The user's and the program's folders. Each is returned without a trailing "/".
#pragma once

#include <string>

namespace brisko::system {

// $HOME, else the home folder of the user's account.
std::string homeFolder();

// $XDG_DATA_HOME, else ~/.local/share; $XDG_CONFIG_HOME, else ~/.config.
std::string dataHomeFolder();
std::string configHomeFolder();

// $XDG_DATA_HOME/brisko, else ~/.local/share/brisko. Not created here.
std::string userDataFolder();

// $XDG_CONFIG_HOME/brisko, else ~/.config/brisko: the user's own settings. Not created here.
std::string userConfigFolder();

// The user's private runtime folder: $XDG_RUNTIME_DIR, else /tmp/brisko-<uid>, created with
// mode 0700 when missing. "" when that folder exists but is not ours (someone else made it).
std::string runtimeFolder();

// The desktop as `xdg-user-dir DESKTOP` names it, else ~/Desktop.
std::string desktopFolder();

// The folder of the running program file, or the folder that BRISKO_PROGRAM_DIR names.
std::string programFolder();

}  // namespace brisko::system
