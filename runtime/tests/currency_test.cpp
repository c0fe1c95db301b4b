/*
 * Pins down the arithmetic of an amount held as a 64-bit count of ten-thousandths, so raw 15000 is
 * 1.5. The tables compare raw counts, which shows a rounding difference of a single unit.
 * Conversion from double, parsing, products and quotients round ties to the even neighbour,
 * whereas rounding to cents goes away from zero. Results past the range stop at its ends, except
 * in parsing, which refuses them.
 */
#include "runtime/currency.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace brisko {
namespace {

// The value is scaled by 10000 and a tie is judged on what the double really holds. 0.03125 is
// exact and gives 312.5, so 312; 0.09375 gives 937.5, so 938. 0.00015 is stored just below the tie
// and gives 1, not 2.
TEST(CurrencyTest, FromDoubleRoundsTheExactBinaryValueHalfToEven) {
  struct Case {
    double value;
    std::int64_t raw;
  } cases[] = {
      {0.0, 0},
      {1.5, 15000},
      {0.1, 1000},
      {-1234.5678, -12345678},
      // Exactly representable ties go to the even neighbour.
      {0.03125, 312},
      {0.09375, 938},
      {-0.03125, -312},
      {1.03125, 10312},
      // Decimal-looking ties are not ties in binary: the stored value decides.
      {0.00005, 1},      // stored a little above
      {0.00015, 1},      // stored a little below
      {0.00025, 3},
      {2.00025, 20002},
      {1234.56785, 12345678},
      {19.99995, 199999},
      {922337203685477.0, 9223372036854770000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;

  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(Currency::fromDouble(1e300).raw(), kMax);
  EXPECT_EQ(Currency::fromDouble(-1e300).raw(), kMin);
  // 1e15 units would be raw 1e19, above the 64-bit limit of about 9.22e18, so it is held at the
  // maximum.
  EXPECT_EQ(Currency::fromDouble(1e15).raw(), kMax);
  // NaN has no place in the range and becomes zero.
  EXPECT_EQ(Currency::fromDouble(std::nan("")).raw(), 0);
  EXPECT_EQ(Currency::fromDouble(1e-300).raw(), 0);
}

// Here ties are judged on the typed digits, so "0.00015" is exactly 1.5 ten-thousandths and gives
// 2, where fromDouble gives 1. One further digit breaks a tie: "0.000250001" gives 3 while
// "0.00025" gives 2.
TEST(CurrencyTest, ParsesTheWaysAmountsAreTyped) {
  struct Case {
    const char* text;
    std::int64_t raw;
  } cases[] = {
      {"0", 0},
      {"1234.5", 12345000},
      {"  -1,234.56 ", -12345600},
      {"(12.00)", -120000},
      {"( 12.00 )", -120000},
      {"$5", 50000},
      {"-$5", -50000},
      {"$-5", -50000},
      {"+.5", 5000},
      {"7.", 70000},
      {"1,000,000", 10000000000},
      // Beyond four decimals: half to even on the exact decimal digits.
      {"0.00005", 0},
      {"0.00015", 2},
      {"0.00025", 2},
      {"0.000250001", 3},
      {"0.00026", 3},
      {"-0.00035", -4},
      {"0.99995", 10000},
      {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
      {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    auto parsed = Currency::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->raw(), c.raw) << c.text;
  }
  // A comma needs digits on both sides, an opening parenthesis needs its partner, and a sign may
  // not be doubled. An amount one ten-thousandth above the maximum is no value at all rather than
  // a clamped one.
  for (const char* bad : {"", "  ", "$", "-", "abc", "12a", "1.2.3", ",5", "5,", "1,,5", "(5",
                          "--5", "922337203685477.5808", "99999999999999999999"})
    EXPECT_FALSE(Currency::parse(bad).has_value()) << bad;
}

// Trailing zeros of the fraction are dropped, and the point with them when nothing follows. The
// minimum is listed because its magnitude does not fit a signed 64-bit integer, so negating it
// first would overflow.
TEST(CurrencyTest, ToStringAsTheRunTimeConvertsCurrencyToText) {
  struct Case {
    std::int64_t raw;
    const char* text;
  } cases[] = {
      {0, "0"},
      {12345000, "1234.5"},
      {-100, "-0.01"},
      {1, "0.0001"},
      {10000, "1"},
      {-12345678, "-1234.5678"},
      {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
  };
  for (const Case& c : cases) EXPECT_EQ(Currency::fromRaw(c.raw).toString(), c.text) << c.raw;
}

// 12350 is 1.235 and becomes 1.24; -50 is half a cent below zero and becomes a whole cent, -100.
// Rounding half to even would give 0 there.
TEST(CurrencyTest, RoundedToCentsGoesHalfAwayFromZero) {
  struct Case {
    std::int64_t raw;
    std::int64_t rounded;
  } cases[] = {
      {12350, 12400}, {12349, 12300}, {-12350, -12400}, {-12349, -12300},
      {150, 200},     {50, 100},      {-50, -100},      {49, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Currency::fromRaw(c.raw).roundedToCents().raw(), c.rounded) << c.raw;
}

TEST(CurrencyTest, ProductAndQuotientRoundHalfToEven) {
  struct Case {
    std::int64_t a, b, product, quotient;
  } cases[] = {
      // 1.0001 * 0.5 = 0.50005 -> 0.5000; 1.0003 * 0.5 = 0.50015 -> 0.5002
      {10001, 5000, 5000, 20002},
      {10003, 5000, 5002, 20006},
      {-10003, 5000, -5002, -20006},
      // 1 / 3 and 2 / 3
      {10000, 30000, 30000, 3333},
      {20000, 30000, 60000, 6667},
      // 0.0001 / 20000 = 0.000000005 -> 0; 0.0003 / 2 = 0.00015 -> 0.0002
      {1, 200000000, 20000, 0},
      {3, 20000, 6, 2},
  };
  for (const Case& c : cases) {
    Currency a = Currency::fromRaw(c.a);
    Currency b = Currency::fromRaw(c.b);
    EXPECT_EQ((a * b).raw(), c.product) << c.a << " * " << c.b;
    EXPECT_EQ((a / b).raw(), c.quotient) << c.a << " / " << c.b;
  }
  // Intermediate products beyond 64 bits stay exact.
  Currency big = Currency::fromUnits(900000000000);
  // The raw value of big is 9e15; multiplied by the raw 10000 of one unit it is 9e19 before
  // scaling back, too large for 64 bits.
  EXPECT_EQ((big * Currency::fromUnits(1)).raw(), big.raw());
  EXPECT_EQ((big / Currency::fromUnits(3)).raw(), Currency::fromUnits(300000000000).raw());
  // Division by zero gives zero instead of trapping.
  EXPECT_EQ((big / Currency()).raw(), 0);
}

// An amount near the 64-bit limit (damaged KVGL.TRN) summed in a report: the sum stops at
// the end of the range, where it shows as the largest amount, and never wraps round.
TEST(CurrencyTest, ArithmeticSaturatesInsteadOfWrapping) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const Currency top = Currency::fromRaw(kMax), bottom = Currency::fromRaw(kMin), one = Currency::fromRaw(1);
  struct Case {
    const char* what;
    Currency result;
    std::int64_t raw;
  } cases[] = {
      {"max + 1", top + one, kMax},
      {"min - 1", bottom - one, kMin},
      {"min + -1", bottom + -one, kMin},
      {"max - -1", top - -one, kMax},
      {"-min", -bottom, kMax},
      {"max + min", top + bottom, -1},
      {"max * 2", top * 2, kMax},
      {"min * 2", bottom * 2, kMin},
      {"max * -2", top * -2, kMin},
      {"units past the range", Currency::fromUnits(kMax / 1000), kMax},
      {"cents past the range", Currency::fromCents(kMin / 10), kMin},
      {"within the range", Currency::fromRaw(kMax - 5) + Currency::fromRaw(5), kMax},
  };
  // "max + min" gives -1 because the range has one more negative value than positive ones; for the
  // same reason "-min" cannot be held and stops at the maximum.
  for (const Case& c : cases) EXPECT_EQ(c.result.raw(), c.raw) << c.what;
  Currency sum = top;
  sum += top;
  EXPECT_EQ(sum.raw(), kMax);
  // What saturation cut off is not remembered: the maximum added twice and taken away once leaves
  // 0, not the maximum.
  sum -= top;
  EXPECT_EQ(sum.raw(), 0);
  sum -= top;
  sum -= top;
  EXPECT_EQ(sum.raw(), kMin);
  // Being a static_assert, this also requires fromUnits and raw to stay usable in constant
  // expressions.
  static_assert(Currency::fromUnits(kMax).raw() == kMax);
}

}  // namespace
}  // namespace brisko
