/*
 * Checks how a choice in the selection list becomes marks on the names, and how the marks are
 * counted for the captions. Four names with repeated and placeholder values serve most of the
 * tests. They are turned into lists of distinct cities, states and ZIP codes, and ApplySelection
 * sets Excluded to 0 or -1 from the chosen indexes and the source's filters. The count and the
 * sort orders for a run are checked on the same kind of records.
 */
#include "labels/selection.h"

#include <gtest/gtest.h>

#include "labels/name_order.h"
#include "labels/tests/label_fixtures.h"

namespace brisko {
namespace {

using testing::enteredName;

// Ann and Cy share city, state and ZIP code, Bob's address has four characters, Cy has none, and
// Di holds placeholders. The expected marks and counts below depend on these details.
std::vector<LabelNameRec> fourNames() {
  return {enteredName("Ann", "UKIAH", "CA", "95482", "A", "ann@example.com"),
          enteredName("Bob", "RENO", "NV", "89501", "B", "b@xy"),
          enteredName("Cy", "UKIAH", "CA", "95482", "C"),
          enteredName("Di", "?", "?", "00000", "D", "di@example.com")};
}

std::vector<int> excludedMarks(const std::vector<LabelNameRec>& names) {
  std::vector<int> marks;
  for (const LabelNameRec& r : names) marks.push_back(r.Excluded);
  return marks;
}

TEST(Selection, ListsHoldDistinctSortedValues) {
  const NameLists lists = buildNameLists(fourNames());
  // Values keep their padded field width. "?" sorts before the letters and 00000 before the other
  // ZIP codes, so placeholders come first, and UKIAH is listed once for its two names.
  EXPECT_EQ(lists.cities, (std::vector<std::string>{fixedText("?", 16), fixedText("RENO", 16), fixedText("UKIAH", 16)}));
  EXPECT_EQ(lists.zips, (std::vector<std::string>{"00000     ", "89501     ", "95482     "}));
  EXPECT_EQ(selectionItems(SelectionMode::Names, fourNames(), lists)[1], fixedText("Bob", 32) + "\t" + fixedText("B", 10));
  EXPECT_EQ(selectionCaption("User Entered Names", SelectionMode::Names), "User: Names");
  EXPECT_EQ(selectionCaption("KVAR - Customers", SelectionMode::Zips), "KVAR: Zip Codes");
}

TEST(Selection, ModesMarkTheExcludedNames) {
  struct Case {
    const char* what;
    SelectionMode mode;
    std::vector<int> selected;
    std::vector<int> marks;
  };
  // The indexes point into the sorted lists. City 0 is "?", which keeps Di alone; ZIP codes 1 and
  // 2 are 89501 and 95482, which leave out Di; state 2 is NV, after "?" and CA, which keeps Bob.
  const Case cases[] = {
      {"all", SelectionMode::All, {0}, {0, 0, 0, 0}},
      {"third name deselected", SelectionMode::Names, {0, 1, 3}, {0, 0, -1, 0}},
      {"first city only", SelectionMode::Cities, {0}, {-1, -1, -1, 0}},
      {"two zip codes", SelectionMode::Zips, {1, 2}, {0, 0, 0, -1}},
      {"one state", SelectionMode::States, {2}, {-1, 0, -1, -1}},
      {"nothing selected", SelectionMode::States, {}, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LabelNameRec> names = fourNames();
    const NameLists lists = buildNameLists(names);
    ApplySelection(names, c.mode, selectionItems(c.mode, names, lists), c.selected, "User Entered Names", {});
    EXPECT_EQ(excludedMarks(names), c.marks);
  }
}

TEST(Selection, SourceFiltersOnlyExclude) {
  std::vector<LabelNameRec> names = fourNames();
  // Status means something else for each source: for customers -1 is a zero balance and -2 a
  // credit, while for employees 0 is a former one. One set of values therefore serves all cases.
  const std::int16_t status[] = {1, -1, -2, 0};
  for (std::size_t i = 0; i < names.size(); ++i) names[i].Status = status[i];
  struct Case {
    const char* source;
    SelectionFilters filters;
    std::vector<int> marks;
  };
  // The first flag lets zero balances in, the second credits and the third former employees.
  // Vendors are not filtered by Status at all.
  const Case cases[] = {
      {"KVAR - Customers", {}, {0, -1, -1, 0}},
      {"KVAR - Customers", {true, false, false}, {0, 0, -1, 0}},
      {"KVAR - Customers", {false, true, false}, {0, -1, 0, 0}},
      {"KVPR - Employees", {}, {0, 0, 0, -1}},
      {"KVPR - Employees", {false, false, true}, {0, 0, 0, 0}},
      {"KVAP - Vendors", {}, {0, 0, 0, 0}},
  };
  // The same names are used for every case, so ApplySelection has to set the marks anew; the -1 on
  // the second name after the first case must be gone after the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ApplySelection(names, SelectionMode::All, {"Print All"}, {0}, c.source, c.filters);
    EXPECT_EQ(excludedMarks(names), c.marks);
  }
  // A filter never brings back a name the selection left out.
  ApplySelection(names, SelectionMode::Names, {}, {1}, "KVAR - Customers", {true, true, false});
  EXPECT_EQ(excludedMarks(names), (std::vector<int>{-1, 0, -1, -1}));
}

TEST(Selection, CountAndPerNameCaptions) {
  std::vector<LabelNameRec> ten(10, fourNames()[0]);
  std::vector<LabelNameRec> four = fourNames();
  four[0].Excluded = -1;
  struct Case {
    const std::vector<LabelNameRec>* names;
    RunCountInput in;
    const char* count;
    const char* perName;
  };
  // With repeats on, the count is names times rows times labels across: 10 * 2 * 3 = 60. With
  // repeats off, the 5 rows do not multiply and 10 remain. Messages ignore rows and label type.
  // The caption for one name shows the row setting in every case.
  const Case cases[] = {
      {&ten, {false, true, 2, LabelType::ThreeAcross}, "60 Labels", "2 Rows Per Name"},
      {&ten, {false, true, 1, LabelType::TwoAcross}, "20 Labels", "1 Row Per Name"},
      {&ten, {false, false, 5, LabelType::ThreeAcross}, "10 Labels", "5 Rows Per Name"},
      {&ten, {false, true, 3, LabelType::SingleColumn}, "30 Labels", "3 Labels Per Name"},
      {&ten, {true, true, 2, LabelType::ThreeAcross}, "10 Messages", "2 Rows Per Name"},
      {&four, {false, false, 1, LabelType::SingleColumn}, "3 Labels", "1 Label Per Name"},
      // "b@xy" has four characters: no message; the excluded Ann none either.
      {&four, {true, false, 1, LabelType::ThreeAcross}, "1 Message", "1 Row Per Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const RunCount out = UpdateCountCaption(*c.names, c.in);
    EXPECT_EQ(out.countText, c.count);
    EXPECT_EQ(out.perNameCaption, c.perName);
  }
}

// A run sorted by ZIP code gives the names back in code order afterwards.
TEST(Selection, ZipOrderForARunThenCodeOrderAgain) {
  std::vector<LabelNameRec> names = fourNames();
  sortNamesByZip(names);
  std::string order;
  for (const LabelNameRec& r : names) order += r.SortingCode[0];
  // 00000 (D) comes first, then 89501 (B), then 95482 twice, where A stays ahead of C.
  EXPECT_EQ(order, "DBAC");
  sortNamesByCode(names);
  order.clear();
  for (const LabelNameRec& r : names) order += r.SortingCode[0];
  EXPECT_EQ(order, "ABCD");
}

}  // namespace
}  // namespace brisko
