/*
 * Checks number formatting by pattern, with up to three sections parted by semicolons for
 * positive, negative and zero values. Doubles, floats and Currency values are tested apart because
 * each reaches its decimal digits differently: 15 significant digits, seven, or the exact raw
 * count. After that the same rules hold, with ties rounded away from zero.
 */
#include "runtime/number_format.h"

#include <limits>

#include <gtest/gtest.h>

namespace brisko {
namespace {

// Digits fill the placeholders from the right and other characters stay where they stand, so 12345
// in "000-00-0000" gives "000-01-2345". Digits beyond the placeholders are still shown, and
// grouped if the pattern groups. "(00,000,000)" has no negative section, so -5 gets a minus sign
// before the parenthesis. A lone "#" shows nothing for zero.
TEST(NumberFormatTest, PatternsTheProgramsUse) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
      {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
      {0, "#,##0.00;(#,##0.00)", "0.00"},
      {1234567.891, "#,##0.00;(#,##0.00)", "1,234,567.89"},
      {0.005, "#,##0.00;(#,##0.00)", "0.01"},
      {-3, "0.00;(0.00)", "(3.00)"},
      {3.14159, "0.00;(0.00)", "3.14"},
      {0, "#,##0;(#,##0)", "0"},
      {-1500.5, "#,##0;(#,##0)", "(1,501)"},
      {999.5, "#,##0;(#,##0)", "1,000"},
      {-3, "0.00", "-3.00"},
      {2.675, "0.00", "2.68"},  // 15 significant digits first, then half away from zero
      {1.005, "0.00", "1.01"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.4, "0", "0"},
      {7, "00", "07"},
      {123, "00", "123"},
      {7, "00000", "00007"},
      {42, "000000", "000042"},
      {1234, "000000000", "000001234"},
      {123456789, "000000000", "123456789"},
      {5, "000", "005"},
      {1234.5, "000000000.00", "000001234.50"},
      {3.14159, "00.000", "03.142"},
      {1.5, "0.0#", "1.5"},
      {1.456, "0.0#", "1.46"},
      {2, "0.0#", "2.0"},
      {1.5, "0.00#", "1.50"},
      {1.2345, "0.00#", "1.235"},
      {0, "##0.00", "0.00"},
      {12345.678, "##0.00", "12345.68"},
      {0.5, "#0.00", "0.50"},
      {1234567.5, "###,###,##0.00", "1,234,567.50"},
      {12345678901.5, "###,###,##0.00", "12,345,678,901.50"},
      {0, "###,###,##0.00", "0.00"},
      {0.5, ".000", ".500"},
      {12.5, ".000", "12.500"},
      {0.5, ".00", ".50"},
      {0.04, ".0", ".0"},
      {0.05, ".0", ".1"},
      {5, "(00,000,000)", "(00,000,005)"},
      {1234567, "(00,000,000)", "(01,234,567)"},
      {-5, "(00,000,000)", "-(00,000,005)"},
      {123456789, "000-00-0000", "123-45-6789"},
      {12345, "000-00-0000", "000-01-2345"},
      {1234567, "## #### #", "12 3456 7"},
      {7000, "$0,000", "$7,000"},
      {0, "#;(#)", ""},
      {-12, "#;(#)", "(12)"},
      // "%" shows the value times 100.
      {0.124, "00.00%", "12.40%"},
      {0.029, "00.00%", "02.90%"},
      {0.256, "0%;(0%)", "26%"},
      {-0.256, "0%;(0%)", "(26%)"},
      {0.0525, "#0.00%;(#0.00%)", "5.25%"},
      {-1.5, "#0.00%;(#0.00%)", "(150.00%)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

// The sign of the value itself picks the section, so -0.001 takes the negative one and shows
// "(0.00)" although its digits round to zero, and 0.001 does not show "nil". An empty pattern
// writes the number plainly.
TEST(NumberFormatTest, SectionsAreChosenBeforeRounding) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {-0.001, "0.00;(0.00)", "(0.00)"},
      {-0.001, "0.00", "-0.00"},
      {0.001, "0.00;(0.00);nil", "0.00"},
      {0, "0.00;(0.00);nil", "nil"},
      {-5, "0;", "-5"},         // an empty negative section falls back to the first
      {0, "0.0;-0.0;", "0.0"},  // and so does an empty zero section
      {1234.5, "", "1234.5"},
      {-0.25, "", "-0.25"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

// A float widened to double would show its storage error: 0.1f to ten places would read
// 0.1000000015. Cutting to seven significant digits first gives back 0.1000000000, and makes
// 2.675f a true tie that rounds up to 2.68.
TEST(NumberFormatTest, SinglesAreTakenAtSevenDigits) {
  struct Case {
    float value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {2.675f, "0.00", "2.68"},  // stored as 2.67499995..., read as 2.675
      {1.005f, "0.00", "1.01"},
      {0.1f, "0.0000000000", "0.1000000000"},
      {-1234.565f, "#,##0.00;(#,##0.00)", "(1,234.57)"},
      {0.124f, "00.00%", "12.40%"},
      {0, "0.00#", "0.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
  // Integers keep the double's path rather than becoming ambiguous.
  EXPECT_EQ(formatNumber(123456789, "000-00-0000"), "123-45-6789");
}

// 9007199254740993 is 2 to the 53rd plus 1, the first whole number a double cannot hold, so its
// last digit would be lost on the way through one. Raw -50 is -0.005, which rounds away from zero
// to one cent in the negative section.
TEST(NumberFormatTest, CurrencyIsFormattedExactly) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t raw;
    const char* pattern;
    const char* text;
  } cases[] = {
      {12345, "0.00", "1.23"},
      {12350, "0.00", "1.24"},
      {-12350, "#,##0.00;(#,##0.00)", "(1.24)"},
      {-50, "#,##0.00;(#,##0.00)", "(0.01)"},
      {0, "#,##0.00;(#,##0.00)", "0.00"},
      {9007199254740993, "0.0000", "900719925474.0993"},
      {kMax, "#,##0.00", "922,337,203,685,477.58"},
      {kMin, "#,##0.0000", "-922,337,203,685,477.5808"},
      {12345000, "", "1234.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(Currency::fromRaw(c.raw), c.pattern), c.text) << c.raw << " with " << c.pattern;
}

}  // namespace
}  // namespace brisko
