/*
 * Converts between calendar dates and day numbers, and builds month and weekday arithmetic on that
 * pair of conversions. The calendar work counts years from March, which puts the leap day last, in
 * 400-year cycles of 146097 days. Divisions round down where values may be negative, so dates
 * before day 0 work too.
 */
#include "runtime/day_date.h"

#include <ctime>

namespace brisko {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (month 1..12, any day offset).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // January and February belong to the year before. For 1 January 1970, y is 1969, era 4, yoe 369,
  // doy 306 and doe 135080; 584388 + 135080 - 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr std::int64_t kUnixEpochDay = 25569;  // 1970-01-01 counted from 1899-12-30

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 has 0 days.
int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

DayNumber dayNumberOf(int year, int month, int day) {
  // Months and days out of range carry over, so (2008, 13, 1) is 1 January 2009.
  std::int64_t y = year + floorDiv(month - 1, 12);
  // Month 0 gives -1 + 12 + 1 = 12, December of the year before.
  int m = static_cast<int>(month - 1 - floorDiv(month - 1, 12) * 12) + 1;
  return static_cast<DayNumber>(daysFromCivil(y, m, 1) + (day - 1) + kUnixEpochDay);
}

CivilDate civilDateOf(DayNumber day) {
  std::int64_t z = static_cast<std::int64_t>(day) - kUnixEpochDay + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the cycle's last day, 146096 - 100 + 4 - 1
  // = 145999 gives year 399, not 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  CivilDate out;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March = 0, so 10 and 11 are January and February, which the next line moves to
  // the following year.
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
  return out;
}

DayNumber monthEnd(DayNumber day) {
  CivilDate d = civilDateOf(day);
  return dayNumberOf(d.year, d.month, daysInMonth(d.year, d.month));
}

DayNumber addMonths(DayNumber day, int months) {
  CivilDate d = civilDateOf(day);
  std::int64_t index = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
  int year = static_cast<int>(floorDiv(index, 12));
  int month = static_cast<int>(index - static_cast<std::int64_t>(year) * 12) + 1;
  int last = daysInMonth(year, month);
  // Without the cut, 31 February would carry into March. The cut is not undone later: 31 January
  // plus one month twice ends on the 28th or 29th of March, plus two months on the 31st.
  return dayNumberOf(year, month, d.day < last ? d.day : last);
}

int weekday(DayNumber day) {
  // Day 0 (30 December 1899) was a Saturday.
  std::int64_t shifted = static_cast<std::int64_t>(day) + 6;
  // Day 0 gives 6 + 1 = 7, and day -7 gives -1 + 7 + 1 = 7, both Saturday.
  return static_cast<int>(shifted - floorDiv(shifted, 7) * 7) + 1;
}

DayNumber today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return dayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace brisko
