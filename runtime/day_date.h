// Dates as day numbers counted from 30 December 1899 (day 0), as the files store them.
#pragma once

#include <cstdint>

namespace brisko {

using DayNumber = std::int32_t;

struct CivilDate {
  int year = 1899;
  int month = 12;  // 1..12
  int day = 30;    // 1..31
  bool operator==(const CivilDate&) const = default;
};

// Gregorian rule: every 4th year, not every 100th, again every 400th.
bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(int year, int month, int day);

// Months and days outside their range carry into the next or previous ones
// (month 13 is January of the next year, day 0 the last day of the month before).
DayNumber dayNumberOf(int year, int month, int day);
inline DayNumber dayNumberOf(const CivilDate& d) { return dayNumberOf(d.year, d.month, d.day); }
CivilDate civilDateOf(DayNumber day);

// Last day of the date's month.
DayNumber monthEnd(DayNumber day);
// Adds months keeping the day of month, cut back to the target month's last day
// (31 Jan + 1 month = 28 or 29 Feb).
DayNumber addMonths(DayNumber day, int months);
// 1 = Sunday ... 7 = Saturday.
int weekday(DayNumber day);
// Today in local time.
DayNumber today();

}  // namespace brisko
