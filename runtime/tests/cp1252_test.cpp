/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions: all 256 bytes
 * must come back unchanged, the tabled characters must map both ways, and text without a
 * Windows-1252 form must turn into a replacement character.
 */
#include "runtime/cp1252.h"

#include <gtest/gtest.h>

namespace brisko {
namespace {

TEST(Cp1252Test, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = cp1252ToUtf8(all);
  EXPECT_EQ(utf8ToCp1252(utf8), all);
}

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D pass as the control characters of the same number, which
// is what lets them survive the round trip.
TEST(Cp1252Test, MapsTheWindowsCharacters) {
  struct Case {
    const char* cp1252;
    const char* utf8;
  } cases[] = {
      {"abc", "abc"},
      {"\x80", "\u20AC"},
      {"\x85", "\u2026"},
      {"\x93quoted\x94", "\u201Cquoted\u201D"},
      {"\x96\x97", "\u2013\u2014"},
      {"\x99", "\u2122"},
      {"\x9F", "\u0178"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {"\xA0\xE9\xFF", "\u00A0\u00E9\u00FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
    EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.cp1252;
  }
}

TEST(Cp1252Test, UnmappableAndMalformedTextBecomesTheReplacement) {
  struct Case {
    std::string utf8;
    const char* cp1252;
  } cases[] = {
      {"\u4E2D!", "?!"},           // no such character
      {"\U0001F600", "?"},         // four-byte sequence
      {"\xC3", "?"},               // cut short at the end
      {"\xC3" "A", "?A"},          // cut short before a plain byte
      {"\xE2\x82" "x", "?x"},
      {"\xFF\xFE", "??"},          // never valid
      {"\xC0\xAF", "??"},          // overlong "/"
      {"\xED\xA0\x80", "?"},       // a surrogate
      {"\x80", "?"},               // a stray continuation byte
  };
  // A sequence cut short costs one "?", so E2 82 x gives "?x", while C0 and AF are each invalid
  // alone and give two.
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
  EXPECT_EQ(utf8ToCp1252("\u4E2D", '_'), "_");
}

}  // namespace
}  // namespace brisko
