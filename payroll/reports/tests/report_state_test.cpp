/*
 * Checks the shared figures behind the reports: the column grid, the department table, the form
 * texts and the employee balances. The grid follows from the configuration, while departments and
 * balances accumulate in a ReportState that reports read afterwards. The balance test loads a real
 * paycheck file, because the totals are built from stored checks matched to employees.
 */
#include "payroll/reports/report_state.h"

#include <gtest/gtest.h>

#include "payroll/entry/payroll_load.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

using test::employee;
using test::fileOf;

TEST(ReportState, ColumnGridOfTheNormalAndTheWideLayout) {
  PayrollCfgRec cfg;
  ReportLayout l = WideLayout(cfg);
  EXPECT_EQ(netPayColumnX(l), 11040);
  EXPECT_EQ(headingRuleWidth(l), 11290);
  EXPECT_EQ(headingRuleChars(l), 108);
  // Filling the fifth deduction slot is enough to switch to the wide grid; with the default
  // configuration the normal one applies.
  cfg.DedSlotType[4] = 1;
  l = WideLayout(cfg);
  EXPECT_EQ(l.ReportLeft, 720);
  EXPECT_EQ(amountColumnX(l, 0), 3120);
  EXPECT_EQ(netPayColumnX(l), 13920);
  EXPECT_EQ(headingRuleWidth(l), 13450);
  EXPECT_EQ(headingRuleChars(l), 127);
}

TEST(ReportState, DepartmentsIgnoreLetterCaseSortWithTheirRowsAndGrowPastAHundred) {
  ReportState r;
  ClearTotals(r);
  EXPECT_EQ(AddDept(r, "SHOP  "), 1);
  EXPECT_EQ(AddDept(r, "OFFICE"), 2);
  EXPECT_EQ(AddDept(r, "shop  "), 1);
  r.DeptTable[1][0] = Currency::fromUnits(40);
  r.DeptTable[2][0] = Currency::fromUnits(8);
  // Sorting must move each amount row with its name: OFFICE takes row 1 with its 8.00 and SHOP
  // goes to row 2 with its 40.00.
  SortDepts(r);
  EXPECT_EQ(r.DeptList[1], "OFFICE");
  EXPECT_EQ(r.DeptTable[1][0], Currency::fromUnits(8));
  EXPECT_EQ(r.DeptTable[2][0], Currency::fromUnits(40));
  for (int i = 3; i <= 150; ++i) EXPECT_EQ(AddDept(r, "D" + std::to_string(i)), i);
  // Writing to the last row and then reading row 1 shows that growth kept the earlier amounts and
  // that the rows do not overlap.
  r.DeptTable[150][6] = Currency::fromUnits(1);
  EXPECT_EQ(r.DeptTable[1][0], Currency::fromUnits(8));
}

TEST(ReportState, FormAmountsAndEmployerTexts) {
  struct Case {
    std::int64_t cents;
    const char* text;
  };
  // Thousands are split by blanks for positive amounts, while the negative one stays ungrouped:
  // -123450 cents gives -1234.50.
  for (const Case& c : {Case{123450, "1 234.50"}, Case{123456700, "1 234 567.00"}, Case{1230, "12.30"},
                        Case{99999, "999.99"}, Case{0, "0.00"}, Case{-123450, "-1234.50"}}) {
    EXPECT_EQ(FormAmount(Currency::fromCents(c.cents)), c.text);
  }
  PayrollCfgRec cfg;
  cfg.FederalId = "  12-3456789";
  EXPECT_EQ(EmployerDataStr(cfg, 5), "Fed ID: 12-3456789");
  EXPECT_EQ(EmployerDataStr(cfg, 1).size(), 32u);
  EXPECT_EQ(EmployerDataStr(cfg, 7), "");
}

TEST(ReportState, BalancesOfTheYearTheQuarterAndThePeriod) {
  testing::TempFolder dir;
  // The last key has no employee row, so its 250.00 check tests what happens to unmatched pay.
  const std::int32_t ann = 111223333, ben = 222334444, carl = 333445555, nobody = 999887777;
  auto check = [](std::int32_t key, int month, int day, std::int64_t grossCents) {
    PayrollPrcRec c = test::paycheck(key, dayNumberOf(2005, month, day), grossCents);
    c.OtherIncome[0] = 0.1f;
    return c;
  };
  dir.write("KVPR.PRC", fileOf(std::vector{check(ann, 1, 7, 100000), check(ben, 1, 7, 50000), check(ann, 1, 21, 100000),
                                           check(nobody, 2, 4, 25000), check(ann, 2, 18, 100000),
                                           check(ann, 3, 4, 100000), check(ann, 3, 18, 100000),
                                           check(carl, 3, 18, 80000), check(ann, 4, 1, 100000)}));
  PayrollStore s;
  s.EmpCount = 3;
  GrowEmpArray(s);
  s.EmpArray[1] = employee(ann, "Ann", "Cole");
  s.EmpArray[2] = employee(ben, "Ben", "Doe");
  s.EmpArray[3] = employee(carl, "Carl", "Evans");
  ASSERT_EQ(OpenDataFiles(s, dir.path()).status, LoadStatus::Loaded);

  ReportState r;
  ASSERT_TRUE(CalcBalances(r, s, 9, 9));
  EXPECT_TRUE(r.BalancesCurrent);
  // Ann has six checks of 1000.00. Row 0 holds the sum over employees, 6000 + 500 + 800 = 7300,
  // without the unmatched 250.00.
  EXPECT_EQ(r.EmpYearTotals[1][kGrossPay], Currency::fromUnits(6000));
  EXPECT_EQ(r.EmpQuarterTotals[1][kGrossPay], Currency::fromUnits(1000));
  EXPECT_EQ(r.EmpPeriodTotals[1][kGrossPay], Currency::fromUnits(1000));
  EXPECT_EQ(r.EmpYearTotals[0][kGrossPay], Currency::fromUnits(7300));
  EXPECT_EQ(r.EmpQuarterTotals[0][kGrossPay], Currency::fromUnits(1000));
  EXPECT_EQ(r.EmpQuarterTotals[0][11], Currency::fromCents(10));  // 0.1 as typed, once
  // Row 0 of the period totals stays zero even though Ann's own period row is filled, so a report
  // cannot take its period sum from there.
  EXPECT_EQ(r.EmpPeriodTotals[0][kGrossPay], Currency());

  // A quarter ending in March counts from January 1; stopping leaves the balances stale.
  ASSERT_TRUE(CalcBalances(r, s, 1, 8));
  // Checks 1 to 8 give 5 * 1000 + 500 + 800 = 6300. The same state was used before, so this also
  // shows that old totals are cleared first.
  EXPECT_EQ(r.EmpQuarterTotals[0][kGrossPay], Currency::fromUnits(6300));
  ReportState stopped;
  EXPECT_FALSE(CalcBalances(stopped, s, 1, 8, [](double) { return false; }));
  EXPECT_FALSE(stopped.BalancesCurrent);
}

}  // namespace
}  // namespace brisko::payroll
