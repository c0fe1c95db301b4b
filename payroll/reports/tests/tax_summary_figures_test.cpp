/*
 * Checks the amounts of the tax summary as computed, without printing them. Each test opens a
 * period of the shared payroll, which writes, loads and totals the checks, and passes `run` to
 * `computeTaxSummary`. Changes to the configuration or the checks therefore have to come before
 * `open`.
 */
#include "payroll/reports/tax_summary_figures.h"

#include <gtest/gtest.h>

#include "payroll/reports/tests/tax_form_fixture.h"

namespace brisko::payroll {
namespace {

using test::kAnn;

using test::c;

class TaxSummaryFiguresTest : public ::testing::Test, public test::TaxFormFixture {};

TEST_F(TaxSummaryFiguresTest, TheFirstQuarter) {
  open(PeriodKind::Quarter, dayNumberOf(2005, 3, 15));
  const TaxSummaryFigures f = computeTaxSummary(run());
  EXPECT_EQ(f.period[kGrossPay], c(1950000));
  EXPECT_EQ(f.period[kFederalWh], c(201000));
  EXPECT_EQ(f.period[kSocSec], c(120900));
  EXPECT_EQ(f.period[kMedicare], c(28275));
  EXPECT_EQ(f.period[kDedSlot0], c(51000));
  EXPECT_EQ(f.deductions, c(401175));
  EXPECT_EQ(f.period[kNetPay], c(1548825));
  // The employer matches the 1209.00 and 282.75 withheld, 1491.75. Both shares and the 2010.00 of
  // federal withholding make the deposit of 4993.50.
  EXPECT_EQ(f.employerShare, c(149175));
  EXPECT_EQ(f.deposit, c(499350));
  ASSERT_EQ(f.rowLines.size(), 2u);
  EXPECT_EQ(f.rowLines[0].taxable, c(1750000));
  EXPECT_EQ(f.rowLines[0].exempt, c(200000));
  EXPECT_EQ(f.rowLines[0].tax, c(14000));
  EXPECT_EQ(f.rowLines[1].tax, c(59500));
  EXPECT_FALSE(f.rowLines[1].starred);
  EXPECT_EQ(f.quarter.ssWages, c(1950000));
  EXPECT_EQ(f.quarter.line5a, c(241800));
  EXPECT_EQ(f.quarter.line5c, c(56550));
  EXPECT_EQ(f.quarter.line10, c(499350));
}

TEST_F(TaxSummaryFiguresTest, TheYearWithSectionOneTwentyFiveAndAnHoursRow) {
  cfg.OtherIncomeType[0] = kIncomeSect125;
  cfg.EmployerTaxName[2] = "WC";
  // This limit marks a row charged by hours instead of wages, so its rate is an amount per hour.
  cfg.EmployerTaxLimit[2] = PayrollCfgRec::kHoursLimit;
  cfg.EmployerTaxRate[2] = 0.15f;
  cfg.OvertimeAsExcess = 0;  // regular hours on the checks: overtime is added
  for (PayrollPrcRec& p : checks) {
    p.OtherIncome[0] = 10.1f;
    p.Hours = 80.1f;
    p.OvertimeHours = 2;
  }
  open(PeriodKind::Year, dayNumberOf(2005, 4, 15));
  const TaxSummaryFigures f = computeTaxSummary(run());
  EXPECT_EQ(f.section125, c(12 * 1010));
  EXPECT_TRUE(f.rowLines[0].starred);
  EXPECT_EQ(f.rowLines[0].taxable, c(700000 + 700000 + 600000));
  // Pay over the limits is 6000.00, and the Section 125 income of 12 x 10.10 = 121.20 is exempt on
  // top of it.
  EXPECT_EQ(f.rowLines[0].exempt, c(2600000 - 2000000 + 12120));
  ASSERT_TRUE(f.hoursRow);
  EXPECT_EQ(*f.hoursRow, 2);
  EXPECT_EQ(f.hours, c(3 * 8210));  // the second quarter's three checks, overtime added
  EXPECT_EQ(f.hoursTax, c(3695));   // 246.30 hours at 0.15, half a cent up
  EXPECT_EQ(f.year.line1, c(2600000 + 12120));
  EXPECT_EQ(f.year.line5, c(2000000));
  EXPECT_EQ(f.year.line6, c(16000));
  EXPECT_EQ(f.year.quarterTax[0], c(14000));  // 17500.00 in the first quarter under each one's 7000
  EXPECT_EQ(f.year.quarterTax[1], c(2000));   // Ann's last 1000.00, Carl's 1500.00
  EXPECT_FALSE(f.year.partII);
}

}  // namespace
}  // namespace brisko::payroll
