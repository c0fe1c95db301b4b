// The rules of the vendor screen that need no screen: the automatic charges as the boxes
// show and take them, and the search of "Find".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/payables/vendor_rec.h"
#include "runtime/currency.h"

namespace brisko::payables {

// An automatic day as its box shows it: a due day d as "d", an automatic check on day d
// (stored as -d) as "*d".
std::string autoDayText(std::int16_t day);
// The day a box holds: "*" first makes it a check day, -(the rest), -1 when that is 0; a "*"
// further on makes the whole box's value a check day the same way; without "*" the value is
// the due day, 1 when 0.
std::int16_t autoDayOfBox(std::string_view text);
// Whether the day box may hold `text`: digits and "*" only, with a value of at most 31.
bool autoDayBoxAccepts(std::string_view text);

// Automatic charge k (1 or 2) as the boxes give it. No account or no amount: no charge
// (amount 0, day 0, account blank). The description is never blank ("Monthly k").
struct AutoCharge {
  std::string description;  // as typed, trimmed
  Currency amount;          // rounded to cents
  std::string account;      // 4
  std::int16_t day = 0;
};
AutoCharge autoChargeOfBoxes(int k, std::string_view description, std::string_view amount,
                             std::string_view account, std::string_view day);

// "Find": the text is part of name line 1, name line 2 and the code joined, letters
// compared without regard to case.
bool vendorMatchesFind(const VendorRec& vendor, std::string_view text);

}  // namespace brisko::payables
