// The older books' numbers, dates and state codes.
#include <gtest/gtest.h>

#include <array>

#include "convert/old_numbers.h"
#include "convert/tests/old_books.h"

namespace brisko::convert {
namespace {

double realOf(std::array<std::uint8_t, 6> bytes) { return CVDTPR(bytes); }

TEST(OldNumbers, SixByteRealsReadAsTheirValues) {
  EXPECT_EQ(realOf({0x84, 0, 0, 0, 0, 0x20}), 10.0);
  EXPECT_EQ(realOf({0x80, 0, 0, 0, 0, 0x80}), -0.5);
  EXPECT_EQ(realOf({0x81, 0, 0, 0, 0, 0}), 1.0);
  EXPECT_EQ(realOf({0x82, 0, 0, 0, 0, 0x80}), -2.0);
  EXPECT_EQ(currencyOf(realOf({0x8B, 0x1F, 0x85, 0xEB, 0x51, 0x1A})), Currency::fromRaw(12345600));
  // An exponent byte of 0 is the older zero, whatever the other bytes hold.
  EXPECT_EQ(realOf({0, 0xFF, 0x12, 0x34, 0x56, 0xFF}), 0.0);
}

TEST(OldNumbers, TheTestWriterMakesWhatTheReaderReads) {
  for (double v : {0.0, 1.0, -0.5, 10.0, 1234.56, -98765.4321, 0.001, 99.98}) {
    const std::string bytes = testing::real48(v);
    std::array<std::uint8_t, 6> raw{};
    for (std::size_t i = 0; i < 6; ++i) raw[i] = static_cast<std::uint8_t>(bytes[i]);
    EXPECT_NEAR(realOf(raw), v, std::fabs(v) * 1e-11) << v;
  }
}

TEST(OldNumbers, CvdTakesExactlyEightBytes) {
  EXPECT_EQ(CVD(std::string("\0\0\0\0\0\0\xF0\x3F", 8)), 1.0);
  EXPECT_EQ(CVD(std::string(7, '\0')), std::nullopt);
}

TEST(OldNumbers, CurrencyRoundsHalvesToEvenAndRoundHalvesAwayFromZero) {
  EXPECT_EQ(currencyOf(1.03125), Currency::fromRaw(10312));  // exact halves of a ten-thousandth
  EXPECT_EQ(currencyOf(1.09375), Currency::fromRaw(10938));
  EXPECT_EQ(Round(Currency::fromRaw(23450)), Currency::fromCents(235));
  EXPECT_EQ(Round(Currency::fromRaw(-23450)), Currency::fromCents(-235));
  // An exponent byte of 255 is far beyond what currency holds.
  EXPECT_EQ(currencyOf(realOf({0xFF, 0, 0, 0, 0, 0})), std::nullopt);
  EXPECT_EQ(currencyOf(-1e15), std::nullopt);
  EXPECT_EQ(currencyOf(922337203685477.5), Currency::fromRaw(9223372036854775000));
}

TEST(OldNumbers, YearBytesReadThroughTheTwoDigitWindow) {
  const struct {
    std::uint8_t byte;
    std::optional<int> year;
  } cases[] = {{97, 1997}, {101, 2001}, {29, 2029}, {30, 1930}, {0, 2000}, {199, 1999}, {200, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(yearOf(c.byte), c.year) << int(c.byte);
}

TEST(OldNumbers, DatesMustBeDays) {
  EXPECT_EQ(dateOf(2, 29, 104), dayNumberOf(2004, 2, 29));
  EXPECT_EQ(dateOf(2, 29, 105), std::nullopt);
  EXPECT_EQ(dateOf(13, 1, 105), std::nullopt);
  EXPECT_EQ(dateOf(1, 0, 105), std::nullopt);
  EXPECT_EQ(dateOf(1, 1, 255), std::nullopt);
}

TEST(OldNumbers, ParseStateFindsTheCodeBeforeTheZip) {
  const struct {
    const char* line;
    const char* state;
  } cases[] = {{"abc", ""},
               {"SPRINGFIELD IL 62704", "IL"},
               {"12345678", "23"},
               {"Reno, nv 89501-1234", "NV"},
               {"Tahoe City CA 96145          ", "CA"}};
  for (const auto& c : cases) EXPECT_EQ(ParseState(c.line), c.state) << c.line;
}

TEST(OldNumbers, AccountWidthIsThreeOnlyForVersionThree) {
  EXPECT_EQ(accountWidth(3), 3);
  EXPECT_EQ(accountWidth(4), 4);
  EXPECT_EQ(accountWidth(0), 4);
}

}  // namespace
}  // namespace brisko::convert
