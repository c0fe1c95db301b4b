/*
 * Checks how W-2 and W-3 figures are made: finding the file set of the tax year, summing the
 * checks of each employee, giving deduction slots a box on the form, and turning year totals into
 * box amounts. Small builders make the records, which the tests either write to a temporary folder
 * for readW2Data or hand straight to the calculating functions. Shared indexes tie the steps
 * together: slot k of the configuration describes the deduction totalled at kDedSlot0 + k, and
 * employees count from 1, with entry 0 a placeholder in both emps and totals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "payroll/entry/payroll_types.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/reports/w2_data.h"
#include "platform/testing/temp_folder.h"
#include "runtime/day_date.h"
#include "runtime/tests/money.h"

namespace brisko::payroll {
namespace {

using test::employee;
using test::fileOf;

using ::brisko::testing::money;

PayrollPrcRec check(std::int32_t key, int year, int month, std::vector<std::int64_t> cents) {
  PayrollPrcRec c = test::paycheck(key, dayNumberOf(year, month, 15), 0);
  for (std::size_t i = 0; i < cents.size(); ++i) c.Amounts[i] = money(cents[i]);
  return c;
}

// The set sorts the names, so two listings compare equal whatever order the directory iterator
// returns them in.
std::set<std::string> folderFiles(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(dir)) names.insert(f.path().filename().string());
  return names;
}

TEST(W2YearData, TakesTheFirstSetWhoseFirstCheckIsInTheTaxYear) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> prcYears;  // file, year of its only check; 0 = empty file
    bool found;
    const char* prc;
    const char* emp;
  };
  // The rows fix the search order KVPR, PRKVPR, NKVPR for tax year 2005. In the first row two sets
  // hold 2005, so the earlier one has to win. When no set matches, found is false and the names
  // fall back to the KVPR pair.
  const std::vector<Case> cases = {
      {"current holds the year", {{"KVPR.PRC", 2005}, {"PRKVPR.PRC", 2005}}, true, "KVPR.PRC", "KVPR.EMP"},
      {"prior year after a new year", {{"KVPR.PRC", 2006}, {"PRKVPR.PRC", 2005}}, true, "PRKVPR.PRC", "PRKVPR.EMP"},
      {"parked while the prior year is worked", {{"KVPR.PRC", 2004}, {"NKVPR.PRC", 2005}}, true, "NKVPR.PRC", "NKVPR.EMP"},
      {"empty files are passed over", {{"KVPR.PRC", 0}, {"PRKVPR.PRC", 0}, {"NKVPR.PRC", 2005}}, true, "NKVPR.PRC", "NKVPR.EMP"},
      {"no check of the year", {{"KVPR.PRC", 2006}, {"PRKVPR.PRC", 2004}}, false, "KVPR.PRC", "KVPR.EMP"},
      {"no files at all", {}, false, "KVPR.PRC", "KVPR.EMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brisko::testing::TempFolder dir;
    for (const auto& [file, year] : c.prcYears) {
      // Year 0 writes a file of no bytes, which is a different case from a file that is absent.
      // The search has to go on past both.
      dir.write(file, year == 0 ? std::string() : fileOf(std::vector{check(111223333, year, 3, {100})}));
    }
    // Taken after the writes and before the read, so a file that readW2Data creates or deletes
    // shows up as a difference.
    const auto before = folderFiles(dir.path());
    const W2YearData d = readW2Data(dir.path() + "/");
    EXPECT_EQ(d.found, c.found);
    EXPECT_EQ(d.prcFileName, c.prc);
    EXPECT_EQ(d.empFileName, c.emp);
    EXPECT_FALSE(d.error);
    // Missing sets are not created and empty files not deleted.
    EXPECT_EQ(folderFiles(dir.path()), before);
    if (!c.found) {
      EXPECT_EQ(d.empCount, 0);
      EXPECT_EQ(d.checkCount, 0);
    }
  }
}

// Key 111223333 stands twice in the employee file. The first record, employee 1, gets all the
// checks of that key, and the twin, employee 3, stays at zero.
TEST(W2YearData, SumsEachEmployeesChecksInCents) {
  brisko::testing::TempFolder dir;
  dir.write("KVPR.EMP", fileOf(std::vector{employee(111223333, "Ann", "Cole"), employee(222334444, "Ben", "Doe"),
                                           employee(111223333, "Ann", "Twin"), employee(333445555, "Carl", "Evans")}));
  // Raw currency counts ten-thousandths, so it can hold parts of a cent that the whole cents taken
  // by check() cannot express.
  PayrollPrcRec fraction = check(111223333, 2005, 2, {});
  fraction.Amounts[kGrossPay] = Currency::fromRaw(1000050);  // 100.005 rounds to 100.01
  fraction.Amounts[kDedSlot0 + 5] = Currency::fromRaw(12344);  // 1.2344 to 1.23
  PayrollPrcRec deleted = check(222334444, 2005, 3, {99999});
  // Set after check() has built the record, since check() puts a real date there. The date is what
  // marks the record as deleted, and its 999.99 must not reach Ben's 6000.00.
  deleted.CheckDate = PayrollPrcRec::kDeletedDate;
  dir.write("KVPR.PRC", fileOf(std::vector{
                            check(111223333, 2005, 1, {400000, 40000, 24800, 5800, 10000, 0, 0, 0, 0, 0, 300000}),
                            check(222334444, 2005, 1, {600000, 70000}),
                            fraction,
                            check(999999999, 2005, 2, {500000}),  // nobody's check
                            check(111223333, 2005, 3, {400000, 40000, 24800, 5800, 10000, 0, 0, 0, 0, 0, 300000}),
                            deleted,
                        }));
  const W2YearData d = readW2Data(dir.path() + "/");
  ASSERT_TRUE(d.found);
  // Counts the records in the file, not the ones that were summed: the deleted check and the one
  // without an employee are among the six.
  EXPECT_EQ(d.checkCount, 6);
  ASSERT_EQ(d.empCount, 4);
  // Four employees and the placeholder at index 0, which lets the rows below use employee numbers
  // as indexes.
  ASSERT_EQ(d.totals.size(), 5u);
  struct Row {
    int emp;
    int amount;
    Currency want;
  };
  // Employee 1's gross is 4000.00 + 4000.00 + 100.01 = 8100.01. Employees 3 and 4 are zero for
  // different reasons: one is the repeated key, the other has no check.
  const std::vector<Row> rows = {
      {1, kGrossPay, money(810001)}, {1, kFederalWh, money(80000)}, {1, kSocSec, money(49600)},
      {1, kMedicare, money(11600)},  {1, kDedSlot0, money(20000)},  {1, kDedSlot0 + 5, money(123)},
      {1, kNetPay, money(600000)},   {2, kGrossPay, money(600000)}, {2, kFederalWh, money(70000)},
      {3, kGrossPay, money(0)},      {4, kGrossPay, money(0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "employee " << r.emp << " amount " << r.amount);
    EXPECT_EQ(d.totals[static_cast<std::size_t>(r.emp)][static_cast<std::size_t>(r.amount)], r.want);
  }
}

// The check file alone decides whether a set is found, so found stays true without employees.
// Totals then holds just its placeholder, and looking for the employee file must not create it.
TEST(W2YearData, EmployeeFileMissingGivesNoEmployees) {
  brisko::testing::TempFolder dir;
  dir.write("PRKVPR.PRC", fileOf(std::vector{check(111223333, 2005, 1, {100})}));
  const W2YearData d = readW2Data(dir.path() + "/");
  EXPECT_TRUE(d.found);
  EXPECT_EQ(d.empCount, 0);
  EXPECT_EQ(d.totals.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/PRKVPR.EMP"));
}

// Codes come out in the order first met, not sorted. The empty code and the one of two spaces
// count as the same blank state, so five employees give three codes.
TEST(W2YearData, StateListTakesEachStateOnceAndBlankAsXX) {
  W2YearData d;
  // Makes the placeholder at index 0, so the five employees pushed next are numbers 1 to 5 and
  // match empCount.
  d.emps.resize(1);
  for (const char* st : {"CA", "", "NV", "CA", "  "}) {
    PayrollEmpRec e;
    e.StateTable = st;
    d.emps.push_back(e);
  }
  d.empCount = 5;
  EXPECT_EQ(w2StateCodes(d), (std::vector<std::string>{"CA", "{XX}", "NV"}));
}

// Element k of the list becomes slot k. Each typed slot starts without a limit, and a test that
// needs one overwrites it afterwards.
PayrollCfgRec slotConfig(std::vector<std::pair<int, const char*>> typed) {
  PayrollCfgRec cfg;
  for (std::size_t k = 0; k < typed.size(); ++k) {
    cfg.DedSlotType[k] = static_cast<std::int16_t>(typed[k].first);
    cfg.DedSlotHeading[k] = typed[k].second;
    cfg.DedSlotLimit[k] = PayrollCfgRec::kNoLimit;
  }
  return cfg;
}

// In the array, box[0] is 14a and box[5] is box 19. Headings come back padded to ten characters.
// State withholding, tips and advance EIC get no place here, and a retirement slot only sets the
// flag.
TEST(W2Boxes, PlacesHeadingsWithLocalTaxPreference) {
  const std::string nu = kW2NotUsed;
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
    std::array<std::string, 6> boxes;
    bool retirement;
  };
  const std::vector<Case> cases = {
      {"nothing offered", {{kDedStateWh, "State WH"}, {kDedTips, "Tips Ded"}, {kDedAdvEic, "Adv EIC"}},
       {nu, nu, nu, nu, nu, nu}, false},
      {"NYC WH before Local WH in box 19",
       {{kDedStateWh, "State WH"}, {kDedLocalWh, "Local WH"}, {kDedNycWh, "NYC WH"}},
       {"Local WH  ", nu, nu, nu, nu, "NYC WH    "}, false},
      {"SDI before WA L&I, the rest by type",
       {{kDedWaLi, "WA L&I"}, {kDedMedIns, "Med Ins"}, {kDedSdiTax, "SDI Tax"}, {kDedMisc, "Misc"}},
       {"Misc      ", "Med Ins   ", "WA L&I    ", nu, nu, "SDI Tax   "}, false},
      {"no local type: box 19 takes what is left last",
       {{kDedUnion, "Union"}, {kDedMisc, "Misc"}, {kDedOther, "Other"}, {kDedDraw, "Draw"}, {kDedFixed1, "Fixed 1"},
        {kDedFixed2, "Fixed 2"}},
       {"Misc      ", "Other     ", "Draw      ", "Union     ", "Fixed 1   ", "Fixed 2   "}, false},
      {"second slot of a type not offered, retirement noted",
       {{kDedOther, "Other A"}, {kDedOther, "Other B"}, {kDedRetirement, "401k"}},
       {"Other A   ", nu, nu, nu, nu, nu}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const W2Boxes b = buildW2Boxes(slotConfig(c.typed));
    EXPECT_EQ(b.box, c.boxes);
    EXPECT_EQ(b.retirement, c.retirement);
  }
}

// The build puts Misc in box[0], Med Ins in box[1] and Local in box[5]. A box offers its own
// heading and those no other box holds, so the unused box 2 has nothing but the not-used entry.
TEST(W2Boxes, DropDownOffersAHeadingInOneBoxOnly) {
  const W2Boxes b = buildW2Boxes(slotConfig({{kDedMisc, "Misc"}, {kDedMedIns, "Med Ins"}, {kDedLocalWh, "Local"}}));
  EXPECT_EQ(w2BoxChoices(b, 0), (std::vector<std::string>{kW2NotUsed, "Misc      "}));
  EXPECT_EQ(w2BoxChoices(b, 2), (std::vector<std::string>{kW2NotUsed}));
  // The box is cleared in a copy, because building again from the same slots would put Med Ins
  // straight back.
  W2Boxes freed = b;
  freed.box[1] = kW2NotUsed;
  EXPECT_EQ(w2BoxChoices(freed, 3), (std::vector<std::string>{kW2NotUsed, "Med Ins   "}));
}

// Year totals: gross, federal, SS, Medicare, then slots 1 to 6.
W2Totals totals(std::vector<std::int64_t> cents) {
  // Starts from zeros, so a short list means nothing was earned or withheld in the remaining
  // amounts.
  W2Totals t{};
  for (std::size_t i = 0; i < cents.size(); ++i) t[i] = money(cents[i]);
  return t;
}

// The first row traces the main rules: 95000.00 gross less 5000.00 deferred is 90000.00 in box 1.
// Social Security wages are the gross capped at 90000.00, less 1000.00 tips, or 89000.00. Medicare
// wages keep the full 95000.00.
TEST(W2Amounts, FillsTheBoxesFromTheYearTotals) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
    std::vector<float> limits;  // by slot; missing = none
    W2Totals t;
    const char* state;
    int flags;
    std::vector<std::pair<int, std::int64_t>> want;  // slot, cents; other slots 0
  };
  // The row on capping fixes the order of steps: 100000.00 is cut to 90000.00 first and then loses
  // 2000.00 tips, giving 88000.00. Taking tips off first would give 90000.00.
  const std::vector<Case> cases = {
      {"retirement and tips",
       {{kDedRetirement, "401k"}, {kDedTips, "Tips Ded"}},
       {},
       totals({9500000, 0, 0, 0, 500000, 100000}),
       "CA",
       0,
       {{kW2Wages, 9000000}, {kW2SsWages, 8900000}, {kW2MedWages, 9500000}, {kW2SsTips, 100000}, {kW2Box12a, 500000}}},
      {"state wages up to the state limit, federal and FICA taxes",
       {{kDedStateWh, "State WH"}},
       {7000.0f},
       totals({800000, 80000, 49600, 11600, 20000}),
       "CA",
       0,
       {{kW2Wages, 800000}, {kW2FedWh, 80000}, {kW2SsWages, 800000}, {kW2SsTax, 49600}, {kW2MedWages, 800000},
        {kW2MedTax, 11600}, {kW2StateWages, 700000}, {kW2StateTax, 20000}}},
      {"no state slot: no state wages; exempt from SS and Medicare",
       {},
       {},
       totals({800000}),
       "CA",
       (1 << 2) | (1 << 3),
       {{kW2Wages, 800000}}},
      {"Pennsylvania adds deferrals back to state wages, within the limit",
       {{kDedStateWh, "State WH"}, {kDedRetirement, "401k"}},
       {0.0f},
       totals({1000000, 0, 0, 0, 30000, 100000}),
       "PA",
       0,
       {{kW2Wages, 900000}, {kW2SsWages, 1000000}, {kW2MedWages, 1000000}, {kW2StateWages, 1000000},
        {kW2StateTax, 30000}, {kW2Box12a, 100000}}},
      {"advance EIC kept negative",
       {{kDedAdvEic, "Adv EIC"}},
       {},
       totals({100000, 0, 0, 0, -30000}),
       "CA",
       0,
       {{kW2Wages, 100000}, {kW2SsWages, 100000}, {kW2MedWages, 100000}, {kW2AdvEic, -30000}}},
      {"SS wages capped before tips come off",
       {{kDedTips, "Tips Ded"}},
       {},
       totals({10000000, 0, 0, 0, 200000}),
       "CA",
       0,
       {{kW2Wages, 10000000}, {kW2SsWages, 8800000}, {kW2MedWages, 10000000}, {kW2SsTips, 200000}}},
      {"NYC WH in box 19 with local wages = box 1; Local WH in 14a",
       {{kDedLocalWh, "Local WH"}, {kDedNycWh, "NYC WH"}, {kDedRetirement, "401k"}},
       {},
       totals({500000, 0, 0, 0, 4000, 9000, 50000}),
       "NY",
       0,
       {{kW2Wages, 450000}, {kW2SsWages, 500000}, {kW2MedWages, 500000}, {kW2Box12a, 50000}, {kW2Box14a, 4000},
        {kW2LocalTax, 9000}, {kW2LocalWages, 450000}}},
      {"a local limit caps the gross in box 18",
       {{kDedLocalWh, "City Tax"}, {kDedMisc, "Misc"}, {kDedRetirement, "401k"}},
       {4000.0f},
       totals({500000, 0, 0, 0, 2500, 700, 50000}),
       "OH",
       0,
       {{kW2Wages, 450000}, {kW2SsWages, 500000}, {kW2MedWages, 500000}, {kW2Box12a, 50000}, {kW2Box14a, 700},
        {kW2LocalTax, 2500}, {kW2LocalWages, 400000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PayrollCfgRec cfg = slotConfig(c.typed);
    // Replaces the no-limit value for the slots listed. The Pennsylvania row sets 0 and still
    // expects state wages of 10000.00, so a zero limit does not cap wages at nothing.
    for (std::size_t k = 0; k < c.limits.size(); ++k) cfg.DedSlotLimit[k] = c.limits[k];
    PayrollEmpRec e = employee(111223333, "Ann", "Cole", c.flags);
    e.StateTable = c.state;
    const W2Amounts a = w2Amounts(cfg, buildW2Boxes(cfg), e, c.t, money(0));
    // Starts at zero and is compared over its whole length, so an amount that lands in a box the
    // row does not list fails too.
    W2Amounts want{};
    for (const auto& [slot, cents] : c.want) want[static_cast<std::size_t>(slot)] = money(cents);
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "slot " << i);
      EXPECT_EQ(a[i], want[i]);
    }
  }
}

// Dan has no wages, so he adds no form and his 50.00 of allocated tips is left out: 10.00 + 2.50 =
// 12.50. Wages add up to 8000.00 + 12000.00 + 6000.00 = 26000.00.
TEST(W3Totals, SumsTheFormsOfEmployeesWithWages) {
  const PayrollCfgRec cfg = slotConfig({{kDedStateWh, "State WH"}});
  W2YearData d;
  d.emps = {PayrollEmpRec{}, employee(111223333, "Ann", "Cole"), employee(222334444, "Ben", "Doe"),
            employee(444556666, "Dan", "Idle"), employee(333445555, "Carl", "Evans")};
  d.totals = {W2Totals{}, totals({800000, 80000, 49600, 11600, 20000}), totals({1200000, 140000, 74400, 17400, 36000}),
              totals({0, 0, 0, 0, 0}), totals({600000, 48000, 37200, 8700, 12000})};
  d.empCount = 4;
  const std::vector<Currency> tips = {money(0), money(1000), money(0), money(5000), money(250)};
  const W3Totals w = w3Totals(cfg, buildW2Boxes(cfg), d, tips);
  EXPECT_EQ(w.forms, 3);
  W2Amounts want{};
  for (const auto& [slot, cents] : std::vector<std::pair<int, std::int64_t>>{
           {kW2Wages, 2600000}, {kW2FedWh, 268000}, {kW2SsWages, 2600000}, {kW2SsTax, 161200},
           {kW2MedWages, 2600000}, {kW2MedTax, 37700}, {kW2StateWages, 2600000}, {kW2StateTax, 68000},
           {kW2AllocTips, 1250}}) {
    want[static_cast<std::size_t>(slot)] = money(cents);
  }
  EXPECT_EQ(w.sums, want);
}

// The whole code has to match: "DD" is refused although it begins with a code that counts.
TEST(W2Codes, RetirementMarkOnlyForItsCodes) {
  for (const char* code : {"D", "E", "F", "G", "H", "S"}) EXPECT_TRUE(w2RetirementCode(code)) << code;
  for (const char* code : {"C", "", "A", "DD"}) EXPECT_FALSE(w2RetirementCode(code)) << code;
}

}  // namespace
}  // namespace brisko::payroll
