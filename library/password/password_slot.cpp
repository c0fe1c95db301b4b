/*
 * Turns a password entry into a twenty-byte slot and checks an entry against one. newPasswordSlot
 * draws a salt and passwordSlotFor hashes the padded entry with it; PWDCHECKCODES takes the salt
 * back out of the stored slot, repeats the same hash and compares. Changing the padding, the
 * iteration count or the salt length would make slots already stored stop matching.
 */
#include "library/password/password_slot.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::size_t kSaltLength = 4;
constexpr std::size_t kPasswordLength = 10;
// Each check costs a few hundredths of a second: nothing for a user, a lot for a guesser.
constexpr int kIterations = 100000;

}  // namespace

bool PasswordSlot::isSet() const {
  return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
}

std::optional<std::size_t> passwordSlotOffset(int programId) {
  switch (programId) {
    case 0: return 260;
    case 3: return 280;
    case 2: return 300;
    // Programs 1 and 4 share a slot, so setting or removing the password in one does so for the
    // other.
    case 1:
    case 4: return 320;
    default: return std::nullopt;
  }
}

std::string paddedPassword(std::string_view entry) {
  std::string out(entry.substr(0, kPasswordLength));
  out.resize(kPasswordLength, ' ');
  return out;
}

PasswordSlot passwordSlotFor(std::string_view entry, const std::array<std::uint8_t, 4>& salt) {
  const std::string password = paddedPassword(entry);
  PasswordSlot slot;
  std::copy(salt.begin(), salt.end(), slot.bytes.begin());
  // The salt fills bytes 0 to 3 and the hash the other 20 - 4 = 16; OpenSSL returns 1 on success.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                        static_cast<int>(PasswordSlot::kLength - kSaltLength),
                        slot.bytes.data() + kSaltLength) != 1) {
    throw std::runtime_error("password hash failed");
  }
  return slot;
}

PasswordSlot newPasswordSlot(std::string_view entry) {
  for (;;) {
    std::array<std::uint8_t, kSaltLength> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
      throw std::runtime_error("no random salt");
    }
    // Twenty zero bytes would read as "no password"; so unlikely that one more draw settles it.
    const PasswordSlot slot = passwordSlotFor(entry, salt);
    if (slot.isSet()) return slot;
  }
}

bool PWDCHECKCODES(std::string_view entry, const PasswordSlot& slot) {
  if (!slot.isSet()) return false;
  std::array<std::uint8_t, kSaltLength> salt{};
  std::copy_n(slot.bytes.begin(), kSaltLength, salt.begin());
  const PasswordSlot typed = passwordSlotFor(entry, salt);
  // Both slots carry the same salt, so the sixteen hash bytes decide; CRYPTO_memcmp takes the same
  // time wherever they differ.
  return CRYPTO_memcmp(typed.bytes.data(), slot.bytes.data(), slot.bytes.size()) == 0;
}
