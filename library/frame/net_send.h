// The web and e-mail commands: an internet-shortcut file "Brisko.url" in the current folder
// and the page or new message opened with the desktop's program.
#pragma once

#include <cstdint>
#include <string>

#include "library/frame/maker_settings.h"

// What follows "URL=" for `kind` (only its low byte counts): 0 mail to the maker's support,
// 1 upgrade page, 2 news page, 4 questions page, 6 mail to `address`, any other the home page.
std::string internetShortcutUrl(std::int32_t kind, const std::string& address,
                                const MakerSettings& maker);

// The file's three lines, each ended by CR LF: "[InternetShortcut]", "URL=" + url, "".
std::string internetShortcutText(const std::string& url);

// What the desktop opener receives for the same kind: the page itself, or "mailto:" with the
// address percent-encoded so that no part of it can add headers or attachments.
std::string netSendTarget(std::int32_t kind, const std::string& address,
                          const MakerSettings& maker);

// Writes "Brisko.url" in the current folder and opens its target. A failed write or opener
// shows "Error attempting to open internet application."; the file stays in place.
void NETSEND(std::int32_t kind, std::string& address);
