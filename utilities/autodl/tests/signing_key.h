// A publisher's Ed25519 key pair made for one test, and setup files signed with it.
#pragma once

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <string>

#include "utilities/autodl/setup_signature.h"

namespace brisko::autodl::testing {

class SigningKey {
 public:
  SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}

  // The public key as the settings hold it: 64 hex digits.
  std::string publicHex() const {
    unsigned char raw[32];
    std::size_t length = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_.get(), raw, &length);
    std::string hex;
    char digits[3];
    for (std::size_t i = 0; i < length; ++i) {
      std::snprintf(digits, sizeof digits, "%02x", raw[i]);
      hex += digits;
    }
    return hex;
  }

  // `payload` followed by the marker and the signature of `payload`.
  std::string signedFile(const std::string& payload) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get());
    EVP_DigestSign(ctx.get(), signature, &length,
                   reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    return payload + kSignatureMarker + std::string(reinterpret_cast<char*>(signature), length);
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

// A setup program for tests: a script that writes its own size into `marker`, padded with a
// comment to `size` bytes once signed.
inline std::string setupScript(const std::string& marker, std::size_t size = 40000) {
  std::string script = "#!/bin/sh\nwc -c < \"$0\" > '" + marker + "'\nexit 0\n#";
  script.resize(size - kSignatureTrailer, '#');
  return script;
}

}  // namespace brisko::autodl::testing
