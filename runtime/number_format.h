// Number formatting by picture, as the run time's Format did for numeric patterns.
//
// A pattern has up to three sections "positive;negative;zero". With a negative section the
// section supplies its own punctuation and no "-" is printed; without one, negative values
// get a leading "-". An empty section falls back to the first. The section is chosen by the
// value before rounding, so -0.001 in "0.00;(0.00)" prints "(0.00)".
// In a section: "0" a digit or a zero, "#" a digit or nothing, the first "." the decimal
// point, "," between digit placeholders turns on grouping by thousands, "%" is copied and
// multiplies the value by 100, anything else is copied. Values round half away from zero at
// the pattern's decimals; integer digits beyond the placeholders are all printed. An empty
// pattern prints the plain number.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "runtime/currency.h"

namespace brisko {

// Doubles are taken at 15 significant digits first, as the run time converted them.
std::string formatNumber(double value, std::string_view pattern);
// Singles (rates, percentages) at 7 significant digits: 2.675f in "0.00" is "2.68".
std::string formatSingle(float value, std::string_view pattern);
// A float argument takes the single's path; integers still go through the double overload.
template <std::same_as<float> T>
std::string formatNumber(T value, std::string_view pattern) {
  return formatSingle(value, pattern);
}
// Exact: the ten-thousandths are formatted without a detour through floating point.
std::string formatNumber(Currency value, std::string_view pattern);
// An amount as the user's locale writes money (strfmon's %n), as checks print it; "0.00"
// formatted when the locale cannot write it.
std::string localeCurrencyText(Currency amount);

}  // namespace brisko
