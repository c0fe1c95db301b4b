/*
 * Checks the arithmetic and the text of labels without a printer. Margins in inches become column
 * and row positions in twips, an answer becomes a starting place on the sheet, and the arrow steps
 * become labels per name. The last test builds the five text lines of a label from each kind of
 * source. The functions take plain values, so the cases stand in tables and need no order of
 * calls.
 */
#include "labels/label_layout.h"

#include <gtest/gtest.h>

#include "labels/tests/label_fixtures.h"

namespace brisko {
namespace {

// Works on its own copy, so the caller's record stays as entered.
LabelNameRec held(LabelNameRec r) {
  fillEnteredPlaceholders(r);
  return r;
}

// Rows and columns count from 1. A left margin of 0.25 inch is 360 twips: 432 + 360 = 792, and the
// columns follow 4032 apart. The top margin of 0.5 gives 870 + 720 = 1590, and row 10 lies 9 x
// 1440 below. On both sheet types the text is 482 narrower than the column spacing.
TEST(LabelLayout, ColumnsAndRowsFromTheMargins) {
  const LabelPositions three = CalcLabelPositions(0.25, 0.5, LabelType::ThreeAcross);
  EXPECT_EQ(three.columnX[1], 792);
  EXPECT_EQ(three.columnX[2], 4824);
  EXPECT_EQ(three.columnX[3], 8856);
  EXPECT_EQ(three.rowY[1], 1590);
  EXPECT_EQ(three.rowY[10], 14550);
  EXPECT_EQ(labelTextWidth(three), 3550);
  const LabelPositions two = CalcLabelPositions(0.5, 0, LabelType::TwoAcross);
  EXPECT_EQ(two.columnX[1], 1152);
  EXPECT_EQ(two.columnX[2], 7272);
  EXPECT_EQ(two.rowY[1], 870);
  EXPECT_EQ(two.rowY[10], 13830);
  EXPECT_EQ(labelTextWidth(two), 5638);
  EXPECT_EQ(labelTextWidth(singleColumnPositions()), 4558);
}

// Labels are numbered along the rows: with three across, 30 is row 10, column 3. A number past the
// sheet, 31 or 21, starts at the first label, and zero or less gives no position.
TEST(LabelLayout, StartPositions) {
  struct Case {
    int answer;
    LabelType type;
    std::optional<SheetPosition> start;
  };
  const Case cases[] = {
      {4, LabelType::ThreeAcross, SheetPosition{2, 1}},
      {3, LabelType::ThreeAcross, SheetPosition{1, 3}},
      {30, LabelType::ThreeAcross, SheetPosition{10, 3}},
      {31, LabelType::ThreeAcross, SheetPosition{1, 1}},
      {0, LabelType::ThreeAcross, std::nullopt},
      {-2, LabelType::TwoAcross, std::nullopt},
      {4, LabelType::TwoAcross, SheetPosition{2, 2}},
      {21, LabelType::TwoAcross, SheetPosition{1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto got = startPosition(c.answer, c.type);
    // Settles whether there is a position before either side is dereferenced.
    ASSERT_EQ(got.has_value(), c.start.has_value());
    if (got) {
      EXPECT_EQ(got->row, c.start->row);
      EXPECT_EQ(got->column, c.start->column);
    }
  }
  EXPECT_FALSE(startRow(0));
  EXPECT_EQ(startRow(11)->row, 1);
  EXPECT_EQ(startRow(7)->row, 7);
}

// Sheets step through 1, 2, 5 and 10, and a value in between goes to the next stop: 3 goes up to 5
// and down to 2. A single column moves by one, up to 11. At the ends the value stays put.
TEST(LabelLayout, PerNameArrowSteps) {
  struct Case {
    LabelType type;
    bool up;
    std::vector<int> from, to;
  };
  const Case cases[] = {
      {LabelType::ThreeAcross, true, {1, 2, 3, 5, 7, 10}, {2, 5, 5, 10, 10, 10}},
      {LabelType::TwoAcross, false, {10, 7, 5, 3, 2, 1}, {5, 5, 2, 2, 1, 1}},
      {LabelType::SingleColumn, true, {1, 10, 11}, {2, 11, 11}},
      {LabelType::SingleColumn, false, {1, 2, 11}, {1, 1, 10}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.from.size(); ++i) {
      EXPECT_EQ(perNameStep(c.from[i], c.up, c.type), c.to[i]) << c.from[i] << (c.up ? " up" : " down");
    }
  }
  // On sheets the position counts rows, so 2 rows of three make 6 labels; in a single column it
  // counts labels. Unchecked, the position of 5 is ignored.
  EXPECT_EQ(labelsPerName(true, 2, LabelType::ThreeAcross), 6);
  EXPECT_EQ(labelsPerName(true, 4, LabelType::SingleColumn), 4);
  EXPECT_EQ(labelsPerName(false, 5, LabelType::TwoAcross), 1);
}

TEST(LabelLayout, LinesOfEachSource) {
  LabelNameRec customer = testing::enteredName("Acme", "", "", "", "ACME01");
  customer.Memo = fixedText("phone 555", 32);
  customer.AddressLine = fixedText("Springfield, IL 62704", 32);
  // With no city or ZIP the last line must be just "CA", without a stray comma, even though the
  // comma option is set.
  const LabelNameRec caOnly = held(testing::enteredName("Ann", "", "CA", "", "A"));
  struct Case {
    const char* what;
    const LabelNameRec* name;
    SourceKind source;
    LabelLineOptions opt;
    LabelLines lines;
  };
  LabelLineOptions code;
  code.customerCode = true;
  LabelLineOptions memoUpper;
  memoUpper.customerMemo = true;
  memoUpper.upperCase = true;
  LabelLineOptions comma;
  comma.commaAfterCity = true;
  LabelLineOptions vendorMemo;
  vendorMemo.vendorAcctMemo = true;
  LabelLineOptions employeeMemo;
  employeeMemo.employeeMemo = true;
  const LabelNameRec full = held(testing::enteredName("Bob", "Ukiah", "CA", "95482", "B"));
  // The first line is kept for code or memo and stays as an empty string when there is none, as
  // does an empty second name, so the result has five lines throughout. Entered names build the
  // last line from city, state and ZIP; the other sources take AddressLine.
  const Case cases[] = {
      {"customer code", &customer, SourceKind::Customers, code, {"ACME01", "Acme", "", "9 Elm Rd", "Springfield, IL 62704"}},
      {"customer memo upper", &customer, SourceKind::Customers, memoUpper, {"PHONE 555", "ACME", "", "9 ELM RD", "SPRINGFIELD, IL 62704"}},
      {"vendor memo", &customer, SourceKind::Vendors, vendorMemo, {"phone 555", "Acme", "", "9 Elm Rd", "Springfield, IL 62704"}},
      {"employee memo", &customer, SourceKind::Employees, employeeMemo, {"phone 555", "Acme", "", "9 Elm Rd", "Springfield, IL 62704"}},
      {"entered: state only", &caOnly, SourceKind::EnteredNames, comma, {"", "Ann", "", "9 Elm Rd", "CA"}},
      {"entered: comma", &full, SourceKind::EnteredNames, comma, {"", "Bob", "", "9 Elm Rd", "Ukiah, CA 95482"}},
      {"entered: plain", &full, SourceKind::EnteredNames, {}, {"", "Bob", "", "9 Elm Rd", "Ukiah CA 95482"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BuildLabelLines(*c.name, c.source, c.opt), c.lines);
  }
}

}  // namespace
}  // namespace brisko
