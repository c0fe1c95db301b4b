/*
 * Trims, pads and upper-cases single-byte strings, working byte by byte without the C locale.
 */
#include "runtime/text.h"

namespace brisko {

std::string trimText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text stops here, as the subtraction below needs a real first position.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string ltrimText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string upperText(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    // Unsigned, or bytes from 0x80 up could compare as negative.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
      ch = static_cast<char>(c - 0x20);
    } else if (c == 0x9A || c == 0x9C || c == 0x9E) {  // s, oe and z with their marks
      ch = static_cast<char>(c - 0x10);
    } else if (c == 0xFF) {
      // Subtracting 0x20 would give 0xDF, the sharp s.
      ch = static_cast<char>(0x9F);
    }
  }
  return out;
}

}  // namespace brisko
