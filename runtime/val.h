// The run time's Val: the number at the start of a text, 0 when there is none.
#pragma once

#include <string_view>

namespace brisko {

// Blanks, tabs and line feeds are skipped anywhere; then an optional sign, digits with at
// most one decimal point and an optional exponent ("E" or "D", optional sign). "&H" and "&O"
// read hexadecimal and octal, taken as a signed 16-bit value when they fit in 16 bits and
// as a signed 32-bit value when they fit in 32. Reading stops at the first other character:
// val(" 1 2 3abc") = 123, val("1,234") = 1, val("12.34.5") = 12.34.
double val(std::string_view text);

}  // namespace brisko
