/*
 * Answers questions about loaded employees and paychecks: flags, direct deposit, names and running
 * totals. Employee and check numbers index the arrays directly, so the lookups by number need one
 * already loaded. Formatting a name first splits it, by the stored position or else by the
 * caller's parser. Totals pick checks through the index and read just the matching records from
 * the open paycheck file.
 */
#include "payroll/entry/payroll_store.h"

#include <algorithm>

#include "runtime/bytes.h"

namespace brisko::payroll {
namespace {

std::string trimBoth(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return rtrimText(s.substr(b));
}

}  // namespace

bool TestEmpFlag(const PayrollStore& s, int emp, int bit) {
  return s.EmpArray[static_cast<std::size_t>(emp)].flag(bit);
}

// Integer division groups the months by three: May gives (5 - 1) / 3 = 1.
int QuarterOfCheck(const PayrollStore& s, int n) {
  return (civilDateOf(s.CheckIndex[static_cast<std::size_t>(n)].CheckDate).month - 1) / 3;
}

bool HasDirectDeposit(const PayrollStore& s, int emp) {
  const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(emp)];
  return e.DdRouting != 0 && !trimBoth(e.DdAccount).empty();
}

// The extra element is for unused element 0: 20 employees give capacity 120 and 121 elements.
// Resizing can move the records, so references into EmpArray don't survive this call.
void GrowEmpArray(PayrollStore& s) {
  s.EmpCapacity = s.EmpCount + 100;
  s.EmpArray.resize(static_cast<std::size_t>(s.EmpCapacity) + 1);
}

EmpNameParts SplitEmpName(PayrollStore& s, int emp, const NameParser& parse) {
  return SplitEmpName(s.EmpArray[static_cast<std::size_t>(emp)], parse);
}

EmpNameParts SplitEmpName(PayrollEmpRec& e, const NameParser& parse) {
  EmpNameParts p;
  std::string name = fixedText(e.EmpName, 32);
  // NameSplit is the last name's position counted from 1: "Mary J Smith" has 8, so the initial is
  // at index 5 and the last name at 7.
  if (e.NameSplit >= 5 && e.NameSplit <= 32) {
    auto split = static_cast<std::size_t>(e.NameSplit);
    // The first name's field ends with the blank before the initial.
    p.first = rtrimText(name.substr(0, split - 3));
    p.middle = name.substr(split - 3, 1);
    p.last = rtrimText(name.substr(split - 1));
  } else if (parse) {
    parse(e.EmpName, p.first, p.middle, p.last);
  } else {
    p.first = trimBoth(name);
  }
  return p;
}

std::string FormatEmpName(PayrollStore& s, int emp, bool lastNameFirst, const NameParser& parse) {
  return FormatEmpName(s.EmpArray[static_cast<std::size_t>(emp)], lastNameFirst, parse);
}

std::string FormatEmpName(PayrollEmpRec& e, bool lastNameFirst, const NameParser& parse) {
  EmpNameParts p = SplitEmpName(e, parse);
  if (lastNameFirst) return p.last + ", " + trimBoth(p.first + " " + p.middle);
  // Trimming drops the blank an empty middle would leave before the last name.
  return p.first + " " + trimBoth(p.middle + " " + p.last);
}

YtdQtdSums SumYtdQtd(const PayrollStore& s, int n, std::int32_t employeeKey) {
  YtdQtdSums sums;
  if (s.CheckCount < 1) return sums;
  // The quarter comes from the last check on file, not from check n.
  int quarter = QuarterOfCheck(s, s.CheckCount);
  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  for (int i = 1; i <= n && i <= s.CheckCount; ++i) {
    if (s.CheckIndex[static_cast<std::size_t>(i)].EmployeeKey != employeeKey) continue;
    if (!s.PrcFile.read(i, rec)) continue;
    PayrollPrcRec check = PayrollPrcRec::decode(rec);
    bool inQuarter = (civilDateOf(check.CheckDate).month - 1) / 3 == quarter;
    for (int j = 0; j < kAmountCount; ++j) {
      sums.YtdSums[j] += check.Amounts[j];
      if (inQuarter) sums.QtdSums[j] += check.Amounts[j];
    }
  }
  return sums;
}

}  // namespace brisko::payroll
