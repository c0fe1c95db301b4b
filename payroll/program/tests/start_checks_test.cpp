/*
 * Checks the decisions made at program start: which tax-table warning to show, whether the
 * year-end reminder appears, and which pay-period count the configuration file holds. The first
 * two get the date as an argument, so their results don't depend on the system clock. The last one
 * reads real files in a temporary folder.
 */
#include "payroll/program/start_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace brisko::payroll {
namespace {

TEST(TaxTableWarning, LookAheadDecidesWhetherThePayrollStillBelongsToTheYearBefore) {
  struct Case {
    CivilDate today;
    int payPeriods;
    int buttonSet;  // 0: no warning
  };
  // The 26 and 52 period rows sit one day apart on either side of the year's end: 17 December plus
  // 14 days is still 31 December, 18 December plus 14 is 1 January 2005, and the warning stops.
  const Case cases[] = {
      {{2004, 12, 1}, 12, 2},   // + 30 days is still 2004
      {{2004, 12, 5}, 12, 0},   // + 30 days reaches 2005
      {{2004, 12, 17}, 26, 2},  // + 14 days: 31 December
      {{2004, 12, 18}, 26, 0},
      {{2004, 12, 24}, 52, 2},  // + 7 days: 31 December
      {{2004, 12, 25}, 52, 0},
      {{2004, 12, 31}, 1, 2},   // no look-ahead for other period counts
      {{2005, 6, 15}, 26, 0},
      {{2006, 1, 2}, 26, 3},    // past the tables' year
  };
  for (const Case& c : cases) {
    const auto w = taxTableWarning(dayNumberOf(c.today), c.payPeriods);
    SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" +
                 std::to_string(c.today.day) + " periods " + std::to_string(c.payPeriods));
    // No warning compares as 0, so one column covers both whether a warning comes and which
    // buttons it has.
    EXPECT_EQ(w ? w->buttonSet : 0, c.buttonSet);
  }
}

TEST(TaxTableWarning, Texts) {
  EXPECT_EQ(taxTableWarning(dayNumberOf(2004, 12, 1), 12)->text,
            "WARNING: This program contains 2005 tax tables.\n\nIf you have not completed the last "
            "payroll for 2004, click Abort, then reinstall the 2004 version.");
  // A period count of 0 still gives the warning, and the year in the text comes from the date
  // passed in.
  EXPECT_EQ(taxTableWarning(dayNumberOf(2026, 3, 1), 0)->text,
            "WARNING: This program contains 2005 tax tables.\n\nSystem date is 2026");
}

TEST(YearReminder, ShowsOnlyInDecemberOfTheTablesYearAndForgetsHideAfterwards) {
  struct Case {
    CivilDate today;
    bool hidden;
    ReminderStep step;
  };
  // Outside December 2005 a set hide flag is cleared, so it can't silence a later reminder; with
  // no flag set there is nothing to do.
  const Case cases[] = {
      {{2005, 12, 15}, false, ReminderStep::Show},
      {{2005, 12, 15}, true, ReminderStep::Nothing},
      {{2006, 12, 15}, false, ReminderStep::Nothing},
      {{2006, 1, 10}, true, ReminderStep::ClearHidden},
      {{2006, 1, 10}, false, ReminderStep::Nothing},
      {{2005, 11, 30}, true, ReminderStep::ClearHidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + " hidden " +
                 std::to_string(c.hidden));
    EXPECT_EQ(reminderStep(dayNumberOf(c.today), c.hidden), c.step);
  }
  EXPECT_EQ(reminderMessage().text,
            "The 2006 payroll program, with updated tax calculations and tax forms, can now be ordered.");
}

TEST(DefaultPayPeriodsIn, ReadsTheConfigurationWithoutNeedingAWholeRecord) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kvpr_periods_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string data = dir.string() + "/";
  EXPECT_EQ(defaultPayPeriodsIn(data), 0);  // no file

  // The field takes bytes 158 and 159, so 159 bytes hold just its first half. The unnamed stream
  // closes at the end of the statement, which puts the bytes on disk before the next read.
  std::ofstream(dir / "KVPR.CFG", std::ios::binary) << std::string(159, ' ');
  EXPECT_EQ(defaultPayPeriodsIn(data), 0);  // cut before the field

  std::string head(160, ' ');
  // Low byte first: 12 and 0 make 12.
  head[158] = 12;
  head[159] = 0;
  std::ofstream(dir / "kvpr.cfg", std::ios::binary) << head;  // a folder copied from Windows
  // With the upper-case file gone, 12 can only come from the lower-case name. This needs a file
  // system that tells the two names apart.
  std::filesystem::remove(dir / "KVPR.CFG");
  EXPECT_EQ(defaultPayPeriodsIn(data), 12);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brisko::payroll
