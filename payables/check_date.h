// The date checks carry: chosen once for the program's run. 0 means not chosen yet (the first
// check takes today without asking), -1 that "Select Check Date" asks for it.
#pragma once

#include "runtime/day_date.h"

namespace brisko::payables {

inline constexpr DayNumber kCheckDateToAsk = -1;

// Settles `chosen` before checks are printed or saved: true when they may go on. A date
// other than today is confirmed first; -1 asks for a date (today when the answer is no date)
// and only shows it, so the command that asked goes no further.
bool SelectCheckDate(DayNumber& chosen);

}  // namespace brisko::payables
