/*
 * Checks how recurring entries reach the next period. The date moves on by a month, and marks in
 * the reference decide whether an entry is carried and with what amount. Collecting goes through
 * one period and returns finished copies, with date and amount already changed; copying appends
 * them after the last record and extends the current period. Both steps report when a limit cut
 * them short, and a failed write must leave the period table unchanged.
 */
#include "ledger/period_recurring.h"

#include <gtest/gtest.h>

#include "ledger/tests/period_test_records.h"

namespace brisko::ledger {
namespace {

using test::entry;

TEST(RecurringDate, MovesOneMonthKeepingMonthEnds) {
  // The last day of a month goes to the last day of the next, so 30 April becomes 31 May. Any
  // other day keeps its number unless the next month is too short: 30 January 2007 becomes 28
  // February. In 2008 the 28th of February is not the month end, so it goes to 28 March.
  struct Case {
    CivilDate from, to;
  } cases[] = {
      {{2007, 1, 31}, {2007, 2, 28}},  {{2008, 1, 31}, {2008, 2, 29}},
      {{2007, 1, 30}, {2007, 2, 28}},  {{2008, 1, 30}, {2008, 2, 29}},
      {{2007, 1, 15}, {2007, 2, 15}},  {{2007, 4, 30}, {2007, 5, 31}},
      {{2007, 12, 31}, {2008, 1, 31}}, {{2007, 12, 15}, {2008, 1, 15}},
      {{2007, 2, 28}, {2007, 3, 31}},  {{2008, 2, 28}, {2008, 3, 28}},
      {{2008, 2, 29}, {2008, 3, 31}},  {{2007, 3, 31}, {2007, 4, 30}},
      {{2007, 5, 30}, {2007, 6, 30}},
      // Not a leap year: February 2100 ends on the 28th, not on a day that does not exist.
      {{2100, 1, 31}, {2100, 2, 28}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(civilDateOf(recurringDate(dayNumberOf(c.from))), c.to)
        << c.from.year << "-" << c.from.month << "-" << c.from.day;
  }
}

TEST(RecurringCopy, ReferenceMarksDecideAmountAndReference) {
  // A > anywhere in the reference carries the entry; without it the other marks do nothing. Adding
  // < makes the amount zero and keeps the reference, even next to @. Otherwise @ reverses the sign
  // and every > is removed, with the rest moved left and padded to five characters: ">@12 "
  // becomes "@12  ".
  struct Case {
    const char* reference;
    bool carried;
    std::int64_t amountCents;  // of a 500.00 entry
    const char* newReference;
  } cases[] = {
      {">    ", true, 50000, ">    "},  {"RENT>", true, 50000, "RENT>"},
      {"@>   ", true, -50000, "@    "}, {">@12 ", true, -50000, "@12  "},
      {"><   ", true, 0, "><   "},      {"@><  ", true, 0, "@><  "},
      {"@>>  ", true, -50000, "@    "}, {"@    ", false, 0, ""},
      {"<    ", false, 0, ""},          {"1001 ", false, 0, ""},
  };
  for (const Case& c : cases) {
    LedgerTrnRec rec = entry("Rent", c.reference, {2007, 1, 31}, "510 ", 50000);
    // Values other than the defaults, so that a copy built from a blank record instead of the
    // original would be noticed.
    rec.YtdFlag = -1;
    rec.Reserved48 = {1, 2, 3, 4};
    const auto copy = recurringCopy(rec);
    ASSERT_EQ(copy.has_value(), c.carried) << c.reference;
    // The entries that are not carried end here, as there is no copy to look into.
    if (!copy) continue;
    EXPECT_EQ(copy->Amount, Currency::fromCents(c.amountCents)) << c.reference;
    EXPECT_EQ(copy->Reference, c.newReference) << c.reference;
    EXPECT_EQ(civilDateOf(copy->TrnDate), (CivilDate{2007, 2, 28}));
    EXPECT_EQ(copy->Description, rec.Description);
    EXPECT_EQ(copy->Account, rec.Account);
    EXPECT_EQ(copy->YtdFlag, -1);
    EXPECT_EQ(copy->Reserved48, rec.Reserved48);
  }
}

TEST(CollectRecurringEntries, TakesTheMarkedRecordsOfThePeriodOnly) {
  MemoryTrnSource source({entry("Before", ">", {2007, 1, 5}, "510 ", 100),
                          entry("Rent", ">", {2007, 2, 1}, "510 ", 200),
                          entry("Sale", "1001", {2007, 2, 3}, "400 ", 300),
                          entry("Accrual", "@>", {2007, 2, 28}, "610 ", 400),
                          entry("After", ">", {2007, 3, 1}, "510 ", 500)});
  PeriodBreaks b;
  // Period 2 covers records 2..4. Records 1 and 5 are marked as well, so taking them would reveal
  // a wrong boundary at either end.
  b[1] = 1, b[2] = 4, b[3] = 5;
  const RecurringEntries got = CollectRecurringEntries(source, b, 2);
  ASSERT_EQ(got.entries.size(), 2u);
  EXPECT_FALSE(got.capped);
  EXPECT_EQ(got.entries[0].Description, "Rent                 ");
  // The amount is already reversed, so collecting returns the copies and not the original records.
  EXPECT_EQ(got.entries[1].Amount, Currency::fromCents(-400));
}

TEST(CollectRecurringEntries, StopsAtTheLimit) {
  // Exactly the limit is complete and not reported as capped; five more give the same number of
  // entries with the flag set.
  for (std::size_t marked : {kMaxRecurringEntries, kMaxRecurringEntries + 5}) {
    MemoryTrnSource source;
    for (std::size_t i = 0; i < marked; ++i) {
      source.records.push_back(entry("E" + std::to_string(i), ">", {2007, 1, 1}, "510 ", 1));
    }
    PeriodBreaks b;
    b[1] = static_cast<std::int16_t>(marked);
    const RecurringEntries got = CollectRecurringEntries(source, b, 1);
    EXPECT_EQ(got.entries.size(), kMaxRecurringEntries);
    EXPECT_EQ(got.capped, marked > kMaxRecurringEntries);
  }
}

TEST(CopyRecurringEntries, AppendsIntoTheCurrentPeriodUpToTheFileLimit) {
  // The room left in the file decides how many are copied: with one place free, one of three goes
  // in and the result is capped. Three places for three entries is an exact fit and not capped.
  struct Case {
    std::int32_t trnCount;
    std::size_t entries, copied;
    bool capped;
  } cases[] = {
      {10, 3, 3, false},
      {kLedgerMaxTransactions - 3, 3, 3, false},
      {kLedgerMaxTransactions - 1, 3, 1, true},
      {kLedgerMaxTransactions, 3, 0, true},
  };
  for (const Case& c : cases) {
    // Holds just the records written, keyed by record number, so a nearly full file can be tried
    // without filling it.
    test::SparseTrnSource source;
    LedgerPeriods state;
    // Period 1 ends one record before the end, which leaves period 2 with a single record; the
    // copies must move the second break.
    state.breaks[1] = static_cast<std::int16_t>(c.trnCount - 1);
    state.breaks[2] = static_cast<std::int16_t>(c.trnCount);
    state.currentPeriod = 2;
    state.trnCount = c.trnCount;
    const std::vector<LedgerTrnRec> entries(c.entries, entry("Rent", ">", {2007, 2, 28}, "510 ", 1));
    const CopyResult r = CopyRecurringEntries(source, state, entries);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.copied, c.copied) << c.trnCount;
    EXPECT_EQ(r.capped, c.capped) << c.trnCount;
    EXPECT_EQ(state.trnCount, c.trnCount + static_cast<std::int32_t>(c.copied));
    EXPECT_EQ(state.breaks[2], state.trnCount);
    EXPECT_EQ(source.written.size(), c.copied);
    // When nothing was copied the map is empty, and its first element must not be read.
    if (c.copied) {
      EXPECT_EQ(source.written.begin()->first, c.trnCount + 1);
    }
  }
}

TEST(CopyRecurringEntries, FailedWriteLeavesTheTableAndFreesTheCopies) {
  test::SparseTrnSource source;
  // The copies go to records 11, 12 and 13, so the failure comes after one of them has been
  // written.
  source.failAt = 12;
  LedgerPeriods state;
  state.breaks[1] = 10;
  state.trnCount = 10;
  const LedgerPeriods before = state;
  const std::vector<LedgerTrnRec> entries(3, entry("Rent", ">", {2007, 1, 31}, "510 ", 1));
  const CopyResult r = CopyRecurringEntries(source, state, entries);
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.copied, 0u);
  // Neither the break nor the count may include record 11, although it was written.
  EXPECT_EQ(state, before);
  // Checked first because indexing the map would create a missing record. The stranded copy has
  // been turned into a free slot, so it is not taken for an entry later.
  ASSERT_EQ(source.written.count(11), 1u);
  EXPECT_TRUE(source.written[11].isFreeSlot());
}

}  // namespace
}  // namespace brisko::ledger
