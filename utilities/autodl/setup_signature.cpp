/*
 * Decides whether a downloaded file may be used and, if so, turns it into the bare setup program.
 * The key is parsed before the file is touched; then one descriptor serves for measuring, mapping
 * and cutting. Marker and signature are read from the mapped bytes, and the file is shortened as
 * the very last step, so each earlier return leaves it unchanged.
 */
#include "utilities/autodl/setup_signature.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace brisko::autodl {

namespace {

// Two digits make one byte, high half first: "3f" gives 3, then 3 * 16 + 15 = 63. Both letter
// cases are taken; a wrong length or one other character rejects the whole key, so an empty
// setting yields no key.
std::optional<std::array<unsigned char, 32>> keyFromHex(const std::string& hex) {
  if (hex.size() != 64) return std::nullopt;
  std::array<unsigned char, 32> key{};
  for (std::size_t i = 0; i < 64; ++i) {
    const char c = hex[i];
    int nibble = -1;
    if (c >= '0' && c <= '9') nibble = c - '0';
    if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') nibble = c - 'A' + 10;
    if (nibble < 0) return std::nullopt;
    key[i / 2] = static_cast<unsigned char>(key[i / 2] * 16 + nibble);
  }
  return key;
}

bool signatureIsGood(const std::array<unsigned char, 32>& key, const unsigned char* message,
                     std::size_t length, const unsigned char* signature) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
      &EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!pkey || !ctx) return false;
  // Ed25519 hashes internally, so OpenSSL wants no digest name here and the whole message in a
  // single EVP_DigestVerify call.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  // Just 1 means a match; 0 and negative results are both failures, so the value must not be used
  // as a plain truth value.
  return EVP_DigestVerify(ctx.get(), signature, 64, message, length) == 1;
}

class OpenFile {
 public:
  // Opened for writing as well, because the same descriptor is later given to ftruncate.
  explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The file's bytes mapped for reading, so that a large setup program is not copied.
class MappedFile {
 public:
  MappedFile(int fd, std::size_t size)
      : size_(size), data_(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)) {}
  ~MappedFile() {
    if (data_ != MAP_FAILED) ::munmap(data_, size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const unsigned char* bytes() const {
    return data_ == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(data_);
  }

 private:
  std::size_t size_;
  void* data_;
};

}  // namespace

SetupCheck checkAndStripSetup(const std::string& path, const std::string& publicKeyHex) {
  const auto key = keyFromHex(publicKeyHex);
  if (!key) return SetupCheck::NoKey;
  OpenFile file(path);
  struct stat info {};
  if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0) return SetupCheck::Unreadable;
  const auto size = static_cast<std::size_t>(info.st_size);
  // This must come before the subtraction, which is unsigned and would wrap for a short file. A
  // file of 40000 bytes gives a payload of 39928; one of exactly 72 gives 0.
  if (size < kSignatureTrailer) return SetupCheck::NoMarker;
  const std::size_t payload = size - kSignatureTrailer;
  {
    // The inner scope unmaps the file before it is shortened.
    MappedFile mapped(file.fd(), size);
    const unsigned char* bytes = mapped.bytes();
    if (bytes == nullptr) return SetupCheck::Unreadable;
    if (std::memcmp(bytes + payload, kSignatureMarker, 8) != 0) return SetupCheck::NoMarker;
    if (!signatureIsGood(*key, bytes, payload, bytes + payload + 8)) {
      return SetupCheck::BadSignature;
    }
  }
  if (::ftruncate(file.fd(), static_cast<off_t>(payload)) != 0) return SetupCheck::Unreadable;
  return SetupCheck::Good;
}

}  // namespace brisko::autodl
