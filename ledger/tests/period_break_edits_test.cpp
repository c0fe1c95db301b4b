/*
 * Checks the edits that reshape the ledger's period table: splitting a period, combining
 * neighbours, merging the year into one period, and rebuilding the breaks from record dates and
 * amounts. A break is the number of the last record of its period, so with breaks 10, 20 the
 * second period is 11..20. The edits change the table passed in, and a refused split or combine
 * must leave it as it was. Sums and rebuilds read their records from a source held in memory.
 */
#include "ledger/period_break_edits.h"

#include <gtest/gtest.h>

#include "ledger/tests/period_test_records.h"

namespace brisko::ledger {
namespace {

using test::entry;
using test::periods;


// A table with all fifteen slots taken and one record in each period, so there is no room for
// another break.
LedgerPeriods fifteenPeriods() {
  return periods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15);
}

TEST(StartNewPeriodHere, SplitsThePeriodAtThePosition) {
  // Splitting at 15 in 11..20 inserts the break 14, the record before the position. After a split
  // the current period is the last one, even when an earlier period was split: 10, 20 at position
  // 5 goes from period 1 to 3. In the full table position 15 also begins its period, yet the
  // answer is TooManyPeriods, so the limit is tested first.
  struct Case {
    LedgerPeriods from;
    std::int32_t position;
    NewPeriodHere result;
    LedgerPeriods to;
  } cases[] = {
      {periods({10, 20}, 2), 15, NewPeriodHere::Done, periods({10, 14, 20}, 3)},
      {periods({10, 20}, 1), 5, NewPeriodHere::Done, periods({4, 10, 20}, 3)},
      {periods({20}, 1), 20, NewPeriodHere::Done, periods({19, 20}, 2)},
      {periods({10, 20}, 2), 11, NewPeriodHere::AlreadyStart, periods({10, 20}, 2)},
      {periods({10, 20}, 2), 1, NewPeriodHere::AlreadyStart, periods({10, 20}, 2)},
      {fifteenPeriods(), 15, NewPeriodHere::TooManyPeriods, fifteenPeriods()},
      {periods({}, 1), 1, NewPeriodHere::NoRecords, periods({}, 1)},
  };
  for (Case& c : cases) {
    EXPECT_EQ(StartNewPeriodHere(c.from, c.position), c.result) << c.position;
    EXPECT_EQ(c.from, c.to) << c.position;
  }
}

TEST(CombinePeriods, RemovesTheBreakAfterOrBeforeThePeriod) {
  // Combining with the next period removes the break of period p itself; combining with the prior
  // one removes the break before it. For p = 2 in 10, 20, 30 that leaves 10, 30 or 20, 30. An
  // empty last period, as in 10, 20, 20, can be merged away too, and the current period never
  // points past the shortened table.
  struct Case {
    bool withNext;
    LedgerPeriods from;
    int p;
    Combine result;
    LedgerPeriods to;
  } cases[] = {
      {true, periods({10, 20, 30}, 3), 2, Combine::Done, periods({10, 30}, 2)},
      {true, periods({10, 20, 30}, 1), 1, Combine::Done, periods({20, 30}, 1)},
      {true, periods({10, 20, 30}, 3), 3, Combine::LastPeriod, periods({10, 20, 30}, 3)},
      {false, periods({10, 20, 30}, 3), 2, Combine::Done, periods({20, 30}, 2)},
      {false, periods({10, 20, 30}, 1), 1, Combine::FirstPeriod, periods({10, 20, 30}, 1)},
      {false, periods({10, 20, 20}, 3), 3, Combine::Done, periods({10, 20}, 2)},
      {true, periods({}, 1), 1, Combine::NoRecords, periods({}, 1)},
  };
  for (Case& c : cases) {
    const Combine got = c.withNext ? CombineWithNext(c.from, c.p) : CombineWithPrior(c.from, c.p);
    EXPECT_EQ(got, c.result) << c.withNext << " " << c.p;
    EXPECT_EQ(c.from, c.to) << c.withNext << " " << c.p;
  }
}

TEST(CombineOnePer, LeavesOnePeriodOfTheWholeYear) {
  LedgerPeriods s = periods({10, 20, 30}, 2);
  // The last break is kept as the only one, and the current period returns to 1.
  CombineOnePer(s);
  EXPECT_EQ(s, periods({30}, 1));
}

TEST(NewPeriodSum, AddsFromThePositionToTheEndOfItsPeriod) {
  MemoryTrnSource source({entry("a", "", {2007, 1, 1}, "1", 100), entry("b", "", {2007, 1, 2}, "1", -40),
                          entry("c", "", {2007, 1, 3}, "1", -60), entry("d", "", {2007, 2, 1}, "1", 7)});
  PeriodBreaks b = periods({3, 4}, 2).breaks;
  // With period 1 as records 1..3, position 2 adds -40 and -60, and position 1 adds all three to
  // zero. Position 4 is in period 2 and gives its single 7.
  EXPECT_EQ(newPeriodSum(source, b, 2), Currency::fromCents(-100));
  EXPECT_EQ(newPeriodSum(source, b, 1), Currency());
  EXPECT_EQ(newPeriodSum(source, b, 4), Currency::fromCents(7));
}

TEST(AutoResetBreaks, BreaksAtBalancedMonthChanges) {
  // A break needs both a change to a later month and a zero sum so far. February's 50 is still
  // open when March begins, so those two share a period. December's entries cancel, but going on
  // to January sets no break.
  struct Case {
    const char* name;
    std::vector<std::pair<CivilDate, std::int64_t>> entries;
    LedgerPeriods want;
  } cases[] = {
      {"balanced after the second only",
       {{{2007, 1, 5}, 100}, {{2007, 1, 9}, -100}, {{2007, 2, 1}, 50}, {{2007, 3, 1}, -50}},
       periods({2, 4}, 2)},
      {"December then January",
       {{{2007, 12, 5}, 100}, {{2007, 12, 9}, -100}, {{2008, 1, 1}, 50}, {{2008, 1, 2}, -50}},
       periods({4}, 1)},
      {"every month balanced",
       {{{2007, 1, 5}, 0}, {{2007, 2, 9}, 0}, {{2007, 3, 1}, 0}},
       periods({1, 2, 3}, 3)},
  };
  for (const Case& c : cases) {
    MemoryTrnSource source;
    for (const auto& [date, cents] : c.entries) source.records.push_back(entry("x", "", date, "1", cents));
    // Starts from a table unrelated to the records, so that nothing in the result can be a
    // leftover.
    LedgerPeriods s = periods({99}, 7);
    EXPECT_EQ(AutoResetBreaks(source, s), AutoReset::Done) << c.name;
    EXPECT_EQ(s, c.want) << c.name;
  }
}

TEST(AutoResetBreaks, FreeSlotsEndTheYear) {
  // The mixed case of the account shows that the free-slot mark is recognised in any spelling of
  // its letters.
  LedgerTrnRec freeSlot = entry("x", "", {2007, 1, 1}, "dEL ", 0);
  MemoryTrnSource source({entry("a", "", {2007, 1, 1}, "1", 5), freeSlot,
                          entry("b", "", {2007, 1, 2}, "1", -5), freeSlot, freeSlot});
  LedgerPeriods s;
  EXPECT_EQ(AutoResetBreaks(source, s), AutoReset::Done);
  // The free slot between two entries stays inside the year, while the two at the end are cut off:
  // the last entry is record 3.
  EXPECT_EQ(s, periods({3}, 1));

  source.records.front() = freeSlot;  // a free first record: nothing is live
  // Record 3 still holds an entry, but a free first record is enough for the file to count as
  // empty, and the table falls back to its initial state.
  EXPECT_EQ(AutoResetBreaks(source, s), AutoReset::EmptyFile);
  EXPECT_EQ(s, LedgerPeriods{});
  MemoryTrnSource empty;
  EXPECT_EQ(AutoResetBreaks(empty, s), AutoReset::EmptyFile);
}

TEST(AutoResetBreaks, AtMostFifteenPeriodsAndTheRecordLimit) {
  MemoryTrnSource source;
  // Thirteen months from January 2007 to January 2008, each with a zero amount, so the balance
  // never holds a break back.
  for (int m = 0; m < 13; ++m) {
    source.records.push_back(entry("x", "", {2007 + m / 12, m % 12 + 1, 1}, "1", 0));
  }
  LedgerPeriods s;
  AutoResetBreaks(source, s);
  EXPECT_EQ(s.currentPeriod, 12);  // January after December starts no period
  EXPECT_EQ(s.breaks[12], 13);

  // February to July 2008 bring the file to 19 records. February and March take periods 13 and 14,
  // ending at records 14 and 15; April opens period 15, which then absorbs the rest up to 19.
  for (int m = 2; m <= 7; ++m) source.records.push_back(entry("x", "", {2008, m, 1}, "1", 0));
  AutoResetBreaks(source, s);
  EXPECT_EQ(s.currentPeriod, 15);
  EXPECT_EQ(s.breaks[14], 15);
  EXPECT_EQ(s.breaks[15], 19);

  // Ten records beyond the limit: the count and the last break both stop at the limit.
  source.records.resize(kLedgerMaxTransactions + 10, entry("x", "", {2008, 9, 1}, "1", 0));
  AutoResetBreaks(source, s);
  EXPECT_EQ(s.trnCount, kLedgerMaxTransactions);
  EXPECT_EQ(s.breaks[15], kLedgerMaxTransactions);
}

TEST(BreakStatusText, NamesThePeriodAndThePlaces) {
  const LedgerPeriods s = periods({10, 25}, 2);
  // Record 12 is the second of the 15 records in 11..25.
  EXPECT_EQ(breakStatusText(s, 12),
            " Period: 2 of 2\n     Transaction 2 of 15\n\n  Year:\n     Transaction 12 of 25");
  // Positions outside 1..25 have no place to name, and an empty table has no positions at all.
  EXPECT_EQ(breakStatusText(s, 0), "");
  EXPECT_EQ(breakStatusText(s, 26), "");
  EXPECT_EQ(breakStatusText(periods({}, 1), 1), "");
}

}  // namespace
}  // namespace brisko::ledger
