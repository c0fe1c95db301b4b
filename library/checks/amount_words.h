// Amounts as check printers write them: in words for the words line, and padded so that a
// column of amounts lines up in a proportional report font.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/currency.h"

// The amount in words: "One Thousand Two Hundred Thirty Four and 56/100 Dollars". Below a cent
// "** ZERO **"; negatives start "Minus ". Cents are written when not "00" and always on the
// blank-stock styles (above 12). "Dollars" ends the text when dollarsWord is non-zero, the
// style is neither 11 nor 12 and the words so far are shorter than 60 characters; otherwise
// the text keeps its trailing blank. Amounts of a billion or more give ten "*" characters.
std::string BKSALPHA(brisko::Currency amount, std::int16_t style, std::int16_t dollarsWord);

// The amount as " 0.00" (or "-0.00"), preceded by two blanks for every place it is shorter
// than 13; beyond 100,000,000 either way ten ">" and a blank.
std::string PUSING(brisko::Currency amount);

namespace brisko {

// The "Dollars" flag BKSALPHA takes for the locale's money: the place (from 1) of the "$" in the
// locale's currency text of 1, or 0 where it writes none.
std::int16_t localeDollarsFlag();

}  // namespace brisko
