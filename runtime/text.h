// Text helpers over Windows-1252 strings, as the programs' string functions gave them.
#pragma once

#include <string>
#include <string_view>

namespace brisko {

// Blanks removed from both ends (Trim), or from the front only (LTrim).
std::string trimText(std::string_view text);
std::string ltrimText(std::string_view text);

// Upper case as the Windows-1252 code page has it: a to z, the accented small letters and
// s, z, oe and y with their marks; other bytes unchanged.
std::string upperText(std::string_view text);
// n blanks: a fixed-length text field with nothing in it.
std::string blanks(std::size_t n);

}  // namespace brisko
