/*
 * Answers the report screen's questions about what the user picked or typed, as plain functions
 * without state. Period entries are either all digits or month names, and isNumberEntry is the
 * test by which the other functions tell them apart.
 */
#include "budget/report_choices.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "runtime/text.h"

namespace brisko::budget {

// Signs, points and inner spaces make an entry a name rather than a number, and so does an empty
// one.
bool isNumberEntry(const std::string& entry) {
  const std::string t = trimText(entry);
  if (t.empty()) return false;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int monthOfEntry(const std::string& entry, const MonthNames& shortNames, const MonthNames& longNames) {
  const std::string t = upperText(trimText(entry));
  if (isNumberEntry(t)) {
    const int n = std::atoi(t.c_str());
    return n >= 1 && n <= 12 ? n : 0;
  }
  for (int m = 1; m <= 12; ++m) {
    const std::size_t i = static_cast<std::size_t>(m - 1);
    // The check for an empty entry keeps it from matching a blank month name.
    if (!t.empty() && (t == upperText(trimText(shortNames[i])) || t == upperText(trimText(longNames[i])))) return m;
  }
  return 0;
}

DayNumber reportDateFor(const std::string& entry, int periodsPerYear, DayNumber today, const MonthNames& shortNames,
                        const MonthNames& longNames) {
  const CivilDate now = civilDateOf(today);
  int month = 0;
  if (periodsPerYear < 12 && isNumberEntry(entry)) {
    month = now.month;
  } else {
    month = monthOfEntry(entry, shortNames, longNames);
  }
  if (month == 0) return 0;
  // Starting from day 1 avoids a date that the chosen month lacks.
  DayNumber end = monthEnd(dayNumberOf(now.year, month, 1));
  // On 10 January the entry "December" lies far ahead and becomes last December; "January" stays
  // in the current year.
  if (end - today > 31) end = monthEnd(dayNumberOf(now.year - 1, month, 1));
  return end;
}

std::string selectedPeriodName(const std::string& entry, int position, int firstPeriodMonth, const MonthNames& longNames) {
  if (isNumberEntry(entry)) return "Period " + trimText(entry);
  // With a first month of 10, position 2 gives 12 mod 12 = 0, which stands for December, and
  // position 3 gives January.
  int month = (firstPeriodMonth + position) % 12;
  if (month == 0) month = 12;
  return longNames[static_cast<std::size_t>(month - 1)];
}

int copiesFromBox(const std::string& text) {
  const std::string t = trimText(text);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // Only the leading number counts: "3x" gives 3, "-2" gives 2, "2.5" gives 3 and "abc" gives 0,
  // which becomes one copy. The result is capped at 99.
  const long n = std::lround(std::fabs(end == t.c_str() ? 0.0 : v));
  return n <= 0 ? 1 : static_cast<int>(std::min(n, 99L));
}

bool isFaxPrinter(const std::string& name) { return upperText(name).find("FAX") != std::string::npos; }

}  // namespace brisko::budget
