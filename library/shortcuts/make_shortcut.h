// MAKESHORTCUT: a new client's folder with the shortcuts that start a program in it (mode 0),
// or a shortcut for a client folder that exists (mode -1). A shortcut is a desktop launcher
// "<stem> <name>.desktop" that starts the program file of the program folder with no
// argument in the client's folder, on the desktop and in the "Brisko Accounting" menu.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "library/shortcuts/shortcut_dialog.h"

class QWidget;

enum class LinkPlace { Desktop, ProgramsMenu };

// Writes one launcher; false (and nothing written) when it cannot be made. `linkName` must
// name a file of its own. Failures show no message.
bool CREATELINK(const std::string& linkName, const std::string& target, const std::string& workFolder,
                LinkPlace place);

// The dialog MAKESHORTCUT asks with: kind and default name in, the user's choice out.
using ShortcutAsk = std::function<ShortcutChoice(int kind, const std::string& defaultName)>;

// MAKESHORTCUT with the dialog given. Texts are Windows-1252 but for the folders.
std::string makeShortcut(std::int32_t mode, const std::string& exeStem, const std::string& baseFolder,
                         const std::string& workFolder, const ShortcutAsk& ask);

// mode 0: `baseFolder` is where client folders go, `workFolder` empty; returns the client's
// name, or "" when cancelled. mode -1: `baseFolder` is the shortcut's default name and
// `workFolder` the client's folder; returns the name typed. Any other mode: "", nothing made.
std::string MAKESHORTCUT(std::int32_t mode, std::string exeStem, std::string baseFolder, std::string workFolder,
                         QWidget* owner);
