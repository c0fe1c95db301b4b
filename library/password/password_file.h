// KVPASS.DAT in the machine folder: the programs' password slots behind 260 unused bytes.
// Each call holds the file exclusively for its own read or write only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "library/password/password_slot.h"
#include "runtime/file_error.h"

// How long to keep trying while another program holds the file, and how to wait between tries.
struct PasswordFileWait {
  int totalMs = 2000;
  int stepMs = 50;
  std::function<void(int ms)> pause;  // the real pause sleeps
};

PasswordFileWait systemPasswordFileWait();

// The program's slot. A missing file is created empty; a file of 260 bytes or less holds no
// password. When the file stays held by another program past the wait, or cannot be read, the
// library's open-failure message is shown and the result is empty: the caller treats that as
// a refusal, never as "no password".
std::optional<PasswordSlot> readPasswordSlot(const std::string& path, int programId,
                                             const PasswordFileWait& wait);

// Writes the program's slot. A file shorter than 340 bytes is first zero-filled from byte 260
// to 340 (zeros before byte 260 where it was shorter still). The file is replaced whole, so a
// failure leaves the old one as it was; the failure is returned.
brisko::FileError PWDWRITECODES(const std::string& path, int programId, const PasswordSlot& slot,
                        const PasswordFileWait& wait);
