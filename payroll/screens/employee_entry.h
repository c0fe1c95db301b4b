// The employee screen's rules, free of the screen: how the typed fields become a KVPR.EMP
// record and back, the name and Social Security number tests, the state taken from the city
// line, and the department limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "payroll/entry/payroll_store.h"

namespace brisko::payroll {

// First and last name together may hold this many characters.
inline constexpr int kNameRoom = 29;

// "First I Last" (two blanks for no initial), cut to 32, and the 1-based start of the last name.
struct ComposedName {
  std::string EmpName;
  std::int16_t NameSplit = 0;
};
ComposedName composeEmpName(std::string_view first, std::string_view initial, std::string_view last);

// The first name shortened from its end until first and last name fit the name room.
std::string fitFirstName(std::string first, std::string_view last);

// The two-letter word before the ZIP code of a city line, upper-cased; "" when the word
// before the trailing digits, blanks and dashes is not two characters long.
std::string stateFromCityLine(std::string_view line);

// The key of an SSN typed with or without dashes: nine digits, nothing else.
std::optional<std::int32_t> ssnKey(std::string_view text);
// "000-00-0000".
std::string formatSsn(std::int32_t key);

// Pay rate with two to four decimals.
std::string formatPayRate(float rate);
// A fixed deduction as "0.00", or a percentage (stored negative) as "0.00%".
std::string formatFixedDed(float amount);
// The reverse: a text with "%" is a percentage of gross, at most 100.
float parseFixedDed(std::string_view text);

// Index into PayPeriodList of an employee's periods a year (any value above 52 is Daily).
int employeePayPeriodIndex(int periods);
// Index of a configured default: an exact entry, else Biweekly.
int defaultPayPeriodIndex(int periods);

// With more than 100 employees: whether the department, with those of every employee but
// `skip`, makes more than 100 departments (letter case ignored).
bool tooManyDepartments(const PayrollStore& s, int skip, std::string_view department);

// Whether an employer-tax row is named for unemployment (FUI, SUI, FUTA, SUTA).
bool unemploymentTaxConfigured(const PayrollCfgRec& cfg);

// What the screen holds, as typed.
struct EmployeeFields {
  std::string first, initial, last;
  std::string address, cityLine;
  std::int32_t key = 0;
  std::string payRate, department, memo, stateTable;
  std::string fixedDed1, fixedDed2, retirement, section125;
  char status = 'S';  // first letter of the chosen status
  std::string fedAllowances, stateAllowances, additionalFwh, additionalSwh;
  std::int16_t flags = 0;
  std::string routing, account;
  bool savings = false;
  std::int32_t hireDate = 0;
  int payPeriodIndex = 2;
};

// The record the screen saves; the label program's sort code and the reserved text stay blank.
PayrollEmpRec buildEmployee(const EmployeeFields& f);

}  // namespace brisko::payroll
