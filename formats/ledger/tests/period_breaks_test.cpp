/*
 * Checks the arithmetic on the ledger's period table: adding and removing records, opening a
 * period, finding the period of a record, strict validation and the loader's mending scan. Tables
 * are written as short lists of breaks and compared as a whole, so a change in a slot that should
 * stay alone fails too. Many cases turn on the difference between an empty period, which repeats
 * the break before it, and an unused one, which holds 0. Validation only reports a fault, while
 * the scan also changes the table and the current period.
 */
#include "formats/ledger/period_breaks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "formats/ledger/ledger_cfg.h"

namespace brisko {
namespace {

// Fills the slots from 1 on; slot 0 and those after the list stay 0, so {10, 20} and {10, 20, 0}
// give equal tables. A list may have at most 16 values, since the array ends at slot 16.
PeriodBreaks breaksOf(std::initializer_list<int> periods) {
  PeriodBreaks b;
  int p = 1;
  for (int v : periods) b[p++] = static_cast<std::int16_t>(v);
  return b;
}

TEST(PeriodBreaks, InsertIntoAMiddlePeriodMovesLaterBreaks) {
  LedgerCfgRec cfg = LedgerCfgRec::defaults();
  cfg.PeriodBreaks = breaksOf({10, 20, 35, 0});
  // One record more in period 2 moves its break from 20 to 21 and that of period 3 from 35 to 36.
  // Slot 4 is 0, so it is unused and must stay 0; a 1 there would lie below the break before it.
  ASSERT_TRUE(insertRecords(cfg.PeriodBreaks, 2, 1));
  EXPECT_EQ(cfg.PeriodBreaks, breaksOf({10, 21, 36, 0}));

  const std::vector<std::uint8_t> rec = cfg.encode();
  // The breaks start at byte 450 with two bytes each, so slot 2 is at 454 (0x15 = 21) and slot 3
  // at 456 (0x24 = 36).
  EXPECT_EQ(
      std::vector<std::uint8_t>(rec.begin() + 450, rec.begin() + 460),
      (std::vector<std::uint8_t>{0x00, 0x00, 0x0A, 0x00, 0x15, 0x00, 0x24, 0x00, 0x00, 0x00}));
}

TEST(PeriodBreaks, DeletingFromAPeriodFollowedByAnEmptyOne) {
  PeriodBreaks b = breaksOf({40, 40});
  ASSERT_EQ(periodOfRecord(b, 12), 1);
  // Both slots must drop. If only slot 1 did, the table would read 39, 40 and the empty period 2
  // would suddenly own record 40.
  ASSERT_TRUE(removeRecord(b, periodOfRecord(b, 12)));
  EXPECT_EQ(b, breaksOf({39, 39}));
  EXPECT_EQ(periodRange(b, 2).count(), 0);
}

TEST(PeriodBreaks, TableChanges) {
  enum Op { Insert, Remove, Open };
  struct Case {
    const char* what;
    PeriodBreaks before;
    Op op;
    int period;
    // Records to add for Insert and Open; Remove takes away one record and doesn't read it.
    int count;
    bool accepted;
    PeriodBreaks after;
  };
  // Holds 32760 records, exactly the limit, so even one more must be refused.
  const PeriodBreaks full = breaksOf({32000, 32760});
  // Some results are easy to get wrong. In an empty year an insert into period 2 must raise slot 2
  // although it is 0, giving 0, 1. Opening an empty period after {10} gives {10, 10}: the repeated
  // break alone makes period 2 a used one. Removing the only record leaves a table equal to that
  // of an empty year. Period 16 can't be opened, because slot 16 has to stay 0.
  const Case cases[] = {
      {"insert at the end of the last period", breaksOf({10, 20}), Insert, 2, 3, true,
       breaksOf({10, 23})},
      {"insert into an empty first period", breaksOf({0, 5}), Insert, 1, 2, true, breaksOf({2, 7})},
      {"insert into an empty year", breaksOf({}), Insert, 1, 4, true, breaksOf({4})},
      {"insert into period 2 of an empty year", breaksOf({}), Insert, 2, 1, true, breaksOf({0, 1})},
      {"insert after the last used period", breaksOf({10, 20}), Insert, 3, 1, false,
       breaksOf({10, 20})},
      {"insert past the capacity", full, Insert, 1, 1, false, full},
      {"insert into period 0", breaksOf({10}), Insert, 0, 1, false, breaksOf({10})},
      {"remove from period 1 before an empty period 2", breaksOf({40, 40}), Remove, 1, 1, true,
       breaksOf({39, 39})},
      {"remove the only record", breaksOf({1}), Remove, 1, 1, true, breaksOf({0})},
      {"remove from an empty period", breaksOf({10, 10, 15}), Remove, 2, 1, false,
       breaksOf({10, 10, 15})},
      {"remove from an unused period", breaksOf({10}), Remove, 2, 1, false, breaksOf({10})},
      {"open the next period", breaksOf({10, 20}), Open, 2, 5, true, breaksOf({10, 20, 25})},
      {"open an empty next period", breaksOf({10}), Open, 1, 0, true, breaksOf({10, 10})},
      {"open after an earlier period", breaksOf({10, 20}), Open, 1, 5, false, breaksOf({10, 20})},
      {"open period 16", breaksOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), Open, 15, 1,
       false, breaksOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The operations change their table in place, so each case works on a copy.
    PeriodBreaks b = c.before;
    bool ok = false;
    switch (c.op) {
      case Insert:
        ok = insertRecords(b, c.period, c.count);
        break;
      case Remove:
        ok = removeRecord(b, c.period);
        break;
      case Open:
        ok = openNextPeriod(b, c.period, c.count);
        break;
    }
    EXPECT_EQ(ok, c.accepted);
    // Refused cases list the same table before and after, so this also proves that a refusal
    // changes nothing.
    EXPECT_EQ(b, c.after);
  }
}

TEST(PeriodBreaks, RecordsAndPeriods) {
  // Period 3 repeats the break 25 and is therefore empty, though it counts as used.
  const PeriodBreaks b = breaksOf({10, 25, 25, 30});
  EXPECT_EQ(lastUsedPeriod(b), 4);
  EXPECT_EQ(trnCount(b), 30);
  EXPECT_EQ(lastUsedPeriod(breaksOf({})), 0);

  // Each period is tried at its first and last record. Record 26 belongs to period 4, since period
  // 3 holds none, and 0 and 31 lie just outside the live records 1 to 30.
  const std::pair<int, int> owners[] = {{0, 0},  {1, 1},  {10, 1}, {11, 2},
                                        {25, 2}, {26, 4}, {30, 4}, {31, 0}};
  for (auto [record, period] : owners) EXPECT_EQ(periodOfRecord(b, record), period) << record;

  EXPECT_EQ(periodRange(b, 1), (LedgerRecordRange{1, 10}));
  EXPECT_EQ(periodRange(b, 2), (LedgerRecordRange{11, 25}));
  EXPECT_EQ(periodRange(b, 3).count(), 0);
  EXPECT_EQ(periodRange(b, 3).first, 26);  // where its first entry would go
  // An unused period gives a range whose last is one below its first: it starts after live record
  // 30 and counts 0.
  EXPECT_EQ(periodRange(b, 5), (LedgerRecordRange{31, 30}));
  EXPECT_EQ(periodRange(breaksOf({}), 2), (LedgerRecordRange{1, 0}));
}

TEST(PeriodBreaks, Validation) {
  using F = PeriodTableFault;
  // breaksOf starts at slot 1, so a bad slot 0 or 16 has to be set by hand.
  PeriodBreaks slot0 = breaksOf({10});
  slot0[0] = 1;
  PeriodBreaks slot16 = breaksOf({10});
  slot16[16] = 10;
  struct Case {
    const char* what;
    PeriodBreaks b;
    int current;
    std::int64_t records;
    F fault;
  };
  // The inputs are picked so that the expected fault is the one reported. With 40000 records in
  // the file the break 32767 isn't past its end, only above the limit of 32760. In {10, 0, -1} the
  // fall from 10 to 0 is the normal end of the used periods, and the -1 after it is the fault.
  const Case cases[] = {
      {"sound table", breaksOf({10, 20, 35}), 3, 40, F::None},
      {"empty periods inside", breaksOf({0, 10, 10, 12}), 4, 12, F::None},
      {"empty year, later current period", breaksOf({}), 2, 0, F::None},
      {"slot 0 set", slot0, 1, 20, F::FirstSlotNotZero},
      {"descending", breaksOf({10, 5, 20}), 3, 20, F::NotCumulative},
      {"negative after the last", breaksOf({10, 0, -1}), 1, 20, F::NotCumulative},
      {"past the file", breaksOf({10, 30}), 2, 20, F::PastEndOfFile},
      {"slot 16 set", slot16, 1, 20, F::LastSlotNotZero},
      {"beyond capacity", breaksOf({32767}), 1, 40000, F::TooManyRecords},
      {"current 0", breaksOf({10}), 0, 10, F::BadCurrentPeriod},
      {"current 16", breaksOf({10}), 16, 10, F::BadCurrentPeriod},
      {"current after the last used", breaksOf({10, 20}), 3, 20, F::CurrentAfterLastUsed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(validatePeriodTable(c.b, c.current, c.records), c.fault);
  }
}

TEST(PeriodBreaks, LoaderScan) {
  struct Case {
    const char* what;
    PeriodBreaks b;
    int current;
    std::int64_t records;
    // True for a full load, false for a reload, which leaves a valid current period where it is.
    bool full;
    PeriodBreaks breaksAfter;
    int currentAfter;
    int trnCount;
    bool damaged;
  };
  // In the first case the current period moves from 2 to 3, because period 3 is used even though
  // it is empty. Mending works slot by slot: {20, 10} becomes {20, 20}, so 20 records are live and
  // period 2 is empty. A current period of 4 after L = 2 is within 1 to 15, so it is kept, but the
  // table still counts as damaged. The break 32767 is cut to 32760 although the file has 40000
  // records.
  const Case cases[] = {
      {"full load moves to the last used period", breaksOf({10, 25, 25}), 2, 30, true,
       breaksOf({10, 25, 25}), 3, 25, false},
      {"reload keeps the current period", breaksOf({10, 25, 25}), 2, 30, false,
       breaksOf({10, 25, 25}), 2, 25, false},
      {"breaks past the file are cut", breaksOf({10, 30}), 2, 20, true, breaksOf({10, 20}), 2, 20,
       true},
      {"a cut before the current period too", breaksOf({30, 30}), 2, 20, true, breaksOf({20, 20}),
       2, 20, true},
      {"empty year", breaksOf({}), 1, 0, true, breaksOf({}), 1, 0, false},
      // A bad current period is reported, mended to one the table's 17 slots hold, and keeps
      // every record live.
      {"current period 16", breaksOf({10, 25}), 16, 30, true, breaksOf({10, 25}), 2, 25, true},
      {"current period 100 on a reload", breaksOf({10, 25}), 100, 30, false, breaksOf({10, 25}), 2, 25,
       true},
      {"current period 32767", breaksOf({10, 25}), 32767, 30, true, breaksOf({10, 25}), 2, 25, true},
      {"current period -1", breaksOf({10, 25}), -1, 30, false, breaksOf({10, 25}), 2, 25, true},
      {"current period 0", breaksOf({10, 25}), 0, 30, true, breaksOf({10, 25}), 2, 25, true},
      {"current period 0 on a reload", breaksOf({10, 25}), 0, 30, false, breaksOf({10, 25}), 2, 25,
       true},
      {"current period 0 in an empty year", breaksOf({}), 0, 0, false, breaksOf({}), 1, 0, true},
      {"current after the last used", breaksOf({10, 25}), 4, 30, true, breaksOf({10, 25}), 4, 25,
       true},
      // Breaks that would read outside the file become a table that reads inside it.
      {"not cumulative", breaksOf({20, 10}), 2, 30, true, breaksOf({20, 20}), 2, 20, true},
      {"a dip in the middle", breaksOf({10, 0, 25}), 3, 30, false, breaksOf({10, 10, 25}), 3, 25, true},
      {"negative break", breaksOf({-32768, 10}), 2, 30, false, breaksOf({0, 10}), 2, 10, true},
      {"every break negative", breaksOf({-1, -5}), 1, 30, false, breaksOf({}), 1, 0, true},
      {"slot 0 negative", [] {
         // Built in a lambda called on the spot, because breaksOf can't fill slot 0.
         PeriodBreaks b = breaksOf({10, 25});
         b[0] = -32768;
         return b;
       }(), 2, 30, false, breaksOf({10, 25}), 2, 25, true},
      {"slot 16 set", [] {
         PeriodBreaks b = breaksOf({10, 25});
         b[16] = 32767;
         return b;
       }(), 2, 30, false, breaksOf({10, 25}), 2, 25, true},
      {"more than the design's records", breaksOf({32767}), 1, 40000, false, breaksOf({32760}), 1, 32760,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PeriodBreaks b = c.b;
    // The scan changes the current period through a std::int16_t reference, so the int of the case
    // needs a variable of that type. The values used, -1 to 32767, all fit.
    std::int16_t current = static_cast<std::int16_t>(c.current);
    const PeriodScan scan = scanPeriodTable(b, current, c.records, c.full);
    EXPECT_EQ(b, c.breaksAfter);
    EXPECT_EQ(current, c.currentAfter);
    EXPECT_EQ(scan.trnCount, c.trnCount);
    EXPECT_EQ(scan.damaged, c.damaged);
    // Whatever came in, the current period must end as a valid index into the table.
    EXPECT_TRUE(current >= 1 && current <= kLedgerMaxPeriods);
  }
}

}  // namespace
}  // namespace brisko
