/*
 * Checks the commands that move the ledger from one period to the next or back, and the menu
 * captions that offer them. Menu state is computed from the period table and two flags, so it can
 * be tested without a form. Starting the next period either enters one that exists or opens a new
 * one after the last record, filled with copies of the recurring entries of the period being left.
 * The commands edit the table in place, and comparing whole tables shows an unwanted change in any
 * slot.
 */
#include "ledger/period_commands.h"

#include <gtest/gtest.h>

#include "ledger/tests/period_test_records.h"

namespace brisko::ledger {
namespace {

using test::entry;
using test::periods;


TEST(PeriodMenuState, CaptionsAndStatesFollowTheTable) {
  // A new period is offered only from a last period that has records: 10, 10 at period 2 is empty
  // and has it disabled, as has a table without records. At period 15 of 15 it is disabled because
  // no slot is left. Going back needs a period before the current one.
  struct Case {
    std::initializer_list<int> breaks;
    int current;
    MenuItemState next, back;
  } cases[] = {
      {{10}, 1, {"Start a &New Period", true}, {"Go Back One Period", false}},
      {{10, 20}, 1, {"Go &Forward to Period 2", true}, {"Go Back One Period", false}},
      {{10, 20}, 2, {"Start a &New Period", true}, {"Go Back to &Period 1", true}},
      {{10, 10}, 2, {"Start a &New Period", false}, {"Go Back to &Period 1", true}},
      // An empty period between used ones: forward is offered, though not by that name.
      {{10, 20, 20, 30}, 2, {"Start a &New Period", true}, {"Go Back to &Period 1", true}},
      {{}, 1, {"Start a &New Period", false}, {"Go Back One Period", false}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 14,
       {"Go &Forward to Period 15", true}, {"Go Back to &Period 13", true}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15,
       {"Start a &New Period", false}, {"Go Back to &Period 14", true}},
  };
  for (const Case& c : cases) {
    const PeriodMenuState m = periodMenuState(periods(c.breaks, c.current), false, false);
    EXPECT_FALSE(m.damaged);
    EXPECT_EQ(m.newPeriod, c.next) << "period " << c.current;
    EXPECT_EQ(m.backPeriod, c.back) << "period " << c.current;
  }
}

TEST(PeriodMenuState, YearItemsAndDamagedPeriod) {
  EXPECT_EQ(periodMenuState(periods({10}, 1), false, false).newYear,
            (MenuItemState{"Start a New Year", true}));
  // With both flags set, the new-year item turns into the way back to the current year. The first
  // flag alone is enough to enable the prior-year item.
  EXPECT_EQ(periodMenuState(periods({10}, 1), true, true).newYear,
            (MenuItemState{"Return to Current &Year", true}));
  EXPECT_TRUE(periodMenuState(periods({10}, 1), true, false).priorYearEnabled);
  EXPECT_FALSE(periodMenuState(periods({}, 1), false, false).newYear.enabled);
  // Period numbers run from 1 to 15, so these three are reported as damage.
  for (int bad : {0, 16, -1}) EXPECT_TRUE(periodMenuState(periods({10}, bad), false, false).damaged);
}

// Every test gets its own source_, which matters because StartNextPeriod appends to it.
class StartNextPeriodTest : public ::testing::Test {
 protected:
  // Period 1: rent (carried), a sale, an accrual to reverse, a zeroed standing entry.
  MemoryTrnSource source_{{entry("Rent", ">", {2007, 1, 31}, "510", 120000),
                           entry("Sale", "1001", {2007, 1, 15}, "400", -30000),
                           entry("Accrual", "@>", {2007, 1, 31}, "610", 50000),
                           entry("Standing", "><", {2007, 1, 31}, "620", 7500)}};
};

TEST_F(StartNextPeriodTest, NewPeriodReceivesTheRecurringEntries) {
  LedgerPeriods s = periods({4}, 1);
  const NextPeriodResult r = StartNextPeriod(source_, s);
  // moved says that the current period changed, opened that the period had to be created.
  EXPECT_TRUE(r.moved && r.opened);
  EXPECT_EQ(r.carried, 3u);
  // Three of the four entries carry the mark, so the new period ends at 4 + 3 = 7.
  EXPECT_EQ(s, periods({4, 7}, 2));
  ASSERT_EQ(source_.records.size(), 7u);
  EXPECT_EQ(civilDateOf(source_.records[4].TrnDate), (CivilDate{2007, 2, 28}));
  // Index 5 is record 6, the accrual: its 500.00 returns as -500.00, and its reference loses the
  // carry mark. The standing entry after it keeps its mark but has a zero amount.
  EXPECT_EQ(source_.records[5].Amount, Currency::fromCents(-50000));
  EXPECT_EQ(source_.records[5].Reference, "@    ");
  EXPECT_EQ(source_.records[6].Amount, Currency());

  // The reversal is not carried again; the rent and the standing entry are.
  EXPECT_EQ(StartNextPeriod(source_, s).carried, 2u);
  EXPECT_EQ(s, periods({4, 7, 9}, 3));
  // The copied rent is dated 28 February, a month end, so its own copy goes to 31 March and not to
  // the 28th.
  EXPECT_EQ(civilDateOf(source_.records[7].TrnDate), (CivilDate{2007, 3, 31}));
}

TEST_F(StartNextPeriodTest, ExistingNextPeriodIsEnteredWithoutCopies) {
  // Period 2 exists in both tables, once with records and once empty. Either way only the current
  // period changes, though period 1 has marked entries.
  for (auto breaks : {std::initializer_list<int>{2, 4}, {4, 4}}) {
    LedgerPeriods s = periods(breaks, 1);
    LedgerPeriods want = s;
    want.currentPeriod = 2;
    const NextPeriodResult r = StartNextPeriod(source_, s);
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(s, want);
    EXPECT_EQ(source_.records.size(), 4u);
  }
}

TEST_F(StartNextPeriodTest, RefusedFromAnEmptyOrTheLastPeriod) {
  // The refusals have different grounds: an empty current period, no records at all, and no slot
  // left. In the last table period 15 holds records 2..4, so it is the limit that refuses and not
  // emptiness.
  for (LedgerPeriods s : {periods({4, 4}, 2), periods({}, 1),
                          periods({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4}, 15)}) {
    const LedgerPeriods before = s;
    EXPECT_FALSE(StartNextPeriod(source_, s).moved);
    EXPECT_EQ(s, before);
  }
}

TEST(StartNextPeriod, FailedCopyLeavesThePeriodUnopened) {
  test::SparseTrnSource source;
  source.written[1] = entry("Rent", ">", {2007, 1, 31}, "510", 100);
  // The file has one record, so the single copy goes to record 2, where the write fails.
  source.failAt = 2;
  LedgerPeriods s = periods({1}, 1);
  const NextPeriodResult r = StartNextPeriod(source, s);
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.moved);
  // The table must not show a second period whose entries were never stored.
  EXPECT_EQ(s, periods({1}, 1));
}

TEST(GoBackOnePeriod, DropsOnlyAnEmptyLastPeriod) {
  // Going back removes the period left behind only if it is both empty and last. In 10, 20, 20, 30
  // period 3 is empty but has a successor, so its break stays; in 10, 20, 20 it is dropped.
  struct Case {
    LedgerPeriods from, to;
  } cases[] = {
      {periods({10, 20, 30}, 3), periods({10, 20, 30}, 2)},
      {periods({10, 20, 30, 30}, 4), periods({10, 20, 30}, 3)},
      {periods({10, 20, 20, 30}, 3), periods({10, 20, 20, 30}, 2)},
      {periods({10, 20, 20}, 3), periods({10, 20}, 2)},
  };
  for (Case& c : cases) {
    EXPECT_TRUE(GoBackOnePeriod(c.from));
    EXPECT_EQ(c.from, c.to);
  }
  LedgerPeriods first = periods({10, 20}, 1);
  // There is nothing before period 1, so the call refuses and the current period stays.
  EXPECT_FALSE(GoBackOnePeriod(first));
  EXPECT_EQ(first.currentPeriod, 1);
}

}  // namespace
}  // namespace brisko::ledger
