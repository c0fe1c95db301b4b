/*
 * Checks how the shell derives its date formats from the system's short date. A fixed date, 11
 * October 3344, is written with the system pattern, and the order of day, month and year is read
 * back from the resulting text. The last two tests work as a pair: the parent starts this binary
 * again under several locales, and the child prints the patterns it found.
 */
#include "shell/date_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "shell/program_start.h"
#include "shell/tests/shell_fixture.h"

namespace {

using brisko::shell::formatProbeDate;
using brisko::shell::probeDatePatterns;

TEST(DateProbe, SystemShortDatesGiveThePatterns) {
  struct Case {
    const char* systemPattern;
    const char* formatted;
    const char* dateFmt;
    const char* sep;
    const char* longFmt;
  } cases[] = {
      {"d.M.yyyy", "11.10.3344", "DD.MM.YY", ".", "DD MMMM, YYYY"},
      {"dd.MM.yy", "11.10.44", "DD.MM.YY", ".", "DD MMMM, YYYY"},
      {"M/d/yy", "10/11/44", "MM/DD/YY", "/", "MMMM DD, YYYY"},
      {"yyyy-MM-dd", "3344-10-11", "YY-MM-DD", "-", "DD MMMM, YYYY"},
      {"yy/MM/dd", "44/10/11", "YY/MM/DD", "/", "DD MMMM, YYYY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.systemPattern);
    // Day 11, month 10 and year 44 all differ, so each number in the text tells which part it is:
    // "44/10/11" can only be year, month, day.
    EXPECT_EQ(formatProbeDate(c.systemPattern), c.formatted);
    const auto p = probeDatePatterns(formatProbeDate(c.systemPattern));
    EXPECT_EQ(p.dateFmt, c.dateFmt);
    EXPECT_EQ(p.dateSep, c.sep);
    EXPECT_EQ(p.longDateFmt, c.longFmt);
  }
}

TEST(DateProbe, QuotedTextAndNamesAreCopied) {
  EXPECT_EQ(formatProbeDate("d 'de' MMMM yyyy"), "11 de October 3344");
  EXPECT_EQ(formatProbeDate("ddd, MMM d"), "Sun, Oct 11");
}

// A short date without a numeric order and a separator the date boxes read back would make
// every date text unreadable: such systems get MM/DD/YY with "/".
TEST(DateProbe, NoUsableOrderOrSeparatorFallsBackToMonthFirstWithSlash) {
  // The samples fail for different reasons: blank, comma or underscore as separator, a month name,
  // a missing year, two different separators, a first number that is neither 10, 11 nor the year,
  // and no text at all.
  for (const char* formatted : {"11 10 44", "11 Oct 3344", "Oct 11", "10 11 44", "11,10,44", "3344 10 11",
                                "44_10_11", "10/11", "10/11-44", "1/10/44", ""}) {
    SCOPED_TRACE(formatted);
    const auto p = probeDatePatterns(formatted);
    EXPECT_EQ(p.dateFmt, "MM/DD/YY");
    EXPECT_EQ(p.dateSep, "/");
    EXPECT_EQ(p.longDateFmt, "MMMM DD, YYYY");
  }
}

}  // namespace

namespace {

// The system's short date follows LC_ALL. Each locale runs in a child copy of this test
// binary, since the locale is read once per process.
TEST(SystemDatePatterns, FollowTheLocale) {
  struct Case {
    const char* locale;
    const char* dateFmt;
    const char* sep;
  } cases[] = {
      {"de_DE.UTF-8", "DD.MM.YY", "."},
      {"en_US.UTF-8", "MM/DD/YY", "/"},
      {"sv_SE.UTF-8", "YY-MM-DD", "-"},
      {"C.UTF-8", "MM/DD/YY", "/"},
      {"POSIX", "MM/DD/YY", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // The path names this process by its id because `popen` runs a shell, where /proc/self would
    // no longer mean the test binary. The filter limits the child to the printing test, so it
    // cannot start children of its own.
    const std::string command = std::string("LC_ALL=") + c.locale +
                                " SHELL_TEST_PRINT_DATE_PATTERNS=1 /proc/" + std::to_string(::getpid()) +
                                "/exe --gtest_filter=SystemDatePatternsChild.* 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
    // The child's output also holds the test framework's own lines, so the bracketed text is
    // searched for within it.
    EXPECT_NE(out.find(std::string("patterns[") + c.dateFmt + "|" + c.sep + "]"), std::string::npos) << out;
  }
}

TEST(SystemDatePatternsChild, Print) {
  // In an ordinary run the variable is unset and the test is skipped; only the parent's command
  // sets it.
  if (!std::getenv("SHELL_TEST_PRINT_DATE_PATTERNS")) GTEST_SKIP() << "run by FollowTheLocale";
  const auto p = brisko::shell::systemDatePatterns();
  std::printf("patterns[%s|%s]\n", p.dateFmt.c_str(), p.dateSep.c_str());
}

}  // namespace
