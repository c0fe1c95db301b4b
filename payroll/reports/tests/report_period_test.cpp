/*
 * Checks how paychecks are grouped into periods, months, quarters and years. One function lists
 * the ending dates a user can choose from, the other turns a kind and an ending date into a first
 * and last check number. Both read the date index of a store built in memory, with no file behind
 * it.
 */
#include "payroll/reports/report_period.h"

#include <gtest/gtest.h>

namespace brisko::payroll {
namespace {

DayNumber d(int month, int day) { return dayNumberOf(2005, month, day); }

// Nine checks of early 2005: two on 01/07, 01/21, 02/04, 02/18, 03/04, two on 03/18, 04/01.
PayrollStore store() {
  PayrollStore s;
  const DayNumber dates[] = {d(1, 7), d(1, 7), d(1, 21), d(2, 4), d(2, 18), d(3, 4), d(3, 18), d(3, 18), d(4, 1)};
  s.CheckCount = 9;
  // Ten entries for nine checks, because check numbers start at 1 and entry 0 stays unused.
  s.CheckIndex.resize(10);
  for (int i = 1; i <= 9; ++i) s.CheckIndex[static_cast<std::size_t>(i)].CheckDate = dates[i - 1];
  return s;
}

TEST(ReportPeriod, EndingDatesOfEachKind) {
  const PayrollStore s = store();
  using Dates = std::vector<DayNumber>;
  EXPECT_EQ(periodEndings(s, PeriodKind::Period), (Dates{d(1, 7), d(1, 21), d(2, 4), d(2, 18), d(3, 4), d(3, 18), d(4, 1)}));
  // An ending is the last payday found in the month, not the calendar end: January gives 01/21.
  EXPECT_EQ(periodEndings(s, PeriodKind::Month), (Dates{d(1, 21), d(2, 18), d(3, 18), d(4, 1)}));
  EXPECT_EQ(periodEndings(s, PeriodKind::Quarter), (Dates{d(3, 18), d(4, 1)}));
  EXPECT_EQ(periodEndings(s, PeriodKind::Year), (Dates{d(4, 1)}));
  EXPECT_TRUE(periodEndings(PayrollStore{}, PeriodKind::Month).empty());
}

TEST(ReportPeriod, ChecksOfTheChosenPeriod) {
  const PayrollStore s = store();
  struct Case {
    PeriodKind kind;
    DayNumber ending;
    int first, last;
  };
  // March runs from check 6 (03/04) to check 8. No check is dated 01/01, and that case yields
  // check 1 alone instead of an empty range.
  const Case cases[] = {{PeriodKind::Month, d(3, 18), 6, 8},   {PeriodKind::Quarter, d(3, 18), 1, 8},
                        {PeriodKind::Period, d(1, 1), 1, 1},   {PeriodKind::Period, d(3, 18), 7, 8},
                        {PeriodKind::Year, d(4, 1), 1, 9},     {PeriodKind::Quarter, d(4, 1), 9, 9}};
  for (const Case& c : cases) {
    const CheckRange r = periodChecks(s, c.kind, c.ending);
    EXPECT_EQ(r.first, c.first) << static_cast<int>(c.kind) << " " << c.ending;
    EXPECT_EQ(r.last, c.last) << static_cast<int>(c.kind) << " " << c.ending;
  }
}

}  // namespace
}  // namespace brisko::payroll
