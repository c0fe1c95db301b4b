/*
 * Turns money amounts into text for checks and reports. BKSALPHA rounds to cents, splits the whole
 * part into millions, thousands and units, and has groupWords spell each group from the word
 * tables. PUSING formats digits and pads them with blanks. localeDollarsFlag yields a value that
 * can be passed as BKSALPHA's dollarsWord.
 */
#include "library/checks/amount_words.h"

#include <cstdlib>

#include "runtime/number_format.h"

namespace {

// The words carry their own trailing blank, so pieces are simply joined. Index 0 is empty, which
// lets a zero digit add nothing.
constexpr const char* kUnits[10] = {"",      "One ", "Two ",   "Three ", "Four ",
                                    "Five ", "Six ", "Seven ", "Eight ", "Nine "};
constexpr const char* kTeens[10] = {"Ten ",      "Eleven ",  "Twelve ",   "Thirteen ",
                                    "Fourteen ", "Fifteen ", "Sixteen ",  "Seventeen ",
                                    "Eighteen ", "Nineteen "};
constexpr const char* kTens[10] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                   "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

// Words of three digits, "" for 000.
std::string groupWords(int hundreds, int tens, int units) {
  std::string out;
  if (*kUnits[hundreds]) out += std::string(kUnits[hundreds]) + "Hundred ";
  // Tens of 1 take a single word from kTeens: 214 gives "Two Hundred " and "Fourteen ". That is
  // why kTens has no text at index 1.
  if (tens == 1) {
    out += kTeens[units];
  } else {
    out += kTens[tens];
    out += kUnits[units];
  }
  return out;
}

}  // namespace

std::string BKSALPHA(brisko::Currency amount, std::int16_t style, std::int16_t dollarsWord) {
  const std::int64_t raw = amount.raw();
  if (std::llabs(raw) < 100) return "** ZERO **";
  std::string text;
  if (raw < 0) text = "Minus ";
  // A raw value has four decimals, so 100 raw is one cent. Rounding comes before the split so that
  // a carry reaches the dollars: 0.9999 is raw 9999, becomes 100 cents and reads "One ".
  const std::int64_t cents = brisko::Currency::fromRaw(std::llabs(raw)).roundedToCents().raw() / 100;
  const std::int64_t whole = cents / 100;
  // Nine digits is all a check's words line was laid out for; a wrong amount in words on a
  // check is worse than none.
  if (whole >= 1000000000) return "**********";
  // The limit above keeps each group at 999 or less, so the digits stay inside the ten-entry
  // tables. 1234 splits into 0, 1 and 234.
  const int group[3] = {static_cast<int>(whole / 1000000), static_cast<int>(whole / 1000 % 1000),
                        static_cast<int>(whole % 1000)};
  const char* scale[3] = {"Million ", "Thousand ", ""};
  for (int g = 0; g < 3; ++g) {
    const std::string words = groupWords(group[g] / 100, group[g] / 10 % 10, group[g] % 10);
    if (!words.empty()) text += words + scale[g];
  }
  const int fraction = static_cast<int>(cents % 100);
  if (fraction != 0 || style > 12) {
    text += "and ";
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    text += "/100 ";
  }
  if (style != 11 && style != 12 && text.size() < 60 && dollarsWord != 0) text += "Dollars";
  return text;
}

std::string PUSING(brisko::Currency amount) {
  const brisko::Currency limit = brisko::Currency::fromUnits(100000000);
  std::string text;
  if (amount > limit || amount < -limit) {
    text = std::string(10, '>') + " ";
  } else if (amount > brisko::Currency::fromRaw(-10)) {
    std::string digits = brisko::formatNumber(amount.roundedToCents(), "0.00");
    // Amounts above -0.001 are shown as zero or positive, so a sign left by formatting is removed.
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    text = " " + digits;
  } else {
    text = brisko::formatNumber(amount.roundedToCents(), "#0.00");
  }
  // A digit is about as wide as two blanks in the report fonts.
  const std::size_t places = 13;
  // " 1234.56" has 8 characters, 5 short of 13, and gets 10 blanks in front.
  if (text.size() < places) text.insert(0, 2 * (places - text.size()), ' ');
  return text;
}

namespace brisko {

std::int16_t localeDollarsFlag() {
  const std::string one = localeCurrencyText(Currency::fromUnits(1));
  const std::size_t at = one.find('$');
  return at == std::string::npos ? 0 : static_cast<std::int16_t>(at + 1);
}

}  // namespace brisko
