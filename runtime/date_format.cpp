/*
 * Turns day numbers and seconds into text by a pattern, and reads numeric dates back. Both
 * formatters walk the pattern once, replacing each run of a token letter and copying other
 * characters as they stand. Parsing takes just the field order from the pattern, then checks the
 * date before converting it to a day number.
 */
#include "runtime/date_format.h"

#include <cctype>
#include <cstdlib>

namespace brisko {

namespace {

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Length of the run of letter `c` (any case) starting at `i`.
std::size_t runLength(std::string_view s, std::size_t i) {
  char c = lower(s[i]);
  std::size_t n = 0;
  while (i + n < s.size() && lower(s[i + n]) == c) ++n;
  return n;
}

// The width counts digits without the sign, so -5 at width 2 gives "-05"; longer numbers are not
// cut.
std::string padded(long value, std::size_t width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// `word` must be in lower case, as only `s` is folded, and `i` must not exceed s.size() or the
// unsigned subtraction wraps.
bool startsWithNoCase(std::string_view s, std::size_t i, std::string_view word) {
  if (s.size() - i < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(s[i + k]) != word[k]) return false;
  return true;
}

}  // namespace

std::string formatDate(DayNumber day, std::string_view pattern) {
  CivilDate date = civilDateOf(day);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = lower(pattern[i]);
    if (c != 'd' && c != 'm' && c != 'y') {
      out += pattern[i++];
      continue;
    }
    // The whole run is one token; runs longer than four letters print like four.
    std::size_t n = runLength(pattern, i);
    i += n;
    if (c == 'd') {
      if (n == 1) out += std::to_string(date.day);
      else if (n == 2) out += padded(date.day, 2);
      else if (n == 3) out += std::string(kDayNames[weekday(day) - 1]).substr(0, 3);
      else out += kDayNames[weekday(day) - 1];
    } else if (c == 'm') {
      if (n == 1) out += std::to_string(date.month);
      else if (n == 2) out += padded(date.month, 2);
      else if (n == 3) out += std::string(kMonthNames[date.month - 1]).substr(0, 3);
      else out += kMonthNames[date.month - 1];
    } else {
      // A single y is the day of the year: 1 March 2008 gives 31 + 29 + 1 = 61.
      if (n == 1) out += std::to_string(day - dayNumberOf(date.year, 1, 1) + 1);
      else if (n < 4) out += padded(((date.year % 100) + 100) % 100, 2);
      else out += padded(date.year, 4);
    }
  }
  return out;
}

std::string formatTime(int secondsSinceMidnight, std::string_view pattern) {
  constexpr int kDay = 24 * 60 * 60;
  // The second % brings negative times into the day: -60 becomes 86340, which is 23:59.
  int t = ((secondsSinceMidnight % kDay) + kDay) % kDay;
  int hour = t / 3600;
  int minute = t / 60 % 60;
  int second = t % 60;
  bool twelveHour = false;
  // The whole pattern is searched first because the hour usually stands before the marker that
  // changes it: 13:05 with "h:nn AM/PM" gives "1:05 PM".
  for (std::size_t i = 0; i < pattern.size(); ++i)
    twelveHour |= startsWithNoCase(pattern, i, "am/pm") || startsWithNoCase(pattern, i, "a/p");
  int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    bool upper = std::isupper(static_cast<unsigned char>(pattern[i])) != 0;
    // Markers are tested before single letters, so the m in "am/pm" is not read as minutes. The
    // case of the first letter decides the case printed.
    if (startsWithNoCase(pattern, i, "am/pm")) {
      out += hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
      continue;
    }
    if (startsWithNoCase(pattern, i, "a/p")) {
      out += hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
      i += 3;
      continue;
    }
    char c = lower(pattern[i]);
    int value;
    if (c == 'h') value = shownHour;
    else if (c == 'n' || c == 'm') value = minute;
    else if (c == 's') value = second;
    else {
      out += pattern[i++];
      continue;
    }
    std::size_t n = runLength(pattern, i);
    i += n;
    out += n == 1 ? std::to_string(value) : padded(value, 2);
  }
  return out;
}

std::optional<DayNumber> parseDate(std::string_view text, std::string_view pattern) {
  // Field order from the pattern's first d, m and y.
  char order[3];
  int fields = 0;
  for (char raw : pattern) {
    char c = lower(raw);
    if (c != 'd' && c != 'm' && c != 'y') continue;
    bool seen = false;
    // Repeats are skipped, so "MM/DD/YY" gives m, d, y; with three distinct letters possible,
    // order cannot overflow.
    for (int k = 0; k < fields; ++k) seen |= order[k] == c;
    if (!seen && fields < 3) order[fields++] = c;
  }
  if (fields != 3) return std::nullopt;

  int values[3] = {0, 0, 0};
  std::size_t widths[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  auto isSeparator = [](char c) { return c == '/' || c == '-' || c == '.' || c == ' '; };
  while (i < text.size() && text[i] == ' ') ++i;
  while (i < text.size()) {
    if (count == 3) {
      if (text[i] != ' ') return std::nullopt;  // only trailing blanks after the year
      ++i;
      continue;
    }
    std::size_t start = i;
    // Stops after four digits, which also keeps the value small; a fifth digit then fails as a
    // missing separator or as text after the last field.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 4)
      values[count] = values[count] * 10 + (text[i++] - '0');
    widths[count] = i - start;
    if (widths[count] == 0) return std::nullopt;
    ++count;
    if (count < 3) {
      // The separator need not be the pattern's own. Blanks may follow it, but "1 /2/08" fails, as
      // the blank itself is taken as the separator.
      if (i >= text.size() || !isSeparator(text[i])) return std::nullopt;
      ++i;
      while (i < text.size() && text[i] == ' ') ++i;
    }
  }
  if (count != 3) return std::nullopt;

  int year = 0, month = 0, day = 0;
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'y') {
      // The number of digits typed decides the century: "85" is 1985 and "08" is 2008, while
      // "0085" stays year 85. Three digits are refused as ambiguous.
      if (widths[k] == 3) return std::nullopt;
      year = values[k];
      if (widths[k] <= 2) year += year <= 79 ? 2000 : 1900;
    } else {
      if (widths[k] > 2) return std::nullopt;
      (order[k] == 'm' ? month : day) = values[k];
    }
  }
  // Needed because dayNumberOf would carry 30 February into March instead of refusing it.
  if (!isValidDate(year, month, day)) return std::nullopt;
  return dayNumberOf(year, month, day);
}

}  // namespace brisko
