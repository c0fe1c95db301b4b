/*
 * Checks the list search functions on plain values, without a form. The search and key tests run
 * tables in which a row holds the arguments and the expected result, so a new case is one more
 * row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/lists/list_search.h"

namespace brisko::lists {
namespace {

TEST(ListSearch, FindsIgnoringCaseFromTheFirstItem) {
  const std::vector<std::string> items{"103\tCash", "110\tReceivables", "RENT", "\xC9quipement",
                                       "rent deposit"};
  struct Case {
    const char* text;
    int first;
    int exact;
  };
  // "rent" stops at RENT in row 2, before "rent deposit"; \xE9q finds \xC9quipement, whose
  // accented letter differs only in case; the empty text begins row 0 but equals no item.
  const Case cases[] = {
      {"1", 0, -1},      {"11", 1, -1},      {"13", -1, -1},  {"rent", 2, 2},
      {"RENT D", 4, -1}, {"\xE9q", 3, -1},   {"", 0, -1},     {"103\tcash", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findFirst(items, c.text), c.first) << c.text;
    EXPECT_EQ(findExact(items, c.text), c.exact) << c.text;
  }
  EXPECT_EQ(findFirst({}, "1"), -1);
}

TEST(ListSearch, DirectionKeysFromTheSelectedItem) {
  struct Case {
    int key;
    int selected;
    int count;
    std::optional<int> next;
  };
  // Key 34 from row 1 gives 7 in a list of 20 but 3 in one of 4. A count of 0 leaves no target.
  const Case cases[] = {
      {34, 1, 4, 3},   {34, 1, 20, 7},  {33, 4, 20, 0},   {33, 10, 20, 4},
      {35, 2, 20, 19}, {36, 9, 20, 0},  {38, 0, 4, std::nullopt},
      {38, 3, 4, 2},   {40, 3, 4, std::nullopt}, {40, -1, 4, 0},
      {35, -1, 0, std::nullopt}, {37, 1, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dirKeyIndex(c.key, c.selected, c.count), c.next)
        << "key " << c.key << " from " << c.selected << " of " << c.count;
  }
}

TEST(ListSearch, ItemHeadIsTheCodeWithoutBlanks) {
  EXPECT_EQ(itemHead("1030 Cash in bank", 4), "1030");
  EXPECT_EQ(itemHead("103  Cash in bank", 4), "103");
  EXPECT_EQ(itemHead("AB", 16), "AB");
}

}  // namespace
}  // namespace brisko::lists
