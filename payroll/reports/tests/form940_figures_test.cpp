/*
 * Checks the annual federal unemployment figures against amounts worked out by hand, then the
 * balance after deposits and the search for the files that hold a given year. The figure tests
 * first fill the fixture's shared employees and checks, then open the year and compute the form
 * from a new run. The balance tests need no payroll records, and the year search works in a
 * temporary folder.
 */
#include "payroll/reports/form940_figures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "payroll/reports/tests/tax_form_fixture.h"

namespace brisko::payroll {
namespace {

using test::kAnn;
using test::kBen;

using test::c;

class Form940FiguresTest : public ::testing::Test, public test::TaxFormFixture {
 protected:
  // Ann 5000.00 a quarter with `cafeteria` of other income, Ben `benGross` a quarter.
  void twoEmployees(std::int64_t annGross, std::int64_t cafeteria, std::int64_t benGross, bool benExempt) {
    // Slot 1 here gives slot 1 of each check's OtherIncome its meaning, so the two indexes must
    // stay the same.
    cfg.OtherIncomeType[1] = kIncomeCafeteria;
    employees.resize(2);
    employees[1].EmpFlags = benExempt ? 1 << kExemptFuiSui : 0;
    checks.clear();
    for (int m : {2, 5, 8, 11}) {
      checks.push_back(test::payOf({kAnn, m, 10, annGross, 0, 0, 0, 0}));
      checks.back().OtherIncome[1] = static_cast<float>(cafeteria) / 100;
      if (benGross != 0) checks.push_back(test::payOf({kBen, m, 10, benGross, 0, 0, 0, 0}));
    }
  }
  Form940Figures year() {
    open(PeriodKind::Year, dayNumberOf(2005, 12, 31));
    return computeForm940(run());
  }
};

TEST_F(Form940FiguresTest, SectionOneTwentyFiveAndAFamilyEmployee) {
  twoEmployees(500000, 30000, 250000, true);
  const Form940Figures f = year();
  EXPECT_TRUE(f.haveFui);
  EXPECT_EQ(f.lineA, c(23800));
  EXPECT_EQ(f.stateB1, "CA");
  EXPECT_EQ(f.line1, c(3120000));
  EXPECT_EQ(f.line2, c(1120000));
  EXPECT_EQ(f.line2Text, "Section 125 / Family Employee(s)");
  // Ann's 20000.00 less the 7000.00 limit leaves 13000.00, and 0.8% of the 7000.00 is the tax of
  // 56.00.
  EXPECT_EQ(f.line3, c(1300000));
  EXPECT_EQ(f.line4, c(2420000));
  EXPECT_EQ(f.line5, c(700000));
  EXPECT_EQ(f.line6, c(5600));
  EXPECT_FALSE(f.partII);
  EXPECT_EQ(f.quarterTax[0], c(4000));  // 5000.00 of the first quarter,
  EXPECT_EQ(f.quarterTax[1], c(1600));  // 2000.00 of the second,
  EXPECT_EQ(f.quarterTax[2], Currency());  // nothing later
}

TEST_F(Form940FiguresTest, LineTwoTextsAndTheWageLimit) {
  struct Case {
    std::int64_t annGross, cafeteria, benGross;
    bool benExempt;
    const char* text;
    std::int64_t line5;
  };
  for (const Case& k : {Case{150000, 30000, 0, false, "Section 125", 600000},
                        Case{150000, 0, 250000, true, "Family Employee(s)", 600000},
                        Case{150000, 0, 0, false, "", 600000}, Case{500000, 0, 250000, false, "", 1400000}}) {
    twoEmployees(k.annGross, k.cafeteria, k.benGross, k.benExempt);
    const Form940Figures f = year();
    EXPECT_EQ(f.line2Text, k.text) << k.annGross;
    EXPECT_EQ(f.line5, c(k.line5)) << k.annGross;
  }
}

TEST_F(Form940FiguresTest, NoFuiRowWhenEveryoneIsExemptOrNoneIsNamed) {
  twoEmployees(500000, 0, 250000, true);
  employees[0].EmpFlags = 1 << kExemptFuiSui;
  EXPECT_FALSE(year().haveFui);
  twoEmployees(500000, 0, 0, false);
  // twoEmployees does not touch Ann's flags, so her exemption is cleared here; otherwise it could
  // be the cause of the missing row instead of the tax name.
  employees[0].EmpFlags = 0;
  cfg.EmployerTaxName[0] = "SDI";
  EXPECT_FALSE(year().haveFui);
  cfg.EmployerTaxName[0] = "FUTA";
  EXPECT_TRUE(year().haveFui);
}

TEST(Form940Balance, DepositsAgainstTheTax) {
  struct Case {
    std::int64_t deposits, line8, line9;
    bool showLine7, overpaid, voucher;
  };
  // Against a tax of 56.00, deposits of 60.00 leave 4.00 overpaid and 50.00 leave 6.00 due. The
  // voucher goes with a balance due; an exact payment leaves both lines zero.
  for (const Case& k : {Case{0, 5600, 0, false, false, true}, Case{5600, 0, 0, true, false, false},
                        Case{6000, 0, 400, true, true, false}, Case{5000, 600, 0, true, false, true}}) {
    const Form940Balance b = form940Balance(c(5600), c(k.deposits));
    EXPECT_EQ(b.line8, c(k.line8)) << k.deposits;
    EXPECT_EQ(b.line9, c(k.line9)) << k.deposits;
    EXPECT_EQ(b.showLine7, k.showLine7) << k.deposits;
    EXPECT_EQ(b.overpaid, k.overpaid) << k.deposits;
    EXPECT_EQ(b.voucher, k.voucher) << k.deposits;
  }
}

TEST(Form940Year, TheYearsFilesAreOnlyRead) {
  testing::TempFolder dir;
  EXPECT_EQ(findForm940Year(dir.path(), 2005), Form940Year::Current);
  EXPECT_EQ(findForm940Year(dir.path(), 2006), Form940Year::NotFound);
  // Looking for a year must not create the files it looks for.
  EXPECT_FALSE(std::filesystem::exists(dir.file("PRKVPR.PRC")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("NKVPR.PRC")));
  dir.write("NKVPR.PRC", test::fileOf(std::vector{test::payOf({kAnn, 1, 7, 100, 0, 0, 0, 0})}));
  EXPECT_EQ(findForm940Year(dir.path(), 2004), Form940Year::InParkedYearFiles);
  // With both files present the previous year's wins, and its lower-case name is found too.
  dir.write("prkvpr.prc", test::fileOf(std::vector{test::payOf({kAnn, 1, 7, 100, 0, 0, 0, 0})}));
  EXPECT_EQ(findForm940Year(dir.path(), 2006), Form940Year::InPreviousYearFiles);
  // Five bytes do not make a usable check file, so the search falls back to the parked one.
  dir.write("prkvpr.prc", "short");
  EXPECT_EQ(findForm940Year(dir.path(), 2006), Form940Year::InParkedYearFiles);
}

}  // namespace
}  // namespace brisko::payroll
