// Date and time texts by picture, as the run time's Format did for dates, and the reverse
// for short numeric dates as the entry fields hold them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/day_date.h"

namespace brisko {

// Tokens, in any letter case: d dd ddd ("Mon") dddd ("Monday"), m mm mmm ("Jan")
// mmmm ("January"), y (day of the year), yy, yyyy; every other character is copied.
std::string formatDate(DayNumber day, std::string_view pattern);

// Tokens, in any letter case: h hh, n nn or m mm (minutes), s ss; "AM/PM", "am/pm", "A/P"
// and "a/p" print the half of the day in the pattern's case and switch to a 12-hour clock.
// Seconds outside one day wrap around.
std::string formatTime(int secondsSinceMidnight, std::string_view pattern);

// Reads a numeric date whose day, month and year fields stand in the pattern's order
// ("MM/DD/YY", "dd.mm.yyyy", "YY-MM-DD"), separated by "/", "-", "." or blanks.
// Years of one or two digits: 0 to 79 mean 2000 to 2079, 80 to 99 mean 1980 to 1999.
// nullopt for anything else, including dates that do not exist.
std::optional<DayNumber> parseDate(std::string_view text, std::string_view pattern);

}  // namespace brisko
