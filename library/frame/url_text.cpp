/*
 * Turns text into bytes that can stand inside a URL. Windows-1252 text has to be converted to
 * UTF-8 before it is percent-encoded, since the encoder works byte by byte.
 */
#include "library/frame/url_text.h"

#include <cstdint>

#include "runtime/cp1252.h"

namespace {

bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string percentEncode(const std::string& bytes, const std::string& keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : bytes) {
    // Unsigned, because a negative char would index before the start of kHex.
    const auto c = static_cast<unsigned char>(ch);
    // A zero byte is escaped even if keep contains one.
    if (isAsciiAlnum(c) || (c != 0 && keep.find(ch) != std::string::npos)) {
      out += ch;
    } else {
      out += '%';
      // The high four bits come first: byte E9 becomes %E9.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string utf8FromWindows1252(const std::string& text) { return brisko::cp1252ToUtf8(text); }
