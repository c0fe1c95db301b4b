/*
 * Decodes raw bytes and fixed-width text of the older books into doubles, currency, day numbers,
 * integers and state codes, keeping no state between calls. Where input can be unusable the result
 * is an empty optional, so the caller decides whether that means damage or merely no value.
 * dateOf() builds on yearOf(), so both read a year byte alike.
 */
#include "convert/old_numbers.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "runtime/text.h"

namespace brisko::convert {

int accountWidth(std::uint8_t versionByte) { return versionByte == 3 ? 3 : 4; }

double CVDTPR(std::span<const std::uint8_t, 6> oldStringTP) {
  const std::uint8_t exponent = oldStringTP[0];
  if (exponent == 0) return 0.0;
  std::uint64_t mantissa = 0;  // 39 bits
  // Byte 5 goes in first and byte 1 last, so byte 5 ends on top with the sign as bit 39. Exponent
  // byte 129 with the other bytes 0 becomes 1023 in the double, which is 1.0.
  for (int n = 5; n >= 1; --n) mantissa = (mantissa << 8) | oldStringTP[static_cast<std::size_t>(n)];
  const std::uint64_t sign = mantissa >> 39;
  mantissa &= (std::uint64_t{1} << 39) - 1;
  // The double's 52 mantissa bits take the 39 at their top; its exponent is rebiased.
  const std::uint64_t bits = (sign << 63) | (static_cast<std::uint64_t>(exponent - 129 + 1023) << 52) |
                             (mantissa << 13);
  return std::bit_cast<double>(bits);
}

std::optional<double> CVD(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Currency Round(Currency amount) { return amount.roundedToCents(); }

std::optional<Currency> currencyOf(double value) {
  // The largest magnitude whose ten-thousandths still fit 64 bits once rounded.
  constexpr double kLimit = 922337203685477.5;
  // Tested before the conversion, since NaN, an infinity or a larger value has no 64-bit count of
  // ten-thousandths.
  if (!std::isfinite(value) || std::fabs(value) > kLimit) return std::nullopt;
  return Currency::fromDouble(value);
}

std::optional<Currency> checkedSum(Currency a, Currency b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a.raw(), b.raw(), &out)) return std::nullopt;
  return Currency::fromRaw(out);
}

std::optional<Currency> checkedDifference(Currency a, Currency b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a.raw(), b.raw(), &out)) return std::nullopt;
  return Currency::fromRaw(out);
}

std::optional<int> yearOf(std::uint8_t yearByte) {
  // Byte 99 gives 1999, 100 gives 2000 and 130 gives 1930; 200 is still 100 after the subtraction
  // and is refused.
  int year = yearByte >= 100 ? yearByte - 100 : yearByte;
  if (year > 99) return std::nullopt;
  return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<DayNumber> dateOf(std::uint8_t month, std::uint8_t day, std::uint8_t yearByte) {
  const std::optional<int> year = yearOf(yearByte);
  if (!year || !isValidDate(*year, month, day)) return std::nullopt;
  return dayNumberOf(*year, month, day);
}

std::optional<std::int64_t> numericValue(std::string_view text) {
  const std::string digits = trimText(text);
  // Eighteen nines stay below the 64-bit limit, so the loop cannot overflow.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string ParseState(std::string_view addr) {
  const std::size_t n = addr.size();
  if (n <= 3) return {};
  // Positions are 1-based as the scan is written: back over codes below 58 while past 3.
  std::size_t examined = n;
  for (std::size_t pos = n;; --pos) {
    examined = pos;
    // The floor at 3 keeps examined - 2 at 1 or more. For "DALLAS TX 75201" the scan stops at
    // position 9, the X, and takes "TX".
    if (!(static_cast<unsigned char>(addr[pos - 1]) < 58 && pos > 3)) break;
  }
  return upperText(addr.substr(examined - 2, 2));
}

}  // namespace brisko::convert
