// PWDACTION: the program's password asked at start-up (kind 1) and set, changed or removed from
// its configuration screen (kind 2), over the program's slot in KVPASS.DAT.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/password/password_file.h"

class QWidget;

// The waits of a call: the pause while another program holds the file, and the ten seconds of
// "INVALID PASSWORD!" (a beep, then a pause of a second, ten times).
struct PasswordClock {
  PasswordFileWait fileWait;
  std::function<void(int ms)> pause;
  std::function<void()> beep;
};

PasswordClock systemPasswordClock();

// Kind 2's first entry: 0 empty (after trimming), 2 "NONE" (trimmed, any case), 3 a character
// of the ten (blank padding included) outside codes 32 to 122, 1 a usable password.
int newPasswordVerdict(std::string_view entry);

// Kind 1: 1 no password is set, or the right one was given within three tries; 0 cancelled,
// wrong three times, or the file could not be read. Kind 2: 1 stored, 2 removed, 3 refused
// for its characters, 0 nothing changed. Any other kind, or a program without a slot: 0
// (kind 1 of a program without a slot: 1, as nothing can protect it).
std::int32_t passwordAction(QWidget* owner, const std::string& passwordFile, int programId, int kind,
                            const PasswordClock& clock);

// The library's routine with the system's clock. `passwordFile` and `unused` come back unchanged.
std::int32_t PWDACTION(QWidget* owner, std::string& passwordFile, std::int16_t programId,
                       std::int16_t kind, std::string& unused);
