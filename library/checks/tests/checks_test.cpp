/*
 * Pins down, with tables of inputs and exact results, how a check's amount is spelled in words,
 * how it is padded as figures, and where the parts of a check style are placed. Each test runs its
 * own table through one library call, and a failing row reports its amount or style. Blanks count
 * in the expected texts, trailing ones too.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/checks/amount_words.h"
#include "library/checks/check_layout.h"

namespace {

using brisko::Currency;

Currency cents(std::int64_t c) { return Currency::fromCents(c); }

// Style 0 leaves the cents out of a whole amount, while styles 13 and 14 write 00/100. Length
// matters too: 23,456.78 keeps Dollars at 63 characters, but 73,477.77 would reach 68 and stops
// after 77/100. Raw amounts of 40 and -90 are below one cent and count as zero.
TEST(AmountInWords, WordsForChecks) {
  struct Case {
    Currency amount;
    std::int16_t style, dollars;
    std::string words;
  };
  const Case cases[] = {
      {cents(123456), 0, 1, "One Thousand Two Hundred Thirty Four and 56/100 Dollars"},
      {cents(100000), 0, 1, "One Thousand Dollars"},
      {cents(100000), 13, 1, "One Thousand and 00/100 Dollars"},
      {cents(100000), 11, 1, "One Thousand "},
      {cents(50), 0, 1, "and 50/100 Dollars"},
      {cents(-500), 0, 1, "Minus Five Dollars"},
      {cents(1200001500), 0, 1, "Twelve Million Fifteen Dollars"},
      {Currency::fromRaw(40), 0, 1, "** ZERO **"},
      {Currency::fromRaw(-90), 0, 1, "** ZERO **"},
      {cents(1), 0, 1, "and 01/100 Dollars"},
      {cents(10000), 12, 1, "One Hundred "},
      {cents(10000), 14, 1, "One Hundred and 00/100 Dollars"},
      {cents(11000), 0, 1, "One Hundred Ten Dollars"},
      {cents(11100), 0, 1, "One Hundred Eleven Dollars"},
      {cents(12000), 0, 1, "One Hundred Twenty Dollars"},
      {cents(7347777), 0, 1, "Seventy Three Thousand Four Hundred Seventy Seven and 77/100 "},
      {cents(2345678), 0, 1, "Twenty Three Thousand Four Hundred Fifty Six and 78/100 Dollars"},
      {cents(100000), 0, 0, "One Thousand "},
      {cents(100000000), 0, 1, "One Million Dollars"},
      {cents(99999999999), 0, 1,
       "Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety "
       "Nine and 99/100 "},
      {cents(100000000000), 0, 1, "**********"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BKSALPHA(c.amount, c.style, c.dollars), c.words) << c.amount.toString();
  }
}

// Each digit missing from nine before the point is made up by two blanks: 12.50 lacks seven and
// gets 14. The sign has its own column.
TEST(AmountInWords, PaddedForAProportionalColumn) {
  struct Case {
    Currency amount;
    std::string text;
  };
  const Case cases[] = {
      {cents(0), std::string(16, ' ') + " 0.00"},
      {cents(-1250), std::string(14, ' ') + "-12.50"},
      {cents(123450), std::string(10, ' ') + " 1234.50"},
      {cents(10000000000), " 100000000.00"},
      {cents(10000000001), "    >>>>>>>>>> "},
      {cents(-10000000001), "    >>>>>>>>>> "},
  };
  for (const Case& c : cases) EXPECT_EQ(PUSING(c.amount), c.text) << c.amount.toString();
}

TEST(CheckLayout, StyleRowsAndTopMarginShift) {
  struct Case {
    std::int16_t style, halfLines;
    std::int16_t wordsY, stubY, amountX, dateX, checkNoX, payeeY, smallPaper, dateLineY;
  };
  const std::int16_t kept = 1234;  // what the caller passed in for the check number's x
  const Case cases[] = {
      {4, 2, 6960, 1140, 11036, 7794, kept, 8180, 0, 7500},
      {0, 0, 1800, 6180, 11196, 7669, kept, 2940, -1, 2420},
      {1, 0, 6900, 1020, 11232, 6228, 7848, 7940, -1, 7500},
      {5, 1, 7020, 1140, 10932, 6192, 7900, 8060, -1, 7680},
      {10, -3, 2300, 6120, 10800, 7021, 8352, 2940, -1, 1740},
      {15, 0, 7020, 900, 9504, 6876, kept, 7860, 0, 6480},
      // Outside the table nothing is written, but the margin still shifts the y values.
      {16, 1, 120, 120, 0, 0, kept, 120, 0, 120},
      {-1, 0, 0, 0, 0, 0, kept, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Seeding the check number's x with a nonzero value shows which styles leave it alone. The
    // zeros let the row of style 16 show the bare shift, 120 for one half line, on the four y
    // values only.
    std::int16_t v[8] = {0, 0, 0, 0, kept, 0, 0, 0};
    SETCHECKLOC(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], c.halfLines, c.style);
    const std::int16_t want[8] = {c.wordsY, c.stubY,  c.amountX,    c.dateX,
                                  c.checkNoX, c.payeeY, c.smallPaper, c.dateLineY};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], want[i]) << "style " << c.style << " output " << i;
  }
}

}  // namespace
