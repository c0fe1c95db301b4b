/*
 * Checks the date-key rules on plain strings, with no window or application object. Most cases sit
 * in tables run through one function, and the failure messages name the key, part or text so that
 * a failing row can be told from the others. Separate checks cover texts and selections that must
 * be left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/entry/date_keys.h"

namespace brisko::entry {
namespace {

TEST(BadDateChar, PunctuationBecomesTheSeparator) {
  struct Case {
    int key;
    int expectedKey;
    int result;
  };
  // Covers the three outcomes: passed unchanged, turned into the separator, and swallowed as 0
  // with result 1.
  const Case cases[] = {
      {'5', '5', 0}, {'/', '/', 0}, {8, 8, 0},   {13, 13, 0},  {27, 27, 0}, {9, 9, 0},
      {'-', '/', 0}, {'.', '/', 0}, {',', '/', 0}, {'x', 0, 1}, {'X', 0, 1}, {' ', 0, 1},
  };
  for (const Case& c : cases) {
    // badDateChar writes to its argument, so it gets a copy and the table row stays as it was.
    int key = c.key;
    EXPECT_EQ(badDateChar(key, '/'), c.result) << c.key;
    EXPECT_EQ(key, c.expectedKey) << c.key;
  }
}

TEST(ChgDate, ArrowsWalkThePartsOfAThreePartDate) {
  struct Case {
    int key;
    int part;
    int newPart;
    int selStart;
    int selLength;
  };
  // The third and last rows press against an end: the part does not move, yet the call still acts
  // and selects it again.
  const Case cases[] = {
      {39, 1, 2, 3, 2}, {39, 2, 3, 6, 2}, {39, 3, 3, 6, 2},
      {37, 3, 2, 3, 2}, {37, 2, 1, 0, 2}, {37, 1, 1, 0, 2},
  };
  for (const Case& c : cases) {
    const DateSelection r = chgDate(c.key, "02/28/05", c.part, '/');
    ASSERT_TRUE(r.acted);
    EXPECT_EQ(r.part, c.newPart) << c.key << " from " << c.part;
    EXPECT_EQ(r.selStart, c.selStart) << c.key << " from " << c.part;
    EXPECT_EQ(r.selLength, c.selLength) << c.key << " from " << c.part;
  }
  EXPECT_FALSE(chgDate(39, "0228/05", 1, '/').acted) << "one separator: leave it all alone";
  // Parts of one digit select one character.
  const DateSelection single = chgDate(39, "2/8/05", 1, '/');
  // Separators at 1 and 3 put part 2 at 2, one character long.
  EXPECT_EQ(single.selStart, 2);
  EXPECT_EQ(single.selLength, 1);
}

TEST(ScrollDate, StepsAndWrapsThePartUnderTheSelection) {
  struct Case {
    const char* pattern;
    const char* text;
    int part;
    int key;
    const char* expected;
  };
  // The keys are 40 for Down, 38 for Up, 35 for End and 36 for Home, and the expected text is one
  // press away. Down on day 28 of February wraps to 01 in year 05 but reaches 29 in year 04.
  const Case cases[] = {
      // Month first: day within the month of the text, leap years by four.
      {"MM/DD/YY", "02/28/05", 2, 40, "02/01/05"},
      {"MM/DD/YY", "02/28/04", 2, 40, "02/29/04"},
      {"MM/DD/YY", "02/01/05", 2, 38, "02/28/05"},
      {"MM/DD/YY", "04/30/05", 2, 40, "04/01/05"},
      {"MM/DD/YY", "01/31/05", 2, 40, "01/01/05"},
      {"MM/DD/YY", "01/15/05", 1, 38, "12/15/05"},
      {"MM/DD/YY", "12/15/05", 1, 40, "01/15/05"},
      {"MM/DD/YY", "12/15/99", 3, 40, "12/15/00"},
      {"MM/DD/YY", "12/15/01", 3, 38, "12/15/00"},
      {"MM/DD/YY", "12/15/00", 3, 38, "12/15/99"},
      {"MM/DD/YY", "02/15/05", 2, 35, "02/28/05"},
      {"MM/DD/YY", "02/15/05", 2, 36, "02/01/05"},
      {"MM/DD/YY", "02/15/05", 3, 36, "02/15/00"},
      // Day first and year first take the month and year from their places.
      {"DD/MM/YY", "28/02/04", 1, 40, "29/02/04"},
      {"DD/MM/YY", "09/06/05", 2, 40, "09/07/05"},
      {"YY/MM/DD", "04/02/28", 3, 40, "04/02/29"},
      {"YY/MM/DD", "05/02/28", 3, 40, "05/02/01"},
      {"YY/MM/DD", "05/02/28", 1, 35, "99/02/28"},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    // Two digits and a separator make three characters a part, so part 3 starts at 6.
    const int start = (c.part - 1) * 3;
    const DateSelection r = scrollDate(c.key, text, start, 2, c.part, c.pattern, '/');
    ASSERT_TRUE(r.acted) << c.pattern << " " << c.text;
    EXPECT_EQ(r.text, c.expected) << c.pattern << " " << c.text << " key " << c.key;
    EXPECT_EQ(r.selStart, start);
    EXPECT_EQ(r.selLength, 2);
  }
}

// A refusal shows as acted false; the last case proves that a selection of one character is
// enough.
TEST(ScrollDate, ActsOnlyOnASelectedPartOfAThreePartDate) {
  EXPECT_FALSE(scrollDate(40, "02/28/05", 3, 0, 2, "MM/DD/YY", '/').acted) << "nothing selected";
  EXPECT_FALSE(scrollDate(40, "02/28/05", 0, 5, 1, "MM/DD/YY", '/').acted) << "too much selected";
  EXPECT_FALSE(scrollDate(40, "0228/05", 0, 2, 1, "MM/DD/YY", '/').acted) << "one separator";
  EXPECT_FALSE(scrollDate(37, "02/28/05", 0, 2, 1, "MM/DD/YY", '/').acted) << "not its key";
  const DateSelection single = scrollDate(40, "2/8/05", 2, 1, 2, "MM/DD/YY", '/');
  EXPECT_EQ(single.text, "2/09/05") << "one digit grows to two";
}

}  // namespace
}  // namespace brisko::entry
