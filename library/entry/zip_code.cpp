/*
 * Trims blanks, then tries each code form against the end of the line and returns the first that
 * fits: five digits, five and four with a separator, nine digits, then the postal code. The order
 * is free of overlap because standsAlone refuses a digit run that continues to the left.
 */
#include "library/entry/zip_code.h"

#include <algorithm>
#include <string_view>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitsIn(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), isDigit));
}

// Whether the character before the last `n` is no digit (or there is none).
bool standsAlone(std::string_view line, std::size_t n) {
  return line.size() <= n || !isDigit(line[line.size() - n - 1]);
}

bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

// A postal code such as A1A 1A1: three digits, a blank in the middle.
bool isPostalCode(std::string_view seven) { return digitsIn(seven) == 3 && seven[3] == ' '; }

}  // namespace

std::string PARSEZIP(std::string& line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "00000";
  const std::string_view t = std::string_view(line).substr(first, line.find_last_not_of(' ') - first + 1);
  const std::size_t n = t.size();
  // At least eight characters also keep n - 5 and n - 7 below from wrapping round.
  if (n < 8 || digitsIn(t) < 2) return "00000";
  if (allDigits(t.substr(n - 5)) && standsAlone(t, 5)) return std::string(t.substr(n - 5));
  if (n >= 10) {
    const std::string_view ten = t.substr(n - 10);
    if (isDigit(ten[0]) && digitsIn(ten) == 9 && standsAlone(t, 10)) return std::string(ten.substr(0, 5));
  }
  if (n >= 9 && allDigits(t.substr(n - 9)) && standsAlone(t, 9)) return std::string(t.substr(n - 9, 5));
  if (isPostalCode(t.substr(n - 7))) return std::string(t.substr(n - 7));
  // In "Toronto ON M5V 3L9 CANADA" n is 25, so the code starts at 11.
  if (n >= 14 && isPostalCode(t.substr(n - 14, 7))) return std::string(t.substr(n - 14, 7));
  return "00000";
}

std::string GETZIP(std::string& line) { return PARSEZIP(line); }
