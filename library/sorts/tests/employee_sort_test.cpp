/*
 * Runs PRSORTEMP over small payroll lists and reads the resulting order back as trimmed names. The
 * first test sorts one unsorted staff list under nine order codes, with a fourth record outside
 * the count that must stay last. The second gives two employees the same first and last name, so
 * that the middle initial alone decides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/sorts/employee_sort.h"

namespace brisko {
namespace {

// nameSplit is the 1-based place where the last name starts: in "Bob A Adams" it is 7, the A of
// Adams. Name and department are padded to their fixed widths of 32 and 6.
PayrollEmpRec employee(std::string name, std::int16_t nameSplit, std::int32_t key,
                       std::string department, std::int16_t payPeriods) {
  PayrollEmpRec e;
  e.EmpName = fixedText(name, 32);
  e.NameSplit = nameSplit;
  e.EmployeeKey = key;
  e.Department = fixedText(department, 6);
  e.EmpPayPeriods = payPeriods;
  return e;
}

TEST(EmployeeSort, Orders) {
  struct Case {
    std::int32_t order;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {"Bob A Adams", "Carl D Brown", "Ann B Zeller"}},
      {8, {"Ann B Zeller", "Bob A Adams", "Carl D Brown"}},
      {1, {"Ann B Zeller", "Carl D Brown", "Bob A Adams"}},
      {9, {"Ann B Zeller", "Carl D Brown", "Bob A Adams"}},  // the key overrides first name
      {3, {"Carl D Brown", "Bob A Adams", "Ann B Zeller"}},
      {11, {"Carl D Brown", "Bob A Adams", "Ann B Zeller"}},
      {2, {"Bob A Adams", "Carl D Brown", "Ann B Zeller"}},
      {4, {"Carl D Brown", "Bob A Adams", "Ann B Zeller"}},
      {16, {"Bob A Adams", "Ann B Zeller", "Carl D Brown"}},  // not a sort code
  };
  for (const auto& c : cases) {
    // Rebuilt for each case because PRSORTEMP reorders the vector in place; the unknown code 16
    // must give back exactly this order.
    std::vector<PayrollEmpRec> staff = {
        employee("Bob A Adams", 7, 300000000, "SALES", 26),
        employee("Ann B Zeller", 7, 100000000, "TOOLS", 52),
        employee("Carl D Brown", 0, 200000000, "SALES", 12),  // split by the name parser
        employee("Aaron A Aaronson", 9, 1, "AAA", 1),         // beyond the count
    };
    PRSORTEMP(staff, c.order, 3);
    std::vector<std::string> names;
    for (const auto& e : staff) names.push_back(rtrimText(e.EmpName));
    std::vector<std::string> expected = c.expected;
    // Aaron would come first by name, key, department or pay periods, so finding him last shows
    // that the count of 3 was kept.
    expected.push_back("Aaron A Aaronson");
    EXPECT_EQ(names, expected) << "order " << c.order;
  }
}

TEST(EmployeeSort, MiddleInitialTakenFromItsPlaceBeforeTheSplit) {
  // Same first and last names: only the initial orders them, by either name key.
  for (std::int32_t order : {0, 8, 2, 10}) {
    // K is entered before J, so a sort that ignored the initial would leave K in front and fail.
    // With a split of 8 the initial stands at place 6.
    std::vector<PayrollEmpRec> staff = {
        employee("Mary K Smith", 8, 2, "SALES", 26),
        employee("Mary J Smith", 8, 1, "SALES", 26),
    };
    PRSORTEMP(staff, order, 2);
    EXPECT_EQ(rtrimText(staff[0].EmpName), "Mary J Smith") << "order " << order;
  }
}

}  // namespace
}  // namespace brisko
