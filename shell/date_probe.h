// The program's date patterns, built from the system's short date format by formatting a
// probe date (11 October 3344, day 527696) whose day, month and year digits tell apart.
#pragma once

#include <string>

namespace brisko::shell {

inline constexpr int kProbeDay = 527696;

struct DatePatterns {
  std::string dateFmt;      // "MM/DD/YY", "DD.MM.YY", "YY-MM-DD"; 8 characters
  std::string dateSep;      // one character
  std::string longDateFmt;  // "MMMM DD, YYYY" or "DD MMMM, YYYY"
};

// The probe date formatted with a system short-date pattern (d dd M MM yy yyyy, text in
// single quotes copied, any other character copied as it is).
std::string formatProbeDate(const std::string& systemPattern);

// The patterns a formatted probe date gives. A text without a numeric day, month and year
// order joined by "/", "-" or "." gives MM/DD/YY with "/", month first.
DatePatterns probeDatePatterns(const std::string& formattedProbe);

}  // namespace brisko::shell
