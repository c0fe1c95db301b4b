// The report screen's periods: listed counts, labels, month ends and the selected block.
#include "receivables/report_periods.h"

#include <gtest/gtest.h>

#include "receivables/tests/kvar_fixture.h"

namespace brisko::receivables {
namespace {

// Checks report dates, period labels, record counts and block selection against fixed inputs. The
// date cases build records that carry nothing but a transaction date, while the count cases encode
// whole records to bytes, because the counting function takes a file's raw contents. The tests
// share no state and can run in any order.
ReceivablesInvRec on(int y, int m, int d) {
  ReceivablesInvRec r;
  r.TransDate = dayNumberOf(y, m, d);
  return r;
}

TEST(ReportPeriods, MonthEndsWithGregorianLeapYears) {
  const struct {
    int y, m, d;
    const char* end;
  } cases[] = {{2006, 4, 3, "April 30, 2006"},      {2008, 2, 1, "February 29, 2008"},
               {2006, 2, 28, "February 28, 2006"},  {2000, 2, 10, "February 29, 2000"},
               {2100, 2, 10, "February 28, 2100"},  {1900, 2, 1, "February 28, 1900"},
               {2006, 12, 31, "December 31, 2006"}};
  for (const auto& c : cases) {
    EXPECT_EQ(MonthEndDate(on(c.y, c.m, c.d), "MMMM DD, YYYY"), c.end) << c.end;
  }
  // Aging by days: the last record's own date without its weekday.
  EXPECT_EQ(periodLabel(on(2006, 3, 2), 30, "MMMM DD, YYYY"), "March 2, 2006");
  // An interval of 0 labels the period by its month end, March 31, where 30 gave the record's own
  // March 2.
  EXPECT_EQ(periodLabel(on(2006, 3, 2), 0, "MMMM DD, YYYY"), "March 31, 2006");
}

TEST(ReportPeriods, TrailingDeletedRecordsAreNotCounted) {
  using fixture::charge;
  const auto count = [](const std::vector<ReceivablesInvRec>& records) {
    // The view built on the next line points into this string, so it has to be a named local that
    // lives until the count returns.
    const std::string bytes = fixture::fileOf(records, ReceivablesInvRec::kLength);
    return listedRecordCount(ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  };
  EXPECT_EQ(count({charge("zzzzzzzzzz", 0), charge("zzzzzzzzzz", 0)}), 0);
  EXPECT_EQ(count({charge("SMITH", 100), charge("zzzzzzzzzz", 0)}), 1);
  // A deleted record in front of a live one keeps its row, so the count is 2 and not 1.
  EXPECT_EQ(count({charge("zzzzzzzzzz", 0), charge("SMITH", 100)}), 2);
  EXPECT_EQ(count({}), 0);
}

TEST(ReportPeriods, TheSelectionStaysOneBlockHoldingTheClickedRow) {
  const struct {
    const char* what;
    std::vector<bool> selected;
    // Zero-based row. With rows 0, 1 and 3 selected and row 1 clicked, rows 0 and 1 stay and row 3
    // is dropped.
    int clicked;
    std::vector<bool> kept;
  } cases[] = {
      {"Current and period 3 clicked", {true, false, false, true}, 3, {false, false, false, true}},
      {"a block and a stray row", {true, true, false, true}, 1, {true, true, false, false}},
      {"clicked row deselected: the first block", {false, true, true, false, true}, 0,
       {false, true, true, false, false}},
      {"one block stays", {false, true, true, true}, 2, {false, true, true, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keepSelectedBlock(c.selected, c.clicked), c.kept) << c.what;
  }
}

}  // namespace
}  // namespace brisko::receivables
