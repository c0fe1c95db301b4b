/*
 * Fixes the rules of the exact decimal arithmetic: how floats are read in, how halves are rounded,
 * and which results must carry no binary error. Expected values are mostly built from scaled
 * integers, so that no float takes part in them.
 */
#include <gtest/gtest.h>

#include "payroll/entry/decimal.h"

namespace brisko::payroll {
namespace {

// The value is units / 10^places: D(145, 4) is 0.0145.
Decimal D(std::int64_t units, int places) { return Decimal::fromScaled(units, places); }

TEST(DecimalTest, FloatsReadAsTheirShortestDecimal) {
  struct Case {
    float value;
    Decimal expected;
  };
  const Case cases[] = {
      {0.0145f, D(145, 4)}, {1.08f, D(108, 2)},   {25.0f, Decimal(25)}, {0.8f, D(8, 1)},
      {-3.5f, D(-35, 1)},   {1e-5f, D(1, 5)},     {79418.0f, Decimal(79418)},
      {12345.67f, D(1234567, 2)},
      {1e30f, Decimal(Decimal::kLargest)},  // "no limit" stays comparable
      {-1e30f, -Decimal(Decimal::kLargest)},
  };
  for (const Case& c : cases) EXPECT_EQ(Decimal::fromFloat(c.value), c.expected) << c.value;
}

// 14.935 goes to 14.94 and -14.935 to -14.94, away from zero on both sides; 0.49999 is below the
// half and gives 0.
TEST(DecimalTest, RoundsHalfAwayFromZero) {
  struct Case {
    Decimal value;
    int places;
    Decimal expected;
  };
  const Case cases[] = {
      {D(14935, 3), 2, D(1494, 2)},  {D(-14935, 3), 2, D(-1494, 2)},
      {D(899178, 4), 1, D(899, 1)},  {D(15952, 2), 0, Decimal(160)},
      {D(5, 1), 0, Decimal(1)},      {D(-5, 1), 0, Decimal(-1)},
      {D(49999, 5), 0, Decimal(0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.rounded(c.places), c.expected);
}

TEST(DecimalTest, ProductsAreExactWhereFloatsAreNot) {
  // 1030 x 0.0145 = 14.935 exactly; a float product lands below the half.
  Decimal medicare = Decimal(1030) * Decimal::fromFloat(0.0145f);
  EXPECT_EQ(medicare, D(14935, 3));
  EXPECT_EQ(medicare.cents().toCurrency(), Currency::fromCents(1494));
}

TEST(DecimalTest, QuotientsKeepTiesExact) {
  EXPECT_EQ(D(7982, 1) / Decimal(26), D(307, 1));
  EXPECT_EQ((Decimal(8295) / Decimal(52)).rounded(2), D(15952, 2));
  EXPECT_EQ(D(1, 0) / D(8, 1), D(125, 2));
  // Division by zero yields zero instead of failing.
  EXPECT_EQ(Decimal(5) / Decimal(0), Decimal(0));
}

TEST(DecimalTest, CurrencyConversionsRoundTrip) {
  Currency c = Currency::fromRaw(-123456789);
  EXPECT_EQ(Decimal::fromCurrency(c).toCurrency(), c);
  // 1.23455 is a tie at Currency's four decimals and goes up to 1.2346, raw 12346.
  EXPECT_EQ(D(123455, 5).toCurrency(), Currency::fromRaw(12346));
  EXPECT_FLOAT_EQ(D(18001, 1).toFloat(), 1800.1f);
}

}  // namespace
}  // namespace brisko::payroll
