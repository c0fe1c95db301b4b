// Aging over period files in a temporary folder, and the per-customer sums of one period.
#include "receivables/aging.h"

#include <gtest/gtest.h>

#include "formats/receivables/period_files.h"
#include "receivables/period_sums.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/tests/money.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

// ADAMS is position 0, SMITH position 1; any other code is not in the index.
std::int32_t positionOf(const std::string& code) {
  const std::string c = rtrimText(code);
  return c == "ADAMS" ? 0 : c == "SMITH" ? 1 : -1;
}

ReceivablesInvRec dated(const std::string& customer, std::int64_t cents, DayNumber day) {
  ReceivablesInvRec r = charge(customer, cents);
  r.TransDate = day;
  return r;
}

using ::brisko::testing::money;

class AgingTest : public ::testing::Test {
 protected:
  AgingBuckets build(int agingDays, DayNumber reportDate = 0, int reportPeriod = 0) {
    AgingBuckets buckets(2);
    AgingRequest r;
    r.dataPath = dir_.path();
    r.reportDate = reportDate;
    r.reportPeriod = reportPeriod;
    r.agingDays = agingDays;
    r.periodsToKeep = 30;
    r.customerPosition = positionOf;
    r.progress = progress_;
    EXPECT_FALSE(BuildAging(buckets, r));
    return buckets;
  }
  void period(int n, const std::vector<ReceivablesInvRec>& records) {
    writeCharges(dir_.file(TransFileName(n)), records);
  }
  brisko::testing::TempFolder dir_;
  std::function<bool(std::int64_t, std::int64_t)> progress_;
};

// Charges of 100.00, 50.00 and 30.00 one, two and three periods back: by period only the
// first two count, and the opening balance takes the newest first.
TEST_F(AgingTest, ByPeriodTheNewestChargesAreWhatIsOwed) {
  period(1, {charge("ADAMS", 10000)});
  period(2, {charge("ADAMS", 5000), charge("zzzzzzzzzz", 9900), charge("ADAMS", 700)});
  period(3, {charge("ADAMS", 3000)});
  const AgingBuckets buckets = build(0);
  ASSERT_TRUE(buckets.built());
  EXPECT_EQ(buckets[0].s1, money(10000));
  EXPECT_EQ(buckets[0].s2, money(5700));  // a free slot is skipped, not the end

  struct Case {
    std::int64_t opening;
    bool includeCurrent;
    std::int64_t current, age30, age60, age90;
  } cases[] = {
      {12000, false, 0, 10000, 2000, 0},
      {20000, false, 0, 10000, 5700, 4300},
      {-2500, false, -2500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    const AgedBalance a = SplitAging(buckets, 0, 0, Currency(), money(c.opening), Currency(), c.includeCurrent);
    EXPECT_EQ(a.openingBalance, money(c.opening));
    EXPECT_EQ(a.current, money(c.current));
    EXPECT_EQ(a.age30, money(c.age30));
    EXPECT_EQ(a.age60, money(c.age60));
    EXPECT_EQ(a.age90, money(c.age90));
  }
  // A credit opening balance with the period's activity: the whole balance is current when
  // the current part is aged too.
  const AgedBalance credit = SplitAging(buckets, 0, 0, money(4000), money(1500), money(4000), true);
  EXPECT_EQ(credit.openingBalance, money(-2500));
  EXPECT_EQ(credit.current, money(1500));
  EXPECT_EQ(credit.age30 + credit.age60 + credit.age90, Currency());
  // With the current part aged, the report period's own charges come first.
  const AgedBalance owed = SplitAging(buckets, 0, 0, money(2000), money(14000), money(2000), true);
  EXPECT_EQ(owed.current, money(2000));
  EXPECT_EQ(owed.age30, money(10000));
  EXPECT_EQ(owed.age60, money(2000));
}

// 15-day intervals back from 31 March 2006.
TEST_F(AgingTest, ByDaysChargesFallIntoTheirIntervals) {
  const DayNumber report = dayNumberOf(2006, 3, 31);
  period(0, {dated("ADAMS", 100, dayNumberOf(2006, 3, 20)), dated("ADAMS", 200, dayNumberOf(2006, 3, 10)),
             dated("ADAMS", 400, dayNumberOf(2006, 4, 2)), dated("ADAMS", -5000, dayNumberOf(2006, 3, 25))});
  period(1, {dated("ADAMS", 800, dayNumberOf(2006, 3, 1)), dated("ADAMS", 1600, dayNumberOf(2006, 2, 14)),
             dated("NEWCO", 3200, dayNumberOf(2006, 3, 30))});
  const AgingBuckets buckets = build(15, report);
  ASSERT_TRUE(buckets.built());
  EXPECT_EQ(buckets[0].s1, money(500));  // 20 March and 2 April
  EXPECT_EQ(buckets[0].s2, money(200));
  EXPECT_EQ(buckets[0].s3, money(800));  // 14 February is older than 45 days: nowhere
  EXPECT_EQ(buckets[2].s1, money(3200));  // NEWCO is not in the index

  // The current part is S1 when aged; S2 and S3 follow.
  const AgedBalance a = SplitAging(buckets, 0, 15, Currency(), money(1300), Currency(), true);
  EXPECT_EQ(a.current, money(500));
  EXPECT_EQ(a.age30, money(200));
  EXPECT_EQ(a.age60, money(600));
  EXPECT_EQ(a.age90, Currency());
}

// Past the fifth period, reading stops once two periods in a row held nothing young enough.
TEST_F(AgingTest, ByDaysOldPeriodsAreNotReadPastTheLastYoungCharge) {
  const DayNumber report = dayNumberOf(2006, 3, 31);
  const DayNumber young = dayNumberOf(2006, 3, 20);
  period(3, {dated("ADAMS", 100, young)});
  period(5, {dated("ADAMS", 200, young)});  // read: 5 - 2 is not past period 3
  period(6, {dated("ADAMS", 400, dayNumberOf(2005, 1, 1))});
  period(8, {dated("ADAMS", 800, young)});  // never read: 8 - 2 is past period 5
  EXPECT_EQ(build(15, report)[0].s1, money(300));
}

TEST_F(AgingTest, AnAbortLeavesTheBucketsUnbuilt) {
  std::vector<ReceivablesInvRec> many(120, charge("ADAMS", 100));
  period(1, many);
  std::vector<std::int64_t> told;
  progress_ = [&](std::int64_t read, std::int64_t total) {
    told.push_back(read);
    EXPECT_EQ(total, 120);
    return read < 100;
  };
  EXPECT_FALSE(build(0).built());
  EXPECT_EQ(told, (std::vector<std::int64_t>{50, 100}));
}

TEST(PeriodSums, ChargesAndCreditsGoToTheirCustomerOrTheSpareSlot) {
  const std::vector<ReceivablesInvRec> live = {charge("SMITH", 10000), charge("SMITH", -2500), charge("ADAMS", 0),
                                               charge("GONE", 700), charge("GONE", -300)};
  std::vector<std::pair<std::int32_t, std::int32_t>> told;
  const CustomerPeriodSums s = sumPeriodByCustomer(live, 2, positionOf, [&](std::int32_t done, std::int32_t total) {
    told.emplace_back(done, total);
    return true;
  });
  ASSERT_EQ(s.sums.size(), 3u);
  EXPECT_FALSE(s.aborted);
  EXPECT_EQ(s.sums[1].charges, money(10000));
  EXPECT_EQ(s.sums[1].credits, money(-2500));
  EXPECT_EQ(s.sums[0].credits, Currency());  // 0.00 is a credit that changes nothing
  EXPECT_EQ(s.sums[2].charges, money(700));
  EXPECT_EQ(s.sums[2].credits, money(-300));
  EXPECT_EQ(told, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 5}}));  // after the last
}

}  // namespace
}  // namespace brisko::receivables
