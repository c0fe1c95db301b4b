/*
 * Checks the quarterly federal return against amounts worked out by hand: wages, taxes, rounding,
 * head count, balance and daily liability, then the helpers that prepare its heading. The figure
 * tests change the fixture's configuration, employees or checks first, then open a quarter and
 * compute the form from a new run. The daily table is read from the same store afterwards, so it
 * reflects the quarter opened last. The balance and heading tests need no opened period.
 */
#include "payroll/reports/form941_figures.h"

#include <gtest/gtest.h>

#include "payroll/reports/tests/tax_form_fixture.h"

namespace brisko::payroll {
namespace {

using test::kAnn;
using test::kBen;
using test::kCarl;
using test::Pay;

using test::c;

class Form941FiguresTest : public ::testing::Test, public test::TaxFormFixture {
 protected:
  // Changes to cfg, employees or checks must be made before this call, since it opens the quarter
  // and computes in one step. The date need not be the quarter's last day.
  Form941Figures quarter1() {
    open(PeriodKind::Quarter, dayNumberOf(2005, 3, 15));
    return computeForm941(run());
  }
  void onlyChecks(const std::vector<Pay>& pays) {
    checks.clear();
    for (const Pay& p : pays) checks.push_back(test::payOf(p));
  }
};

TEST_F(Form941FiguresTest, TheQuarterOfTheThreeEmployees) {
  const Form941Figures f = quarter1();
  EXPECT_EQ(f.quarter, 1);
  EXPECT_EQ(f.year, 2005);
  EXPECT_EQ(f.line1, 3);
  EXPECT_EQ(f.line2, c(1950000));
  EXPECT_EQ(f.line3, c(201000));
  EXPECT_EQ(f.ssWages, c(1950000));
  // Both halves of the tax are due: 12.4% of 19500.00 is 2418.00 and 2.9% is 565.50. With the
  // 2010.00 withheld that makes 4993.50.
  EXPECT_EQ(f.ssTax, c(241800));
  EXPECT_EQ(f.tips, Currency());
  EXPECT_EQ(f.medicareWages, c(1950000));
  EXPECT_EQ(f.medicareTax, c(56550));
  EXPECT_EQ(f.line5d, c(298350));
  EXPECT_EQ(f.line6, c(499350));
  EXPECT_EQ(f.line7a, Currency());
  EXPECT_EQ(f.line8, c(499350));
  EXPECT_EQ(f.line9, Currency());
  EXPECT_EQ(f.line10, c(499350));
  const Form941Balance b = form941Balance(f.line10, c(400000));
  EXPECT_EQ(b.line12, c(99350));
  EXPECT_FALSE(b.overpaid);
  const DailyLiabilityTable t = dailyLiability(store, 1);
  EXPECT_EQ(t[0][14], c(166450));
  EXPECT_EQ(t[1][15], c(166450));
  EXPECT_EQ(t[2][15], c(166450));
  EXPECT_EQ(t[0][15], Currency());
}

TEST_F(Form941FiguresTest, FractionsOfCentsGoToLines7aAnd7h) {
  onlyChecks({{kAnn, 2, 1, 10005, 500, 620, 145, 0}});
  const Form941Figures f = quarter1();
  EXPECT_EQ(f.ssTax, c(1241));
  EXPECT_EQ(f.medicareTax, c(290));
  EXPECT_EQ(f.line5d, c(1531));
  EXPECT_EQ(f.line6, c(2031));
  EXPECT_EQ(f.line7a, c(-1));
  EXPECT_EQ(f.line8, c(2030));
  EXPECT_EQ(f.line10, c(2030));
}

TEST_F(Form941FiguresTest, SocialSecurityWagesStopAtTheWageBase) {
  EXPECT_EQ(socialSecurityTax(c(2500125)), c(310016));  // the exact rate's half cent rounds up
  struct Case {
    std::int64_t before, in;  // gross before and in the quarter
    std::int64_t ssWages;
  };
  // The base is 90000.00 for the year. After 88000.00 just 2000.00 of the new 5000.00 is taxable,
  // after 91000.00 nothing, and 85000.00 + 5000.00 lands exactly on the base and counts in full.
  // Medicare wages have no such stop.
  for (const Case& k : {Case{8800000, 500000, 200000}, Case{9100000, 500000, 0}, Case{0, 500000, 500000},
                        Case{8500000, 500000, 500000}}) {
    // The September check falls in the third quarter, so it uses up the base without adding to the
    // fourth quarter's own wages.
    onlyChecks({{kAnn, 9, 20, k.before, 0, 0, 0, 0}, {kAnn, 12, 20, k.in, 0, 0, 0, 0}});
    open(PeriodKind::Quarter, dayNumberOf(2005, 12, 20));
    const Form941Figures f = computeForm941(run());
    EXPECT_EQ(f.ssWages, c(k.ssWages)) << k.before;
    EXPECT_EQ(f.medicareWages, c(k.in)) << k.before;
  }
}

TEST_F(Form941FiguresTest, ExemptEmployeesLeaveOneColumn) {
  employees[0].EmpFlags = 1 << kExemptSocSec;
  employees[1].EmpFlags = 1 << kExemptMedicare;
  const Form941Figures f = quarter1();
  // Each exemption takes that employee's pay out of one wage column and leaves it in the other.
  EXPECT_EQ(f.ssWages, c(1950000 - 600000));
  EXPECT_EQ(f.medicareWages, c(1950000 - 900000));
}

TEST_F(Form941FiguresTest, Line1CountsThePayDateFromTheTwelfthOfTheThirdMonth) {
  struct Case {
    std::vector<std::tuple<int, int, std::vector<std::int32_t>>> dates;
    int line1;
  };
  // The first pay date on or after March 12 decides, not the largest one: in the second case March
  // 12 itself has one employee, though March 26 has three. With no such date the count is 0.
  const std::vector<Case> cases = {
      {{{1, 5, {kAnn}}, {1, 19, {kAnn, kBen}}, {3, 2, {kAnn, kBen}}, {3, 16, {kAnn, kBen, kCarl}}}, 3},
      {{{1, 19, {kAnn, kBen}}, {3, 12, {kAnn}}, {3, 26, {kAnn, kBen, kCarl}}}, 1},
      {{{1, 19, {kAnn, kBen}}, {3, 2, {kAnn, kBen, kCarl}}}, 0},
      {{{3, 16, {kAnn, kAnn, 999999999}}}, 2},  // each key once, also one of nobody on file
  };
  for (const Case& k : cases) {
    checks.clear();
    for (const auto& [m, d, keys] : k.dates) {
      for (std::int32_t key : keys) checks.push_back(test::payOf({key, m, d, 100000, 0, 0, 0, 0}));
    }
    const Form941Figures f = quarter1();
    EXPECT_EQ(f.line1, k.line1) << k.dates.size();
  }
}

TEST_F(Form941FiguresTest, TipsRetirementAndAdvanceEicTakeTheirFirstSlots) {
  cfg.DedSlotType[1] = kDedTips;
  cfg.DedSlotType[2] = kDedRetirement;
  cfg.DedSlotType[3] = kDedAdvEic;
  cfg.DedSlotType[4] = kDedAdvEic;
  checks = {test::payOf({kAnn, 2, 1, 100000, 10000, 6200, 1450, 0})};
  checks[0].Amounts[kDedSlot0 + 1] = c(20000);
  checks[0].Amounts[kDedSlot0 + 2] = c(5000);
  checks[0].Amounts[kDedSlot0 + 3] = c(-3000);
  checks[0].Amounts[kDedSlot0 + 4] = c(-100);
  const Form941Figures f = quarter1();
  // Retirement of 50.00 lowers the income wages to 950.00 but not the social security side, where
  // 1000.00 is split into 800.00 of wages and 200.00 of tips.
  EXPECT_EQ(f.line2, c(95000));
  EXPECT_EQ(f.tips, c(20000));
  EXPECT_EQ(f.ssWages, c(80000));
  EXPECT_EQ(f.tipsTax, c(2480));
  EXPECT_EQ(f.line9, c(3000));
  EXPECT_EQ(f.line10, f.line8 - c(3000));
  // The day's liability is the withheld 100.00, twice 62.00, twice 14.50, less the 30.00 advanced:
  // 223.00.
  EXPECT_EQ(dailyLiability(store, 1)[1][1], c(10000 + 12400 + 2900 - 3000));
}

TEST(Form941Balance, DepositsAgainstLine10) {
  struct Case {
    std::int64_t line10, deposits, line12, line13;
    bool overpaid;
  };
  for (const Case& k : {Case{499350, 400000, 99350, 0, false}, Case{499350, 499350, 0, 0, false},
                        Case{499350, 500000, 0, 650, true}}) {
    const Form941Balance b = form941Balance(c(k.line10), c(k.deposits));
    EXPECT_EQ(b.line12, c(k.line12));
    EXPECT_EQ(b.line13, c(k.line13));
    EXPECT_EQ(b.overpaid, k.overpaid);
  }
}

TEST(Form941Header, EinDigits) {
  // Blanks and the hyphen are dropped, and the result is empty unless exactly nine digits remain;
  // eight or ten are not padded or cut.
  for (auto [id, digits] : {std::pair{"12-3456789", "123456789"}, {"  123456789", "123456789"},
                            {"12-345678", ""}, {"12-34567890", ""}, {"", ""}}) {
    EXPECT_EQ(einDigits(id), digits) << id;
  }
}

TEST(Form941Header, CityStateAndZipOfTheSecondAddressLine) {
  struct Case {
    const char* line;
    const char* city;
    const char* state;
    const char* zip;
    bool ok;
  };
  // Commas after the city and state are dropped and a ZIP+4 is cut to five digits. A ZIP that was
  // recognised is kept even when the city and state before it cannot be split.
  for (const Case& k : {Case{"SACRAMENTO, CA 95814", "SACRAMENTO", "CA", "95814", true},
                        Case{"Reno NV 89501-1234", "Reno", "NV", "89501", true},
                        Case{"Reno, NV, 89501", "Reno", "NV", "89501", true},
                        Case{"Reno,NV 89501", "", "", "89501", false},   // no blank before the state
                        Case{"NV 89501", "", "", "89501", false},        // the ZIP too near the start
                        Case{"SACRAMENTO CA", "", "", "", false}}) {
    const CityStateZip p = parseCityStateZip(k.line);
    EXPECT_EQ(p.ok, k.ok) << k.line;
    EXPECT_EQ(p.city, k.city) << k.line;
    EXPECT_EQ(p.state, k.state) << k.line;
    EXPECT_EQ(p.zip, k.zip) << k.line;
  }
}

TEST(Form941Header, TheDepositState) {
  struct Case {
    std::vector<const char*> codes;
    std::optional<std::string> state;
  };
  // Two different states give MU, but a blank entry ends the comparison: the NV behind it does not
  // count. A first entry that is blank or has one letter gives no state. Each case needs at least
  // two codes, because the failure message prints two.
  for (const Case& k : {Case{{"CA", "CA", "CA"}, "CA"}, Case{{"CA", "CA", "NV"}, "MU"}, Case{{"CA", "  ", "NV"}, "CA"},
                        Case{{"  ", "CA"}, std::nullopt}, Case{{"C ", "CA"}, std::nullopt}}) {
    PayrollStore s;
    s.EmpCount = static_cast<int>(k.codes.size());
    GrowEmpArray(s);
    // Employees are numbered from 1 in EmpArray, so the first code goes to entry 1.
    for (std::size_t i = 0; i < k.codes.size(); ++i) s.EmpArray[i + 1].StateTable = k.codes[i];
    EXPECT_EQ(depositState(s), k.state) << k.codes[0] << k.codes[1];
  }
}

}  // namespace
}  // namespace brisko::payroll
