/*
 * Tests dates kept as day numbers and their conversion to and from text. Day 0 is 30 December
 * 1899, earlier days are negative, and weekdays run from 1 for Sunday to 7 for Saturday. The
 * calendar tests come first, since the format tests build their expected days with dayNumberOf.
 */
#include <gtest/gtest.h>

#include "runtime/date_format.h"
#include "runtime/day_date.h"

namespace brisko {
namespace {

TEST(DayDateTest, KnownDayNumbers) {
  struct Case {
    int y, m, d;
    DayNumber day;
    int weekday;
  } cases[] = {
      {1899, 12, 30, 0, 7},      // Saturday
      {1899, 12, 31, 1, 1},
      {1899, 12, 29, -1, 6},
      {1900, 1, 1, 2, 2},
      {1900, 3, 1, 61, 5},       // 1900 was no leap year
      {1970, 1, 1, 25569, 5},
      {1979, 12, 31, 29220, 2},
      {2000, 2, 29, 36585, 3},
      {2008, 2, 29, 39507, 6},
      {2100, 3, 1, 73110, 2},
      {1800, 1, 1, -36522, 4},
  };
  // Each row is checked in both directions, so a matching error in the two conversions cannot
  // cancel out.
  for (const Case& c : cases) {
    EXPECT_EQ(dayNumberOf(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(civilDateOf(c.day), (CivilDate{c.y, c.m, c.d})) << c.day;
    EXPECT_EQ(weekday(c.day), c.weekday) << c.day;
  }
}

TEST(DayDateTest, RoundTripsEveryDayFrom1899To2100) {
  // The expected number is only counted up by one per calendar day, never recomputed, so a gap or
  // a repeated day at a month or year end shows at once.
  DayNumber expected = dayNumberOf(1899, 1, 1);
  int leapDays = 0;
  for (int y = 1899; y <= 2100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= daysInMonth(y, m); ++d) {
        ASSERT_EQ(dayNumberOf(y, m, d), expected) << y << "-" << m << "-" << d;
        ASSERT_EQ(civilDateOf(expected), (CivilDate{y, m, d}));
        leapDays += m == 2 && d == 29;
        ++expected;
      }
    }
  }
  EXPECT_EQ(leapDays, 49);  // 1904..2096, without 1900 and 2100
  EXPECT_TRUE(isValidDate(2000, 2, 29));
  EXPECT_FALSE(isValidDate(1900, 2, 29));
  EXPECT_FALSE(isValidDate(2100, 2, 29));
  EXPECT_FALSE(isValidDate(2008, 13, 1));
  EXPECT_FALSE(isValidDate(2008, 4, 31));
  EXPECT_FALSE(isValidDate(2008, 1, 0));
  // Out-of-range parts carry over.
  EXPECT_EQ(dayNumberOf(2008, 13, 1), dayNumberOf(2009, 1, 1));
  // Day 0 of a month is the last day of the month before, here 29 February 2008.
  EXPECT_EQ(dayNumberOf(2008, 3, 0), dayNumberOf(2008, 2, 29));
  EXPECT_EQ(dayNumberOf(2008, 0, 1), dayNumberOf(2007, 12, 1));
}

// A day the target month lacks is pulled back to its last day: 31 January 2008 plus one month is
// 29 February. Going back 13 months from January 2008 crosses two year ends and lands in December
// 2006.
TEST(DayDateTest, MonthArithmetic) {
  struct Case {
    CivilDate from;
    int months;
    CivilDate added;
    CivilDate end;  // monthEnd of `from`
  } cases[] = {
      {{2008, 1, 31}, 1, {2008, 2, 29}, {2008, 1, 31}},
      {{2007, 12, 31}, 1, {2008, 1, 31}, {2007, 12, 31}},
      {{2007, 1, 31}, 1, {2007, 2, 28}, {2007, 1, 31}},
      {{2008, 3, 31}, -1, {2008, 2, 29}, {2008, 3, 31}},
      {{2008, 1, 15}, -13, {2006, 12, 15}, {2008, 1, 31}},
      {{2100, 2, 10}, 12, {2101, 2, 10}, {2100, 2, 28}},
      {{2000, 2, 10}, 0, {2000, 2, 10}, {2000, 2, 29}},
  };
  for (const Case& c : cases) {
    DayNumber from = dayNumberOf(c.from);
    EXPECT_EQ(civilDateOf(addMonths(from, c.months)), c.added) << c.from.year << "-" << c.from.month;
    EXPECT_EQ(civilDateOf(monthEnd(from)), c.end);
  }
}

// The bounds are wide because the result depends on the machine's clock.
TEST(DayDateTest, TodayIsAPlausibleDay) {
  EXPECT_GT(today(), dayNumberOf(2020, 1, 1));
  EXPECT_LT(today(), dayNumberOf(2200, 1, 1));
}

// Pattern letters work in either case, and other characters are copied through. A single "y" is
// the day of the year: 31 days of January plus 4 gives 35.
TEST(DateFormatTest, Patterns) {
  DayNumber d = dayNumberOf(2008, 2, 4);  // a Monday
  struct Case {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"mm/dd/yy", "02/04/08"},
      {"MM/DD/YY", "02/04/08"},
      {"DD.MM.YY", "04.02.08"},
      {"YY-MM-DD", "08-02-04"},
      {"m/d/yyyy", "2/4/2008"},
      {"MMMM DD, YYYY", "February 04, 2008"},
      {"DD MMMM, YYYY", "04 February, 2008"},
      {"ddd mmm d", "Mon Feb 4"},
      {"dddd", "Monday"},
      {"y", "35"},
      {"[d]", "[4]"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDate(d, c.pattern), c.text) << c.pattern;
  EXPECT_EQ(formatDate(0, "mm/dd/yyyy"), "12/30/1899");
  EXPECT_EQ(formatDate(dayNumberOf(1999, 12, 31), "yy"), "99");
}

// After an hour, "mm" means minutes, not the month. An AM/PM marker switches to the 12-hour clock,
// where hour 0 shows as 12, and its own letter case is kept. Seconds wrap within a day, so -60
// becomes 86340, which is 23:59.
TEST(DateFormatTest, TimePatterns) {
  struct Case {
    int seconds;
    const char* pattern;
    const char* text;
  } cases[] = {
      {0, "hh:nn:ss", "00:00:00"},
      {0, "h:nn AM/PM", "12:00 AM"},
      {13 * 3600 + 5 * 60 + 9, "hh:mm:ss", "13:05:09"},
      {13 * 3600 + 5 * 60 + 9, "h:n:s am/pm", "1:5:9 pm"},
      {12 * 3600, "hh:nn A/P", "12:00 P"},
      {11 * 3600 + 59 * 60, "HH:NN a/p", "11:59 a"},
      {86400 + 60, "hh:nn", "00:01"},
      {-60, "hh:nn", "23:59"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatTime(c.seconds, c.pattern), c.text) << c.seconds << " " << c.pattern;
}

// Two-digit years from 80 up fall in the 1900s and lower ones in the 2000s, so 79 is 2079 and 80
// is 1980. Three-digit years are refused, as is a pattern without a day. The separator typed need
// not be the pattern's: "1-1-5" reads under "mm/dd/yy". The closing loop stays within 1980 to
// 2079, the span two digits can name without loss.
TEST(DateFormatTest, ParsesShortDatesInThePatternsOrder) {
  struct Case {
    const char* text;
    const char* pattern;
    int y, m, d;  // y 0: not a date
  } cases[] = {
      {"02/04/08", "MM/DD/YY", 2008, 2, 4},
      {"2/4/2008", "MM/DD/YY", 2008, 2, 4},
      {"04.02.08", "DD.MM.YY", 2008, 2, 4},
      {"08-02-04", "YY-MM-DD", 2008, 2, 4},
      {" 12/31/79 ", "mm/dd/yy", 2079, 12, 31},
      {"01/01/80", "mm/dd/yy", 1980, 1, 1},
      {"01/01/00", "mm/dd/yy", 2000, 1, 1},
      {"02/29/00", "mm/dd/yy", 2000, 2, 29},
      {"1-1-5", "mm/dd/yy", 2005, 1, 1},
      {"02/29/2100", "mm/dd/yyyy", 0, 0, 0},
      {"02/29/07", "mm/dd/yy", 0, 0, 0},
      {"13/01/08", "mm/dd/yy", 0, 0, 0},
      {"00/10/08", "mm/dd/yy", 0, 0, 0},
      {"01/10/208", "mm/dd/yy", 0, 0, 0},
      {"01/10", "mm/dd/yy", 0, 0, 0},
      {"01/10/08/", "mm/dd/yy", 0, 0, 0},
      {"0a/10/08", "mm/dd/yy", 0, 0, 0},
      {"", "mm/dd/yy", 0, 0, 0},
      {"01/10/08", "mm/yy", 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<DayNumber> day = parseDate(c.text, c.pattern);
    if (c.y == 0) {
      EXPECT_FALSE(day.has_value()) << c.text;
    } else {
      ASSERT_TRUE(day.has_value()) << c.text;
      EXPECT_EQ(*day, dayNumberOf(c.y, c.m, c.d)) << c.text;
    }
  }
  // What formatDate writes, parseDate reads back.
  for (DayNumber d = dayNumberOf(1980, 1, 1); d < dayNumberOf(2080, 1, 1); d += 97)
    EXPECT_EQ(parseDate(formatDate(d, "DD.MM.YY"), "DD.MM.YY"), d);
}

}  // namespace
}  // namespace brisko
