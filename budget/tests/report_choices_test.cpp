// The report screen's rules that need no screen: the report date, the period's names, the
// copies box and the fax printers.
#include <gtest/gtest.h>

#include "budget/report_choices.h"
#include "runtime/date_format.h"

namespace brisko::budget {
namespace {

MonthNames longNames() {
  return {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"};
}

TEST(ReportChoices, TheReportDateIsTheMonthsLastDayAYearBackWhenAhead) {
  const DayNumber jan15 = dayNumberOf(2006, 1, 15);
  const struct {
    const char* entry;
    int periods;
    DayNumber today;
    DayNumber date;
  } cases[] = {{"Dec", 12, jan15, dayNumberOf(2005, 12, 31)},
               {"Jan", 12, jan15, dayNumberOf(2006, 1, 31)},
               {"Feb", 12, jan15, dayNumberOf(2005, 2, 28)},  // 44 days ahead: last year's
               {"Mar", 12, jan15, dayNumberOf(2005, 3, 31)},
               {"FEBRUARY", 12, dayNumberOf(2008, 2, 2), dayNumberOf(2008, 2, 29)},
               {"3", 4, jan15, dayNumberOf(2006, 1, 31)},   // numbered, fewer than 12: this month
               {"3", 12, jan15, dayNumberOf(2005, 3, 31)},  // with twelve the number is the month
               {"13", 13, jan15, 0},
               {"", 12, jan15, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(reportDateFor(c.entry, c.periods, c.today, englishMonthNames(), longNames()), c.date) << c.entry;
  }
}

TEST(ReportChoices, PeriodNamesCopiesAndFaxes) {
  EXPECT_EQ(selectedPeriodName(" 3", 2, 1, longNames()), "Period 3");
  EXPECT_EQ(selectedPeriodName("Dec", 11, 1, longNames()), "December");
  EXPECT_EQ(selectedPeriodName("Jan", 5, 8, longNames()), "January");
  const struct {
    const char* text;
    int copies;
  } copies[] = {{"0", 1}, {"-3", 3}, {"2", 2}, {"", 1}, {"x", 1}, {"2.6", 3}};
  for (const auto& c : copies) EXPECT_EQ(copiesFromBox(c.text), c.copies) << c.text;
  EXPECT_TRUE(isFaxPrinter("Office fAx 2"));
  EXPECT_FALSE(isFaxPrinter("DEFAULT PRINTER"));
}

}  // namespace
}  // namespace brisko::budget
