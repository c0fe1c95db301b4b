// The number, date and address conventions of the older DOS books, turned into the suite's
// types: 6-byte reals, two-digit years, account widths and state codes in city lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::convert {

// The data version a converted early configuration is stamped with.
inline constexpr std::int16_t kEarlyDataVersion = 1998;

// Account numbers are 3 characters wide when the version byte is 3, otherwise 4.
int accountWidth(std::uint8_t versionByte);

// A 6-byte real: exponent byte (bias 129), then 39 mantissa bits least significant byte first,
// the sign in the top bit of the last byte. An exponent byte of 0 is zero.
double CVDTPR(std::span<const std::uint8_t, 6> oldStringTP);

// The 8 bytes of an IEEE double, least significant first; nullopt for a text of another length.
std::optional<double> CVD(std::string_view text);

// Rounded half away from zero to cents.
Currency Round(Currency amount);

// A real as currency, four decimals, halves to even; nullopt beyond the currency's range.
std::optional<Currency> currencyOf(double value);

// a + b and a - b; nullopt when the result leaves the currency's range.
std::optional<Currency> checkedSum(Currency a, Currency b);
std::optional<Currency> checkedDifference(Currency a, Currency b);

// The year of a year byte: 100 and more first less 100, then 0..29 are 2000..2029 and
// 30..99 are 1930..1999. nullopt for bytes above 199, which name no two-digit year.
std::optional<int> yearOf(std::uint8_t yearByte);

// Month, day and year bytes as a day number; nullopt when they name no date.
std::optional<DayNumber> dateOf(std::uint8_t month, std::uint8_t day, std::uint8_t yearByte);

// The value of a text of digits alone, blanks around them aside (a check or invoice number);
// nullopt for any other text or more than 18 digits.
std::optional<std::int64_t> numericValue(std::string_view text);

// The state code of a city line "CITY ST 12345": scanning back from its end over digits,
// blanks and punctuation to the last letter, the two characters ending there, upper-cased;
// "" for three characters or fewer.
std::string ParseState(std::string_view addr);

}  // namespace brisko::convert
