/*
 * Checks the figures the reports are built on: which ledger entries a choice of periods covers,
 * how reading them splits each account into opening balance and current activity, and how level
 * totals and percents are worked out. The Balances fixture feeds readBalances from a vector in
 * place of the ledger file and keeps the figures in data_. A test may therefore change entries_
 * before read() and then look at an account through opening() and current(), which find it by its
 * chart position.
 */
#include "ledger/reports/report_balances.h"

#include <gtest/gtest.h>

#include "ledger/reports/report_figures.h"
#include "ledger/reports/tests/report_fixture.h"
#include "runtime/number_format.h"

namespace {

using namespace brisko;
using namespace brisko::ledger;

TEST(ReportRange, PeriodItemsAndThePayablesItemGiveTheRecordRange) {
  PeriodBreaks b;
  // Item p runs from the entry after b[p] to b[p + 1], so item 1 is entries 5 to 10; item 3 is the
  // payables item. A choice that ends on it takes the ledger up to entry 15 along with the
  // preview. Choosing it alone also starts at 1, since the whole ledger then comes before the
  // preview.
  b[1] = 4;
  b[2] = 10;
  b[3] = 15;
  struct Case {
    int first, last, preview;
    std::int32_t firstEntry, lastEntry;
    PreviewMode mode;
  } cases[] = {
      {1, 1, 0, 5, 10, PreviewMode::None},         {0, 2, 0, 1, 15, PreviewMode::None},
      {0, 1, 3, 1, 10, PreviewMode::None},         {1, 3, 3, 5, 15, PreviewMode::WithPeriods},
      {3, 3, 3, 1, 15, PreviewMode::PreviewOnly},
  };
  for (const auto& c : cases) {
    const ReportRange r = reportRange(b, c.first, c.last, 3, c.preview, 15);
    EXPECT_EQ(r.FirstEntry, c.firstEntry) << c.first << ".." << c.last;
    EXPECT_EQ(r.LastEntry, c.lastEntry) << c.first << ".." << c.last;
    EXPECT_EQ(r.Mode, c.mode) << c.first << ".." << c.last;
  }
}

class Balances : public ::testing::Test {
 protected:
  void read(const ReportRange& range, std::span<const LedgerTrnRec> preview = {}) {
    const AccountIndexText index = AccountIndexText::build(chart_);
    result_ = readBalances(
        range, chart_, index,
        [this](std::int32_t r, LedgerTrnRec& e) {
          // Record r sits at index r - 1; a number outside the vector answers false.
          if (r < 1 || r > static_cast<std::int32_t>(entries_.size())) return false;
          e = entries_[static_cast<std::size_t>(r - 1)];
          return true;
        },
        preview, nullptr, data_);
  }
  int pos(const char* account) const { return AccountIndexText::build(chart_).indexOf(account); }
  Currency opening(const char* a) const { return data_.OpeningBalance[static_cast<std::size_t>(pos(a))]; }
  Currency current(const char* a) const { return data_.CurrentActivity[static_cast<std::size_t>(pos(a))]; }

  std::vector<LedgerCoaRec> chart_ = fixture::chart();
  std::vector<LedgerTrnRec> entries_ = fixture::entries();
  ReportData data_;
  BalanceReadResult result_;
};

TEST_F(Balances, EarlierEntriesAndYearToDateEntriesOpenTheRangeTheRestIsCurrent) {
  read({5, 10, PreviewMode::None});
  EXPECT_FALSE(result_.aborted);
  EXPECT_EQ(opening("110 "), Currency::fromCents(135000));  // 1000 + 500 - 200 + 50 ytd
  EXPECT_EQ(current("110 "), Currency::fromCents(-10000));
  EXPECT_EQ(data_.YtdInRange[static_cast<std::size_t>(pos("110 "))], Currency::fromCents(5000));
  EXPECT_EQ(opening("400 "), Currency::fromCents(-50000));
  EXPECT_EQ(current("400 "), Currency::fromCents(-30000));
  EXPECT_EQ(data_.closing(pos("300 ")), Currency::fromCents(-75000));
  // The range's entries, then the spare blank entry.
  ASSERT_EQ(data_.WorkEntries.size(), 7u);
  // Entries are looked up by record number, so 5 is the first of the range, not the sixth.
  EXPECT_EQ(data_.entry(5).Reference, "201");
  EXPECT_EQ(data_.WorkEntries.back().Account, "");
  Currency sum;
  // Starts at 1, as chart positions do. The fixture's entries balance, so the closings add up to
  // zero.
  for (std::size_t a = 1; a < data_.OpeningBalance.size(); ++a) sum += data_.closing(static_cast<int>(a));
  EXPECT_TRUE(sum.isZero());
}

TEST_F(Balances, UnknownAccountsAreListedOnceAndCountedNowhere) {
  entries_[4].Account = "777 ";
  entries_[5].Account = "777 ";
  entries_[7].Account = "78  ";
  read({5, 10, PreviewMode::None});
  EXPECT_EQ(data_.UnknownAccounts, " 777 78 ");
  // The 300.00 that was this account's activity now belongs to 777 and must reach no account.
  EXPECT_TRUE(current("120 ").isZero());
}

TEST_F(Balances, PayablesPreviewIsAppendedAsCurrentActivity) {
  // The 888 entry carries no amount and must still be reported as unknown.
  const std::vector<LedgerTrnRec> preview = {fixture::entry("500 ", 4000, "Utilities", "AP", 50),
                                             fixture::entry("210 ", -4000, "Utilities", "AP", 50),
                                             fixture::entry("888 ", 0, "Vendor X", "AP", 50)};
  read({5, 10, PreviewMode::WithPeriods}, preview);
  // Ten ledger entries and three preview entries: the preview is numbered 11 to 13.
  EXPECT_EQ(data_.LastEntry, 13);
  EXPECT_EQ(data_.entry(11).Description, "Utilities");
  EXPECT_EQ(current("500 "), Currency::fromCents(4000));
  EXPECT_EQ(data_.UnknownAccounts, " 888 ");

  // Alone, the preview is the whole range and every ledger entry opens it; a second read
  // (the next printed copy) gives the same figures.
  for (int copy = 0; copy < 2; ++copy) {
    read({1, 10, PreviewMode::PreviewOnly}, preview);
    EXPECT_EQ(data_.FirstEntry, 11);
    EXPECT_EQ(data_.LastEntry, 13);
    EXPECT_EQ(data_.WorkEntries.size(), 4u);
    // All ten ledger entries now open the range: 1,350.00 less 100.00 is 1,250.00.
    EXPECT_EQ(opening("110 "), Currency::fromCents(125000));
    EXPECT_EQ(current("210 "), Currency::fromCents(-4000));
    EXPECT_TRUE(current("110 ").isZero());
  }
}

TEST(LevelTotals, AccountsAddIntoTheirLevelAndAboveAndClearBelowAfterTheirLine) {
  LevelTotals t;
  t.add(1, Currency::fromUnits(10));
  t.clearThrough(1);
  t.add(1, Currency::fromUnits(5));
  t.clearThrough(1);
  t.add(0, Currency::fromUnits(1));  // level 0 reaches every subtotal
  // Level 1 was cleared after each account and holds only the last 1; level 2 has kept 10 + 5 + 1
  // = 16.
  EXPECT_EQ(t.at(1), Currency::fromUnits(1));
  EXPECT_EQ(t.at(2), Currency::fromUnits(16));
  t.clearThrough(2);
  EXPECT_TRUE(t.at(2).isZero());
  EXPECT_EQ(t.at(9), Currency::fromUnits(16));
}

TEST(IncomePercent, OverflowingAndBaselessPercents) {
  const std::string fmt = "#,##0.00;(#,##0.00)";
  // Income is stored negative and the base turns it round, so 150.00 gives 50.00 percent. 2,999.97
  // would be 999.99 percent and already prints the overflow value, while an income of 1.00 gives
  // no percent.
  const Currency base = percentBase(Currency::fromUnits(-300));  // income of 300.00
  struct Case {
    Currency amount, base, overflow;
    const char* printed;  // "" = no percent
  } cases[] = {
      {Currency::fromUnits(150), base, kCurrentPercentOverflow, "50.00"},
      {Currency::fromUnits(-30), base, kCurrentPercentOverflow, "(10.00)"},
      {Currency::fromCents(299997), base, kCurrentPercentOverflow, "199,999,999.00"},
      {Currency::fromUnits(-3000), base, kYtdPercentOverflow, "100,000,000.99"},
      {Currency::fromUnits(5), percentBase(Currency::fromUnits(-1)), kCurrentPercentOverflow, ""},
  };
  for (const auto& c : cases) {
    const auto p = percentOf(c.amount, c.base, c.overflow);
    EXPECT_EQ(p ? formatNumber(*p, fmt) : "", c.printed) << c.amount.toString();
  }
}

}  // namespace
