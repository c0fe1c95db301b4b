/*
 * Turns the start of a text into a number without ever reporting an error. val() first drops the
 * skipped characters, then either hands an "&H" or "&O" text to radixValue() or collects the
 * longest decimal prefix into a clean string for std::from_chars, with the sign held apart.
 */
#include "runtime/val.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace brisko {

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The text without the characters Val ignores.
std::string significant(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!isSkipped(c)) out += c;
  return out;
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than either radix, so any other character ends the digit loop.
  return 99;
}

double radixValue(std::string_view digits, int radix) {
  std::uint64_t v = 0;
  bool huge = false;
  std::size_t i = 0;
  for (; i < digits.size() && digitValue(digits[i]) < radix; ++i) {
    // Tested before multiplying: a value above this limit could overflow 64 bits when multiplied
    // by 16.
    if (v > (UINT64_MAX >> 4)) huge = true;
    v = v * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digitValue(digits[i]));
  }
  if (huge) return 0;  // far beyond any integer the run time knew
  // Narrowing gives the sign: FFFF becomes -1 and 8000 becomes -32768, while 10000 skips this line
  // and stays 65536.
  if (v <= 0xFFFF) return static_cast<std::int16_t>(v);
  if (v <= 0xFFFFFFFF) return static_cast<std::int32_t>(v);
  return static_cast<double>(v);
}

}  // namespace

double val(std::string_view text) {
  std::string s = significant(text);
  if (s.size() >= 2 && s[0] == '&') {
    char kind = s[1];
    if (kind == 'H' || kind == 'h') return radixValue(std::string_view(s).substr(2), 16);
    if (kind == 'O' || kind == 'o') return radixValue(std::string_view(s).substr(2), 8);
    return 0;
  }
  // Copy the longest numeric prefix into a form from_chars accepts.
  std::string number;
  std::size_t i = 0;
  bool negative = false;
  // One sign is taken, so in "--5" the second one stops the scan before any digit and the result
  // is 0.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  // A lone "." or sign reaches here without a digit and counts as no number.
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    // A "D" exponent is rewritten with "e", the letter from_chars knows: "1.5d-2" becomes
    // "1.5e-2".
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    std::size_t firstDigit = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
    // An exponent without digits is dropped whole, so "2e+" reads as 2.
    if (j > firstDigit) number += exponent;
  }
  double value = 0;
  auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; overflow is huge, underflow is zero.
    bool tiny = number.find("e-") != std::string::npos;
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

}  // namespace brisko
