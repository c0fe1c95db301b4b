/*
 * Checks adding, changing, saving and finding records in the list of entered names. The list is a
 * plain vector that saveNameRecord keeps in code order, so a record's position can change after a
 * save. The first test builds a list, edits it and passes it through the names file; the second
 * searches a list of its own.
 */
#include "labels/names_book.h"

#include <gtest/gtest.h>

#include "labels/name_sources.h"
#include "labels/tests/label_fixtures.h"
#include "runtime/text.h"

namespace brisko {
namespace {

NameBoxes boxes(const std::string& name, const std::string& code, const std::string& email = "") {
  return {name, "", "1 Oak St", "Ukiah", "CA", "95482", email, code};
}

std::vector<std::string> codes(const std::vector<LabelNameRec>& names) {
  std::vector<std::string> out;
  for (const LabelNameRec& r : names) out.push_back(rtrimText(r.SortingCode));
  return out;
}

TEST(NamesBook, SavedInCodeOrderWithCodesUsedOnce) {
  std::vector<LabelNameRec> names;
  // A position one past the end adds a record; positions count from 1. The codes go in as C, A, B
  // to show the sorting.
  for (const char* code : {"C", "A", "B"}) {
    EXPECT_EQ(saveNameRecord(names, names.size() + 1, boxes(std::string("Name ") + code, code)), CodeCheck::Ok);
  }
  EXPECT_EQ(codes(names), (std::vector<std::string>{"A", "B", "C"}));
  // The added record's memo and address line are never written: zero bytes.
  EXPECT_EQ(names[0].Memo, std::string(32, '\0'));
  struct Case {
    std::size_t p;
    const char* code;
    CodeCheck result;
  };
  // The cases run in turn on one list. "b" clashes with B whatever its case, and record 1 may keep
  // its own code A but not take C. The last case turns B into Z, which moves it behind C.
  const Case cases[] = {
      {4, "b", CodeCheck::Used},   {4, "  ", CodeCheck::Blank}, {1, "C", CodeCheck::Used},
      {1, "A", CodeCheck::Ok},     {2, "Z", CodeCheck::Ok},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saveNameRecord(names, c.p, boxes("Changed", c.code)), c.result) << c.p << " " << c.code;
  }
  EXPECT_EQ(codes(names), (std::vector<std::string>{"A", "C", "Z"}));

  testing::TempFolder dir;
  // The old file is five records long and the list three, so leftover records would show up in the
  // load below.
  dir.write("KVLBL.DAT", std::string(5 * 256, 'x'));
  ASSERT_FALSE(SaveNamesFile(dir.path(), names));
  const NamesRead back = LoadNamesFile(dir.path());
  EXPECT_EQ(codes(back.names), codes(names));
}

TEST(NamesBook, FindLooksThroughTheWholeRecord) {
  std::vector<LabelNameRec> names;
  saveNameRecord(names, 1, boxes("John SMITH", "A"));
  saveNameRecord(names, 2, boxes("Ann Lee", "B", "ann.smith@example.com"));
  saveNameRecord(names, 3, boxes("Bob Jones", "C"));
  // The results are indexes from 0, unlike the positions given to saveNameRecord. The second hit
  // comes from the email address.
  EXPECT_EQ(findNames(names, "smith"), (std::vector<std::size_t>{0, 1}));
  EXPECT_TRUE(findNames(names, "").empty());
  EXPECT_TRUE(findNames(names, "nobody").empty());
}

}  // namespace
}  // namespace brisko
