// Figures of the receivables reports: the Sales Tax Summary, the delinquency bucket asked for,
// the ledger's blocks, the date range line.
#include "receivables/report_figures.h"

#include <gtest/gtest.h>

#include "receivables/tests/kvar_fixture.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

TEST(ReportFigures, SalesTaxSummaryRowsAndTotals) {
  ReceivablesCfgRec cfg;
  cfg.TaxDesc[0] = "State";
  cfg.TaxRate[0] = Currency::fromDouble(7.25);
  cfg.TaxRate[1] = Currency::fromDouble(1.5);  // type 2: no description, taxable sales only
  cfg.TaxRate[2] = Currency::fromDouble(2);    // type 3: no description, tax collected
  const auto rec = [](std::int64_t cents, std::int16_t taxType, std::int16_t taxStatus) {
    ReceivablesInvRec r = charge("SMITH", cents);
    r.TaxType = taxType;
    r.TaxStatus = taxStatus;
    return r;
  };
  const SalesTaxSummary s =
      salesTaxSummary({rec(10000, 1, -1), rec(725, 0, 1), rec(5000, 2, -1), rec(300, 0, 3), rec(999, 0, 0)}, cfg);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].description, "State");
  EXPECT_EQ(s.rows[0].rate, "07.250");
  EXPECT_EQ(s.rows[0].taxable, Currency::fromCents(10000));
  EXPECT_EQ(s.rows[0].liability, Currency::fromCents(725));
  EXPECT_EQ(s.rows[0].difference(), Currency());
  EXPECT_EQ(s.rows[1].description, "Tax Type 3");
  EXPECT_EQ(s.rows[1].collected, Currency::fromCents(300));
  EXPECT_EQ(s.rows[1].difference(), Currency::fromCents(300));
  // Type 2's taxable sales still count in the totals.
  EXPECT_EQ(s.taxable, Currency::fromCents(15000));
  EXPECT_EQ(s.liability, Currency::fromCents(725 + 75));
  EXPECT_EQ(s.collected, Currency::fromCents(1025));
}

TEST(ReportFigures, TheBucketOfTheDaysAskedFor) {
  const struct {
    int days;
    std::int16_t agingDays, bucket;
  } cases[] = {{30, 0, 30}, {45, 0, 30}, {46, 0, 60}, {75, 0, 60}, {76, 0, 90},
               // 15-day intervals: 1.25 x 15 = 18.75 → 19, 2.5 x 15 = 37.5 → 38 (halves to even).
               {15, 15, 30}, {19, 15, 30}, {20, 15, 60}, {38, 15, 60}, {39, 15, 90}, {90, 15, 90},
               // 60 days by 30-day intervals is the 60-day bucket; 10-day intervals: 12.5 → 12, 25.
               {60, 30, 60},
               {13, 10, 60}, {12, 10, 30}, {26, 10, 90}};
  for (const auto& c : cases) {
    EXPECT_EQ(delinquentBucketFor(c.days, c.agingDays), c.bucket) << c.days << " by " << c.agingDays;
  }
}

TEST(ReportFigures, TheLedgerMergesCustomersAndRecordsByCode) {
  const std::vector<LedgerCustomer> customers = {{"ADAMS", "Adams Co", Currency::fromCents(5000), false},
                                                 {"EMPTY", "Nobody Owes", Currency(), false},
                                                 {"JONES", "Jones Supply", Currency::fromCents(2500), true},
                                                 {"SMITH", "Smith Farms", Currency::fromCents(12000), true}};
  const std::vector<ReceivablesInvRec> records = {charge("adams", 2000), charge("BROWN", 700), charge("SMITH", 10000),
                                                  charge("SMITH", -3000), charge("ZED", 100)};
  const ArLedger l = arLedger(customers, records);
  std::vector<std::string> blocks;
  for (const LedgerBlock& b : l.blocks) {
    blocks.push_back(b.name + " " + std::to_string(b.records.size()) + " " + std::to_string(b.opening.raw() / 100) +
                     " " + std::to_string(b.closing().raw() / 100));
  }
  // EMPTY has nothing and is left out; JONES has only the edited period's activity outside the
  // chosen periods: printed with equal opening and closing balances.
  EXPECT_EQ(blocks, (std::vector<std::string>{"Adams Co 1 3000 5000", "Deleted Customer 1 0 700",
                                              "Jones Supply 0 2500 2500", "Smith Farms 2 5000 12000",
                                              "Deleted Customer 1 0 100"}));
  EXPECT_EQ(l.opening, Currency::fromCents(3000 + 2500 + 5000));
  EXPECT_EQ(l.postings, Currency::fromCents(2000 + 700 + 7000 + 100));
}

TEST(ReportFigures, CustomerReportTitlesAndTheActivityClosing) {
  EXPECT_EQ(bucketTitles(0), (std::array<std::string, 3>{"30 Day", "60 Day", "90+ Day"}));
  EXPECT_EQ(bucketTitles(15), (std::array<std::string, 3>{"15 Day", "30 Day", "45+ Day"}));
  EXPECT_EQ(delinquentDays(60, 0), 60);
  EXPECT_EQ(delinquentDays(60, 15), 30);
  const ActivityClosing c =
      activityClosing({charge("SMITH", 10000), charge("SMITH", -6000), charge("SMITH", -500)}, Currency::fromCents(8000));
  EXPECT_EQ(c.payments, Currency::fromCents(-6500));  // printed as a negative sum, in parentheses
  EXPECT_EQ(c.charges, Currency::fromCents(10000));
  EXPECT_EQ(c.balanceForward, Currency::fromCents(4500));
  EXPECT_EQ(c.current, Currency::fromCents(8000));
}

TEST(ReportFigures, TheDateRangeLine) {
  EXPECT_EQ(dateRangeText("03/01/06", "03/01/06"), "For 03/01/06");
  EXPECT_EQ(dateRangeText("03/01/06", "03/31/06"), "03/01/06 to 03/31/06");
}

}  // namespace
}  // namespace brisko::receivables
