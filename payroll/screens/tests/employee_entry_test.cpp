// The employee screen's rules on their own: names, the state of a city line, Social Security
// numbers, the texts of amounts and the record the screen saves.
#include <gtest/gtest.h>

#include "payroll/screens/employee_entry.h"
#include "runtime/bytes.h"

namespace brisko::payroll {
namespace {

// NameSplit is the position of the last name counted from 1. "Mary" with three characters after it
// gives 4 + 3 + 1 = 8, with or without an initial. The whole name is cut at 32 characters, which
// costs the longest case its last letters.
TEST(EmployeeNames, InitialOrTwoBlanksBeforeTheLastName) {
  const struct {
    const char* first;
    const char* initial;
    const char* last;
    const char* name;
    int split;
  } cases[] = {
      {"Mary", "", "Smith", "Mary   Smith", 8},
      {"Mary", "J", "Smith", "Mary J Smith", 8},
      {" Mary ", " ", " Smith Jr.", "Mary   Smith Jr.", 8},
      {"Bartholomew", "Q", "Fitzgerald-Worthington", "Bartholomew Q Fitzgerald-Worthin", 15},
  };
  for (const auto& c : cases) {
    const ComposedName n = composeEmpName(c.first, c.initial, c.last);
    EXPECT_EQ(n.EmpName, c.name) << c.first;
    EXPECT_EQ(n.NameSplit, c.split) << c.first;
  }
}

// The two names share 29 characters and the last name goes first: 12 for it leave 17 of the 20 for
// the first name.
TEST(EmployeeNames, FirstNameGivesWayToTheLastName) {
  EXPECT_EQ(fitFirstName("Mary", "Smith"), "Mary");
  EXPECT_EQ(fitFirstName(std::string(20, 'F'), std::string(12, 'L')), std::string(17, 'F'));
}

// Words are split at blanks, so "Fresno,CA" is one word and yields no state. A ZIP need not
// follow, and small letters come back as capitals.
TEST(CityLine, StateIsTheTwoLetterWordBeforeTheZip) {
  const struct {
    const char* line;
    const char* state;
  } cases[] = {
      {"Sacramento, CA 95814", "CA"}, {"Springfield, il 62704-1234", "IL"}, {"Springfield 62704", ""},
      {"Boston MA", "MA"},            {"Fresno,CA 93650", ""},            {"", ""},
      {"12345", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(stateFromCityLine(c.line), c.state) << c.line;
}

// The key is a plain number, so leading zeros vanish from it and formatSsn has to pad them back to
// nine digits.
TEST(SocialSecurityNumbers, NineDigitsWithOrWithoutDashes) {
  EXPECT_EQ(ssnKey("123-45-6789"), 123456789);
  EXPECT_EQ(ssnKey("001020003"), 1020003);
  // Pasted text with a letter or a blank is no number, whatever its length.
  for (const char* bad : {"12345678", "1234567890", "12345678O", "123 45 678", ""}) {
    EXPECT_FALSE(ssnKey(bad)) << bad;
  }
  EXPECT_EQ(formatSsn(1020003), "001-02-0003");
}

// One float holds both kinds: positive is an amount, negative a percentage. A percentage is
// capped, so "150%" becomes -100.
TEST(AmountTexts, FixedDeductionsAndPercentages) {
  EXPECT_EQ(formatFixedDed(25), "25.00");
  EXPECT_EQ(formatFixedDed(-2.5f), "2.50%");
  EXPECT_EQ(parseFixedDed(" 12.5 "), 12.5f);
  EXPECT_EQ(parseFixedDed("2.5%"), -2.5f);
  EXPECT_EQ(parseFixedDed("150%"), -100.0f);
  EXPECT_EQ(formatPayRate(25), "25.00");
  EXPECT_EQ(formatPayRate(12.3456f), "12.3456");
}

// The lists run in opposite order to the period counts. For an unlisted count such as 100 the two
// functions differ: index 0 for the employee, 2 for the configuration.
TEST(PayPeriods, ListIndexOfStoredPeriods) {
  const struct {
    int periods, employee, configured;
  } cases[] = {{1, 6, 6}, {4, 5, 5}, {12, 4, 4}, {24, 3, 3}, {26, 2, 2}, {52, 1, 1}, {260, 0, 0}, {100, 0, 2}, {0, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(employeePayPeriodIndex(c.periods), c.employee) << c.periods;
    EXPECT_EQ(defaultPayPeriodIndex(c.periods), c.configured) << c.periods;
  }
}

// Blank padding and letter case do not matter, and one matching row is enough.
TEST(UnemploymentTaxRows, NamedForFederalOrStateUnemployment) {
  PayrollCfgRec cfg;
  cfg.EmployerTaxName = {"SDI    ", "       ", "Futa   ", ""};
  EXPECT_TRUE(unemploymentTaxConfigured(cfg));
  cfg.EmployerTaxName = {"SDI", "WC", "", "I"};
  EXPECT_FALSE(unemploymentTaxConfigured(cfg));
  cfg.EmployerTaxName[1] = "suta";
  EXPECT_TRUE(unemploymentTaxConfigured(cfg));
}

TEST(Departments, MoreThan100AreCountedOnlyPast100Employees) {
  PayrollStore s;
  s.EmpCount = 101;
  GrowEmpArray(s);
  // i % 99 yields 99 names, D0 to D98, with D1 used twice. OLD on employee 101 makes the
  // hundredth, so NEW would be one too many. Leaving OLD out brings the count back to 100.
  for (int i = 1; i <= 100; ++i) s.EmpArray[static_cast<std::size_t>(i)].Department = "D" + std::to_string(i % 99);
  s.EmpArray[101].Department = "OLD";
  // 100 departments so far; "d5" is one of them in another letter case.
  EXPECT_FALSE(tooManyDepartments(s, 0, "d5"));
  EXPECT_TRUE(tooManyDepartments(s, 0, "NEW"));
  // The employee being edited does not count with the department he leaves.
  EXPECT_FALSE(tooManyDepartments(s, 101, "NEW"));
  s.EmpCount = 100;
  EXPECT_FALSE(tooManyDepartments(s, 0, "NEW"));
}

// An empty allowance box differs from a typed "0": empty copies the federal count, "0" stays 0.
// Routing numbers are kept as integers without their leading zero, and allowances stop at 255.
TEST(EmployeeRecord, BlankStateAllowancesTakeTheFederalOnes) {
  EmployeeFields f;
  f.first = "Ann";
  f.last = "Lee";
  f.fedAllowances = "3";
  f.routing = "021000021";
  f.account = " 555 ";
  PayrollEmpRec e = buildEmployee(f);
  EXPECT_EQ(e.StateAllowances, 3);
  EXPECT_EQ(e.DdRouting, 21000021);
  EXPECT_EQ(e.DdAccount, "555");
  EXPECT_EQ(e.Department, "0");
  f.stateAllowances = "0";
  f.routing = "";
  EXPECT_EQ(buildEmployee(f).StateAllowances, 0);
  // The account is kept only with a routing number.
  EXPECT_EQ(buildEmployee(f).DdAccount, "");
  f.fedAllowances = "300";
  EXPECT_EQ(buildEmployee(f).FedAllowances, 255);
}

}  // namespace
}  // namespace brisko::payroll
