/*
 * Sorts employees by a text tag joined from the parts that the order's bits select. The parts run
 * from most to least significant, and those before the last are padded to a set width, so one text
 * comparison ranks them in turn. PRSORTEMP puts each tag in a SortKey whose group and number are
 * always 0, and reorderByKeys does the stable sort.
 */
#include "library/sorts/employee_sort.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "library/entry/person_name.h"
#include "library/sorts/sort_key.h"
#include "runtime/bytes.h"

namespace brisko {
namespace {

constexpr std::int32_t kByEmployeeKey = 1;
constexpr std::int32_t kByDepartment = 2;
constexpr std::int32_t kByPayPeriods = 4;
constexpr std::int32_t kByFirstName = 8;

struct NameParts {
  std::string first, middle, last;
};

// As payroll splits its names: at NameSplit when it is valid, else by the name parser.
NameParts splitName(const PayrollEmpRec& e) {
  NameParts p;
  const std::string name = fixedText(e.EmpName, 32);
  // At 5, the lowest value, one letter and a blank make the first name, the initial is at index 2
  // and the last name starts at index 4.
  if (e.NameSplit >= 5 && e.NameSplit <= 32) {
    // NameSplit counts from 1: "Mary J Smith" splits at 8, its initial stands at 6.
    p.first = name.substr(0, e.NameSplit - 3);
    p.middle = name.substr(e.NameSplit - 3, 1);
    p.last = rtrimText(name.substr(e.NameSplit - 1));
  } else {
    std::string full = name;  // the parser cleans its copy, not the employee's name
    PARSENAME(full, p.first, p.middle, p.last);
  }
  return p;
}

std::string digits(long value, int width) {
  char buf[24];
  // Zero padding makes text order match number order: 7 and 26 become 007 and 026, while an
  // unpadded 26 would sort before 7.
  std::snprintf(buf, sizeof buf, "%0*ld", width, value);
  return buf;
}

std::string sortTag(const PayrollEmpRec& e, std::int32_t order) {
  std::string tag;
  if (order & kByPayPeriods) tag += digits(e.EmpPayPeriods, 3);
  if (order & kByDepartment) tag += fixedText(e.Department, 6);
  if (order & kByEmployeeKey) {
    tag += digits(e.EmployeeKey, 9);
  } else {
    const NameParts p = splitName(e);
    if (order & kByFirstName) {
      tag += fixedText(p.first, 32) + fixedText(p.middle, 1) + p.last;
    } else {
      tag += fixedText(p.last, 32) + fixedText(p.first, 32) + fixedText(p.middle, 1);
    }
  }
  return tag.substr(0, 80);
}

}  // namespace
}  // namespace brisko

void PRSORTEMP(std::span<brisko::PayrollEmpRec> employees, std::int32_t order,
               std::int32_t count) {
  using namespace brisko;
  // A count below 2 ends here, so the cast to size_t below never sees a negative value.
  if (order < 0 || order > 15 || count < 2) return;
  std::span<PayrollEmpRec> range =
      employees.first(std::min<std::size_t>(employees.size(), static_cast<std::size_t>(count)));
  std::vector<SortKey> keys;
  keys.reserve(range.size());
  for (const PayrollEmpRec& e : range) keys.push_back(SortKey{0, sortTag(e, order), 0});
  reorderByKeys(range, keys);
}
