// The maker signs each setup program: the file as published ends with the 8 bytes "KVSIGED1"
// and a 64-byte Ed25519 signature of every byte before them.
#pragma once

#include <string>

namespace brisko::autodl {

inline constexpr char kSignatureMarker[] = "KVSIGED1";
inline constexpr std::size_t kSignatureTrailer = 8 + 64;

enum class SetupCheck { Good, NoKey, NoMarker, BadSignature, Unreadable };

// Checks the downloaded file at `path` against the publisher's key (64 hex digits). Only when
// the signature is good are the 72 trailing bytes cut off, leaving the setup program itself;
// otherwise the file is left as it was.
SetupCheck checkAndStripSetup(const std::string& path, const std::string& publicKeyHex);

}  // namespace brisko::autodl
