/*
 * Closes small years held in memory and checks the figures by hand-worked sums. A chart and its
 * transactions go through closeYear, which returns the accounts with new balances forward and
 * prior-year percentages. The remaining tests cover the steps around it: choosing the retained
 * earnings account, listing accounts the chart lacks, splitting the period table when later
 * periods stay open, and finding the archive's year. Charts count positions from 1, whereas the
 * closed accounts are a vector counted from 0.
 */
#include "ledger/year_close.h"

#include <gtest/gtest.h>

#include "ledger/reports/tests/report_fixture.h"

namespace brisko::ledger {
namespace {

using fixture::account;
using fixture::entry;

// The account at index i of the list becomes chart position i + 1, so 300 in the small chart is
// position 2.
shell::Chart closingChart(const std::vector<LedgerCoaRec>& accounts) {
  shell::Chart chart;
  for (const LedgerCoaRec& a : accounts) chart.ChartAccounts.push_back(a);
  chart.ChartCount = static_cast<std::int16_t>(accounts.size());
  return chart;
}

// 103 bank, 300 retained earnings, 400 sales of 80,000.00 and 600 rent of 20,000.00.
std::vector<LedgerCoaRec> smallChart() {
  return {account("103 ", "Bank", 1, 1, 0, 100000), account("300 ", "Retained Earnings", 2, 1, 0, -100000),
          account("400 ", "Sales", 3, 1, 0), account("600 ", "Rent", 6, 1, 0)};
}

// Amounts are in cents with credits negative. Each sale or rent has its opposite entry on the bank
// account, so the four records add up to zero.
MemoryTrnSource year() {
  return MemoryTrnSource({entry("103 ", 8000000, "Sales", "1", 5), entry("400 ", -8000000, "Sales", "1", 5),
                          entry("600 ", 2000000, "Rent", "2", 6), entry("103 ", -2000000, "Rent", "2", 6)});
}

TEST(YearClose, BalancesCarryAndIncomeLinesGetTheirShareOfTheYearsIncome) {
  const shell::Chart chart = closingChart(smallChart());
  MemoryTrnSource trn = year();
  const YearClose c = closeYear(chart, trn, 4, 2);
  // Sales of 80,000.00 divided by 100 give a base of 800, so sales come to 100 and rent, 20,000 /
  // 800, to 25. The net 60,000 raises the bank from 1,000 to 61,000 and moves retained earnings
  // equally far on the credit side.
  EXPECT_EQ(c.incomeBase, Currency::fromUnits(800));
  ASSERT_EQ(c.accounts.size(), 4u);
  EXPECT_EQ(c.accounts[0].BalanceForward, Currency::fromUnits(1000 + 60000));
  EXPECT_EQ(c.accounts[1].BalanceForward, Currency::fromUnits(-1000 - 60000));
  EXPECT_EQ(c.accounts[2].PriorYearPct, Currency::fromUnits(100));
  EXPECT_EQ(c.accounts[3].PriorYearPct, Currency::fromUnits(25));
  // 25 as stored: 90 D0 03 00 00 00 00 00 at offset 4.
  EXPECT_EQ(c.accounts[3].encode()[4], 0x90);
  EXPECT_EQ(c.accounts[3].encode()[5], 0xD0);
  EXPECT_EQ(c.accounts[3].encode()[6], 0x03);
  for (std::size_t i : {2u, 3u}) EXPECT_EQ(c.accounts[i].BalanceForward, Currency{});

  // A "Net Profit" total line of level 9 at the end still leaves the result in 300.
  std::vector<LedgerCoaRec> withTotal = smallChart();
  withTotal.push_back(account("999 ", "Net Profit", 9, 9, 3));
  const YearClose t = closeYear(closingChart(withTotal), trn, 4, 2);
  EXPECT_EQ(t.accounts[1].BalanceForward, Currency::fromUnits(-1000 - 60000));
  EXPECT_EQ(t.result, Currency::fromUnits(-60000));
}

TEST(YearClose, TheRetainedEarningsPromptOffersTheEquityAccountByItsName) {
  const shell::Chart chart = closingChart(smallChart());
  EXPECT_EQ(defaultRetainedEarnings(chart), "300");
  EXPECT_EQ(retainedEarningsPosition(chart, "300"), 2);
  // Account 290 matches by name but is a title and is passed over. 300 is found despite its
  // leading blanks and lower case; a chart with neither name offers an empty string.
  shell::Chart titled = closingChart({account("103 ", "Bank", 1, 1, 0), account("290 ", "EQUITY", 2, 1, 1),
                                 account("300 ", "  balance beginning", 2, 1, 0), account("310 ", "Owner", 2, 1, 0)});
  EXPECT_EQ(defaultRetainedEarnings(titled), "300");
  EXPECT_EQ(retainedEarningsPosition(titled, "290"), 0);  // a title account
  EXPECT_EQ(retainedEarningsPosition(titled, "999"), 0);
  EXPECT_EQ(defaultRetainedEarnings(closingChart({account("103 ", "Bank", 1, 1, 0), account("310 ", "Owner", 2, 1, 0)})), "");
}

TEST(YearClose, AccountsMissingFromTheChartAreListedWithTheirTotals) {
  const shell::Chart chart = closingChart(smallChart());
  MemoryTrnSource trn = year();
  trn.records.push_back(entry("777 ", 1500, "Lost", "3", 7));
  trn.records.push_back(entry("777 ", 500, "Lost", "3", 8));
  // The count of 6 takes in the two added records. Both post to 777, so they come back as one line
  // of 15.00 + 5.00.
  const std::vector<MissingAccount> missing = accountsMissingFromChart(chart, trn, 6);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].account, "777 ");
  EXPECT_EQ(missing[0].total, Currency::fromCents(2000));
}

TEST(YearClose, ASplitYearKeepsItsLaterPeriodsAsTheNewYearsFirst) {
  struct Case {
    std::vector<std::int16_t> breaks;
    int current;
    std::vector<std::int16_t> expected;
    int newCurrent;
  };
  // The last closed break is subtracted from the later ones: closing 2 of {8, 15, 21, 30} leaves
  // 21 - 15 = 6 and 30 - 15 = 15. The new current period is the number of periods left, 4 - 2 = 2,
  // and 0 once all twelve are closed.
  const Case cases[] = {
      {{10, 20, 30, 40}, 1, {10, 20, 30}, 3},
      {{8, 15, 21, 30}, 2, {6, 15}, 2},
      {{5, 9, 12, 14, 20, 25, 26, 27, 28, 30, 32, 40}, 12, {}, 0},
  };
  for (const Case& c : cases) {
    PeriodBreaks old;
    for (std::size_t i = 0; i < c.breaks.size(); ++i) old[static_cast<int>(i) + 1] = c.breaks[i];
    const int used = usedPeriods(old);
    EXPECT_EQ(used, static_cast<int>(c.breaks.size()));
    const NewYearTable t = splitPeriodTable(old, c.current, used);
    PeriodBreaks expected;
    for (std::size_t i = 0; i < c.expected.size(); ++i) expected[static_cast<int>(i) + 1] = c.expected[i];
    EXPECT_EQ(t.breaks, expected) << c.current;
    EXPECT_EQ(t.currentPeriod, c.newCurrent) << c.current;
  }
  const std::string warning = splitWarning(2, 4);
  for (const char* part : {"the first 2 period(s)", "the remaining 2 period(s)", "return to period 4"}) {
    EXPECT_NE(warning.find(part), std::string::npos) << part;
  }
}

TEST(YearClose, TheArchiveIsNamedByTheYearOfTheFirstRecords) {
  MemoryTrnSource trn = year();
  EXPECT_EQ(archiveYear(trn, 4), 2006);
  // Without records there is no date to take a year from, and the result is 0.
  EXPECT_EQ(archiveYear(MemoryTrnSource{}, 0), 0);
}

}  // namespace
}  // namespace brisko::ledger
