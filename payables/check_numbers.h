// The next check number: what a payment is offered, and the one routine that moves
// NextCheckNumber on after a check was written (manual payment, quick check, check run,
// check register, paycheck import). MICR forms keep their own counter in the MICR settings.
#pragma once

#include <string>

#include "formats/payables/payables_cfg_rec.h"

namespace brisko::payables {

// MICR forms (types 13..15) print their number on the MICR line.
bool isMicrCheckType(int checkType);

// The number a new check is offered: for MICR forms the MICR settings' next number, else
// NextCheckNumber, or "00001" when that holds no number (blank or zero).
std::string proposedCheckNumber(const PayablesCfgRec& cfg, const std::string& dataPath);

// Whether a check number is a number the counter can follow: digits only, blanks around
// them aside.
bool isCheckNumber(const std::string& text);

// The number after check number `used`, keeping its leading zeros; after 99999, "00001" and
// `wrapped` set.
std::string checkNumberAfter(const std::string& used, bool& wrapped);

// After check `used` was written: NextCheckNumber becomes the number after it, keeping its
// leading zeros; for MICR forms the MICR settings keep it too. A `used` that is no number
// leaves everything alone. Five digits are all the field holds: after 99999 numbering
// starts again at 00001, and the caller warns.
struct CheckNumberAdvance {
  bool advanced = false;
  bool wrapped = false;  // 99999 was used: the next is 00001
};
CheckNumberAdvance advanceCheckNumber(PayablesCfgRec& cfg, const std::string& dataPath, const std::string& used);

// The warning a wrapped counter shows.
inline constexpr const char* kCheckNumbersWrappedText =
    "Check number 99999 has been used. Check numbers start again at 00001.";

}  // namespace brisko::payables
