/*
 * Runs val() over a table of texts and expected numbers, covering skipped blanks, signs,
 * exponents, and the signed reading of hexadecimal and octal.
 */
#include "runtime/val.h"

#include <gtest/gtest.h>

namespace brisko {
namespace {

TEST(ValTest, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"123", 123},
      {" 1 2 3abc", 123},
      {"\t-\n4 5", -45},
      {"1,234", 1},
      {"-.5", -0.5},
      {"+7", 7},
      {"--5", 0},
      {"12.34.5", 12.34},
      {"5.", 5},
      {".", 0},
      {"1.5E3x", 1500},
      {"1.5d-2", 0.015},
      {"2e", 2},
      {"2e+", 2},
      {"3\r4", 3},  // a carriage return is not skipped
      {"&H1F", 31},
      {"&hff", 255},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&O17", 15},
      {"&O177777", -1},
      {"&HG", 0},
      {"&X1", 0},
      {"1e-400", 0},
  };
  // The text is printed on failure, since all cases share this line.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << '"' << c.text << '"';
  // Overflow yields HUGE_VAL, which is infinity here, so it is checked by comparison.
  EXPECT_GT(val("1e400"), 1e308);
}

}  // namespace
}  // namespace brisko
