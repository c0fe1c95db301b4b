// The selection list's type-ahead on a clock the test moves: keys within three seconds build
// one prefix, a pause starts a new one.
#include "labels/type_ahead.h"

#include <gtest/gtest.h>

namespace brisko {
namespace {

TEST(TypeAhead, KeysWithinThreeSecondsBuildOnePrefix) {
  const std::vector<std::string> items = {"ADAMS", "SMALL", "SMITH", "STONE", "ZED 12", "95482"};
  struct Key {
    char c;
    std::int64_t at;  // seconds
    const char* prefix;
    int item;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
  } cases[] = {
      {"S then M at once", {{'S', 100, "S", 1}, {'M', 101, "SM", 1}, {'I', 104, "SMI", 2}}},
      {"a pause of more than three seconds starts again", {{'S', 100, "S", 1}, {'T', 104, "T", -1}}},
      {"exactly three seconds still counts", {{'S', 100, "S", 1}, {'T', 103, "ST", 3}}},
      {"digits", {{'9', 5, "9", 5}, {'5', 5, "95", 5}}},
  };
  for (const Case& c : cases) {
    std::int64_t now = 0;
    // The clock reads `now` by reference, so moving the variable moves the time the type-ahead
    // sees.
    SelectionTypeAhead typeAhead([&now] { return now; });
    for (const Key& k : c.keys) {
      now = k.at;
      EXPECT_EQ(typeAhead.type(k.c), k.prefix) << c.name;
      EXPECT_EQ(firstItemBeginningWith(items, typeAhead.text()), k.item) << c.name << " " << k.prefix;
      // The time of a key is stored here and not in type(), so without this call a pause would
      // never be noticed.
      typeAhead.accepted();
    }
  }
}

TEST(TypeAhead, OnlyDigitsAndLettersAreTyped) {
  struct Case {
    int key;
    // Letters come out as capitals. The 0 for a blank, Enter or a hyphen leaves the key to the
    // list.
    char c;
  } cases[] = {{'A', 'A'}, {'z', 'Z'}, {'7', '7'}, {' ', 0}, {0x01000004 /* Enter */, 0}, {'-', 0}};
  for (const Case& c : cases) EXPECT_EQ(typeAheadChar(c.key), c.c) << c.key;
  EXPECT_EQ(firstItemBeginningWith({"Smith\tS1"}, "sm"), 0);
}

}  // namespace
}  // namespace brisko
