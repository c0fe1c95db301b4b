/*
 * ASCII-only helpers that work on plain bytes, so the result does not depend on the locale.
 */
#include "library/backup/text_util.h"

namespace brisko::backup {

std::string upperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string trimBlanks(const std::string& text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  std::size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::optional<int> parseWholeNumber(const std::string& text) {
  std::string t = trimBlanks(text);
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  // Nine digits at most: 999,999,999 still fits an int, so the sum below cannot overflow. A lone
  // "-" is empty by now and is refused.
  if (t.empty() || t.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace brisko::backup
