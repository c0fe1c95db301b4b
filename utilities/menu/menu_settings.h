// MenuSettingsRec: the menu's one setting, "Keep Menu Program Open", in KVMENU.DAT of the
// machine folder (the program folder, or the user's suite folder when that cannot be
// written): one 4-byte record holding the option's menu state flags, 8 when ticked, 0 when not.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::menu {

inline constexpr std::int32_t kKeepOpenTicked = 8;

// KVMENU.DAT of the machine folder (ending in "/"), found in any letter case.
std::string menuSettingsFile(const std::string& machineFolder);

// The stored flags; 0 for a missing, empty, short or unreadable file, or anything but a plain file.
std::int32_t readKeepOpen(const std::string& path);

// Stores the flags as record 1, replacing the file whole. False when it cannot be written or
// something other than a plain file stands in its place; the old file is then left as it was.
bool writeKeepOpen(const std::string& path, std::int32_t flags);

}  // namespace brisko::menu
