#include "runtime/text.h"

#include <gtest/gtest.h>

namespace brisko {
namespace {

TEST(Text, TrimsBlanksOnly) {
  EXPECT_EQ(trimText("  a b  "), "a b");
  EXPECT_EQ(trimText("   "), "");
  EXPECT_EQ(trimText("\tx "), "\tx");
  EXPECT_EQ(ltrimText("  a b  "), "a b  ");
  EXPECT_EQ(ltrimText(""), "");
}

TEST(Text, UpperCaseFollowsTheCodePage) {
  // e acute, o umlaut, s caron, oe, z caron and y umlaut have capitals; the division sign
  // and the sharp s do not.
  EXPECT_EQ(upperText("abc xyz 09"), "ABC XYZ 09");
  EXPECT_EQ(upperText("\xE9\xF6\x9A\x9C\x9E\xFF"), "\xC9\xD6\x8A\x8C\x8E\x9F");
  EXPECT_EQ(upperText("\xF7\xDF\xB5"), "\xF7\xDF\xB5");
}

}  // namespace
}  // namespace brisko
