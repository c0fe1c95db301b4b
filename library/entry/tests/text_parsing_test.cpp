/*
 * Table-driven checks of the address, name and number routines. Each row holds an input and its
 * expected results, and the loop copies the input into a local string because the routines take a
 * modifiable one. That copy is checked afterwards too: the ZIP routines must leave it alone, while
 * PARSENAME must clean it.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/entry/next_number.h"
#include "library/entry/person_name.h"
#include "library/entry/zip_code.h"

namespace {

TEST(ParseZip, FindsTheCodeAtTheEndOfTheLine) {
  struct Case {
    const char* line;
    const char* zip;
  };
  const Case cases[] = {
      {"Springfield, IL 62704", "62704"},
      {"Springfield, IL 62704-1234", "62704"},
      {"Springfield, IL 627041234", "62704"},
      {"  Springfield, IL 62704   ", "62704"},
      {"Toronto ON M5V 3L9", "M5V 3L9"},
      {"Toronto ON M5V 3L9 CANADA", "M5V 3L9"},
      {"Springfield, IL", "00000"},
      {"PO Box 12", "00000"},         // the digits run into a longer number? no: too few
      {"IL 62704", "62704"},          // eight characters is enough
      {"L 62704", "00000"},           // seven is not
      {"Suite 123456", "00000"},      // six digits are no ZIP code
      {"", "00000"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(PARSEZIP(line), c.zip) << '"' << c.line << '"';
    EXPECT_EQ(GETZIP(line), c.zip) << '"' << c.line << '"';
    EXPECT_EQ(line, c.line) << "the line is left as it was";
  }
}

TEST(ParseName, SplitsFirstMiddleAndLast) {
  struct Case {
    const char* full;
    const char* cleaned;
    const char* first;
    const char* middle;
    const char* last;
  };
  // With three words or more the middle shrinks to its initial, and the rows fix where it is taken
  // from: "Mary Ann Lee Smith" gives L, but a lone letter as in "John Q Public Jr" is the middle
  // even with two words after it.
  const Case cases[] = {
      // Commas and periods go before splitting; the order is not reversed.
      {"Smith, John Q.", "Smith John Q", "Smith", "J", "Q"},
      {"John Quincy Adams", "John Quincy Adams", "John", "Q", "Adams"},
      {"John Adams", "John Adams", "John", "", "Adams"},
      {"Cher", "Cher", "", "", "Cher"},
      {"Mary Ann Lee Smith", "Mary Ann Lee Smith", "Mary Ann", "L", "Smith"},
      {"John Q Public Jr.", "John Q Public Jr", "John", "Q", "Public Jr"},
      {"  Smith , John  ", "Smith John", "Smith", "", "John"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // The "x" shows up any part left unset, such as the first name of "Cher".
    std::string full = c.full, first = "x", middle = "x", last = "x";
    PARSENAME(full, first, middle, last);
    EXPECT_EQ(full, c.cleaned) << c.full;
    EXPECT_EQ(first, c.first) << c.full;
    EXPECT_EQ(middle, c.middle) << c.full;
    EXPECT_EQ(last, c.last) << c.full;
  }
}

TEST(IncNumStr, KeepsLeadingZerosAndWidth) {
  struct Case {
    const char* text;
    const char* next;
  };
  // Width is a minimum: 00099 stays five wide, 99 grows to 100. Text after the digits is dropped,
  // and text without leading digits counts as 0. The twenty-digit row is too large for a 64-bit
  // integer.
  const Case cases[] = {
      {"00099", "00100"}, {"99", "100"},     {"0", "1"},     {"1001", "1002"},
      {"00999 ", "01000"}, {"099", "100"},   {"INV", "1"},   {"", "1"},
      {"12A", "13"},       {"99999999999999999999", "100000000000000000000"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(INCNUMSTR(text), c.next) << '"' << c.text << '"';
  }
}

}  // namespace
