/*
 * Turns the text typed for an employee into a payroll record, and stored values back into text.
 * buildEmployee does the gathering: it runs the fields through composeEmpName, parseFixedDed and
 * wholeNumber, and takes the key as a finished number, the form ssnKey returns. The remaining
 * functions are separate tests and lookups that keep no state and only read the store or
 * configuration passed in.
 */
#include "payroll/screens/employee_entry.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "payroll/entry/payroll_types.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::payroll {
namespace {

// A whole number from a box, kept within [lo, hi].
long wholeNumber(std::string_view text, long lo, long hi) {
  // Clamped while still a double, because casting an out-of-range double to long is undefined.
  // Fractions are cut, not rounded: "2.9" gives 2.
  const double v = std::trunc(val(text));
  return static_cast<long>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

ComposedName composeEmpName(std::string_view first, std::string_view initial, std::string_view last) {
  const std::string mi = trimText(initial);
  // A missing initial leaves a blank in its place, so the last name starts where it would after a
  // one-letter initial: for first name Ann, NameSplit is 7 either way. These three extra
  // characters and the 29 of kNameRoom make up the 32 kept below.
  std::string head = trimText(first) + " " + (mi.empty() ? std::string("  ") : mi + " ");
  ComposedName n;
  n.NameSplit = static_cast<std::int16_t>(head.size() + 1);
  n.EmpName = (head + trimText(last)).substr(0, 32);
  return n;
}

std::string fitFirstName(std::string first, std::string_view last) {
  // Trailing blanks take no room. A last name longer than the room by itself leaves the first name
  // empty.
  const std::size_t lastLength = rtrimText(last).size();
  while (!first.empty() && rtrimText(first).size() + lastLength > kNameRoom) first.pop_back();
  return rtrimText(first);
}

std::string stateFromCityLine(std::string_view line) {
  // Commas and periods also sort below ':' and are passed over. The unsigned cast keeps bytes
  // above 127 from turning negative and being skipped as well.
  std::size_t end = line.size();
  while (end > 0 && static_cast<unsigned char>(line[end - 1]) < ':') --end;
  std::size_t start = end;
  while (start > 0 && line[start - 1] != ' ') --start;
  if (end - start != 2) return {};
  return upperText(line.substr(start, 2));
}

std::optional<std::int32_t> ssnKey(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != '-') digits += c;
  }
  if (digits.size() != 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(std::stol(digits));
}

std::string formatSsn(std::int32_t key) {
  // The key is a number and has lost its leading zeros; the mask restores them, so 12345678
  // becomes "012-34-5678".
  const std::string d = formatNumber(static_cast<double>(key), "000000000");
  return d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5);
}

std::string formatPayRate(float rate) { return formatSingle(rate, "0.00##"); }

std::string formatFixedDed(float amount) {
  if (amount > -0.001f) return formatSingle(amount, "0.00");
  return formatSingle(-amount, "0.00") + "%";
}

float parseFixedDed(std::string_view text) {
  const std::string t = trimText(text);
  if (t.find('%') == std::string::npos) return static_cast<float>(val(t));
  // The last character is dropped as the percent sign and the sign is flipped, as formatFixedDed
  // expects: "5%" gives -5, and "150%" stops at -100.
  return static_cast<float>(std::max(-100.0, -val(std::string_view(t).substr(0, t.size() - 1))));
}

int employeePayPeriodIndex(int periods) {
  if (periods > 52) return 0;
  return defaultPayPeriodIndex(periods);
}

int defaultPayPeriodIndex(int periods) {
  for (std::size_t i = 0; i < PayPeriodList.size(); ++i) {
    if (PayPeriodList[i].periods == periods) return static_cast<int>(i);
  }
  return 2;
}

bool tooManyDepartments(const PayrollStore& s, int skip, std::string_view department) {
  if (s.EmpCount <= 100) return false;
  auto key = [](std::string_view d) { return upperText(trimText(d)); };
  // Seeded with the department being entered, so one that is already in use adds nothing to the
  // count.
  std::set<std::string> seen{key(department)};
  for (int i = 1; i <= s.EmpCount; ++i) {
    if (i == skip) continue;
    seen.insert(key(s.EmpArray[static_cast<std::size_t>(i)].Department));
    if (seen.size() > 100) return true;
  }
  return false;
}

bool unemploymentTaxConfigured(const PayrollCfgRec& cfg) {
  static const std::string kNames = "\xBB" "FUI\xBB" "SUI\xBB" "FUTA\xBB" "SUTA\xBB";
  return std::any_of(cfg.EmployerTaxName.begin(), cfg.EmployerTaxName.end(), [](const std::string& name) {
    const std::string head = upperText(fixedText(name, 7).substr(0, 3));
    const std::size_t at = kNames.find(head);
    return at != std::string::npos && at > 0;
  });
}

PayrollEmpRec buildEmployee(const EmployeeFields& f) {
  PayrollEmpRec e;
  const ComposedName name = composeEmpName(f.first, f.initial, f.last);
  e.EmpName = name.EmpName;
  e.NameSplit = name.NameSplit;
  e.EmpAddress = f.address;
  e.EmpCityStateZip = f.cityLine;
  e.EmpSortCode = "";
  e.EmployeeKey = f.key;
  e.PayRate = static_cast<float>(val(f.payRate));
  std::string department = ltrimText(f.department);
  e.Department = department.empty() ? "0" : department;
  e.FixedDed1 = parseFixedDed(f.fixedDed1);
  e.FixedDed2 = parseFixedDed(f.fixedDed2);
  e.Retirement = parseFixedDed(f.retirement);
  e.Section125 = parseFixedDed(f.section125);
  e.EmpMemo = f.memo;
  e.StateTable = upperText(f.stateTable.substr(0, 2));
  e.W4Status = std::string(1, f.status);
  e.FedAllowances = static_cast<std::uint8_t>(wholeNumber(f.fedAllowances, 0, 255));
  // Blank state allowances copy the federal ones, while a typed "0" stays 0.
  e.StateAllowances = trimText(f.stateAllowances).empty()
                          ? e.FedAllowances
                          : static_cast<std::uint8_t>(wholeNumber(f.stateAllowances, 0, 255));
  e.AdditionalFwh = static_cast<std::int16_t>(wholeNumber(f.additionalFwh, -32768, 32767));
  e.AdditionalSwh = static_cast<std::int16_t>(wholeNumber(f.additionalSwh, -32768, 32767));
  e.EmpFlags = f.flags;
  // The sign of DdRouting marks a savings account, so the typed number is held at 0 or above
  // before the sign is applied. Without a routing number the account is dropped.
  const auto routing = static_cast<std::int32_t>(wholeNumber(f.routing, 0, 2147483647));
  e.DdAccount = routing > 0 ? trimText(f.account) : std::string();
  e.DdRouting = f.savings ? -routing : routing;
  e.HireDate = f.hireDate;
  e.EmpPayPeriods = static_cast<std::int16_t>(PayPeriodList[static_cast<std::size_t>(
                                                  std::clamp(f.payPeriodIndex, 0, 6))].periods);
  e.Reserved = "";
  return e;
}

}  // namespace brisko::payroll
