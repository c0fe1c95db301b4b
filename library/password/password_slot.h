// A program's password slot in KVPASS.DAT. Twenty bytes: a 4-byte random salt and the first
// 16 bytes of PBKDF2-HMAC-SHA256 over the ten-character password, so the stored bytes never
// give the password back. Twenty zero bytes mean the program has no password.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PasswordSlot {
  static constexpr std::size_t kLength = 20;
  std::array<std::uint8_t, kLength> bytes{};

  bool isSet() const;
};

// Bytes before the first slot that the passwords do not use, and the length of a file that
// holds every slot.
inline constexpr std::size_t kPasswordUnusedLength = 260;
inline constexpr std::size_t kPasswordFileLength = 340;

// Byte offset (from 0) of a program's slot: payroll 260, receivables 280, payables 300, the
// ledger and budgeting 320 (one slot for both). None for any other ProgramId.
std::optional<std::size_t> passwordSlotOffset(int programId);

// The entry as a password: cut after ten characters or padded with blanks to ten.
std::string paddedPassword(std::string_view entry);

// The slot of `entry` with a given salt; newPasswordSlot draws the salt at random.
PasswordSlot passwordSlotFor(std::string_view entry, const std::array<std::uint8_t, 4>& salt);
PasswordSlot newPasswordSlot(std::string_view entry);

// True when the padded entry hashes to the slot's bytes with the slot's salt.
bool PWDCHECKCODES(std::string_view entry, const PasswordSlot& slot);
