// Windows-1252, the files' and program logic's character set, to and from UTF-8 (Qt's side).
#pragma once

#include <string>
#include <string_view>

namespace brisko {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) map to the C1 controls of the same number, so any
// byte string survives the round trip.
std::string cp1252ToUtf8(std::string_view text);

// Characters outside Windows-1252 and malformed UTF-8 sequences become `replacement`.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');

}  // namespace brisko
