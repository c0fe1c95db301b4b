// Payroll records for the tests' data folders: employees and paychecks as KVPR.EMP and
// KVPR.PRC hold them, and raw bytes to compare a record's fields with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"

namespace brisko::payroll::test {

inline std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// The records one after the other, as their file holds them.
template <typename Rec>
std::string fileOf(const std::vector<Rec>& records) {
  std::string out;
  for (const Rec& r : records) {
    std::vector<std::uint8_t> raw(Rec::kLength);
    r.encode(raw);
    out.append(raw.begin(), raw.end());
  }
  return out;
}

// A biweekly single employee without an initial.
inline PayrollEmpRec employee(std::int32_t key, const std::string& first, const std::string& last, int flags = 0) {
  PayrollEmpRec e;
  e.EmpName = first + "   " + last;
  e.NameSplit = static_cast<std::int16_t>(first.size() + 4);
  e.EmployeeKey = key;
  e.W4Status = "S";
  e.Department = "0";
  e.EmpPayPeriods = 26;
  e.EmpFlags = static_cast<std::int16_t>(flags);
  return e;
}

inline PayrollPrcRec paycheck(std::int32_t key, DayNumber date, std::int64_t grossCents) {
  PayrollPrcRec c;
  c.EmployeeKey = key;
  c.CheckNumber = "101";
  c.CheckDate = date;
  c.CheckPayPeriods = 26;
  c.Amounts[kGrossPay] = Currency::fromCents(grossCents);
  c.Amounts[kNetPay] = Currency::fromCents(grossCents * 8 / 10);
  return c;
}

// The direct-deposit payroll of Acme Widgets: Ann Lee paid into savings, Bob Ray by check,
// Mary J Smith into checking, in last-name order; a check of 01/06/2006 and four of 01/13.
inline PayrollEmpRec depositor(std::int32_t key, const std::string& name, int split, std::int32_t routing = 0,
                               const std::string& account = "") {
  PayrollEmpRec e = employee(key, "x", "y");
  e.EmpName = name;
  e.NameSplit = static_cast<std::int16_t>(split);
  e.DdRouting = routing;
  e.DdAccount = account;
  e.EmpAddress = "12 Oak St";
  e.EmpCityStateZip = "Sacramento, CA 95814";
  return e;
}
inline constexpr std::int32_t kLee = 987654321, kRay = 555443333, kSmith = 123456789;
// The report and form tests' employees, by key.
inline constexpr std::int32_t kAnn = 111223333, kBen = 222334444, kCarl = 333445555, kDana = 444556666;
inline std::vector<PayrollEmpRec> acmeEmployees() {
  return {depositor(kLee, "Ann   Lee", 7, -122000247, "98765432"), depositor(kRay, "Bob   Ray", 7),
          depositor(kSmith, "Mary J Smith", 8, 21000021, "12345678")};
}
inline PayrollPrcRec netCheck(std::int32_t key, const char* number, int januaryDay, std::int64_t netCents) {
  PayrollPrcRec c;
  c.EmployeeKey = key;
  c.CheckNumber = number;
  c.CheckDate = dayNumberOf(2006, 1, januaryDay);
  c.Amounts[kNetPay] = Currency::fromCents(netCents);
  return c;
}
inline std::vector<PayrollPrcRec> acmeChecks() {
  return {netCheck(kSmith, "0999", 6, 60000), netCheck(kSmith, "1001", 13, 71579), netCheck(kLee, "1002", 13, 50000),
          netCheck(kRay, "1003", 13, 40000), netCheck(kLee, "1004", 13, 25025)};
}

// The record the employee screen saves for Mary J Smith, 123-45-6789, of Sacramento, CA, weekly
// at 25.00, single with one allowance, paid into savings account 12345678 at 021000021.
inline void ExpectMarySmithRecord(const std::string& e) {
  ASSERT_EQ(e.size(), PayrollEmpRec::kLength);
  EXPECT_EQ(e.substr(0, 32), "Mary J Smith" + std::string(20, ' '));
  EXPECT_EQ(e.substr(96, 10), std::string(10, ' '));
  EXPECT_EQ(e.substr(106, 4), bytes({0x15, 0xCD, 0x5B, 0x07}));
  EXPECT_EQ(e.substr(110, 4), bytes({0x00, 0x00, 0xC8, 0x41}));
  EXPECT_EQ(e.substr(114, 1), "S");
  EXPECT_EQ(e.substr(159, 2), "CA");
  EXPECT_EQ(e.substr(165, 17), "12345678" + std::string(9, ' '));
  EXPECT_EQ(e.substr(182, 4), bytes({0xAB, 0x90, 0xBF, 0xFE}));
  EXPECT_EQ(e.substr(186, 6), "0     ");
  EXPECT_EQ(e.substr(192, 1), bytes({0x01}));
  EXPECT_EQ(e.substr(199, 1), bytes({0x01}));
  EXPECT_EQ(e.substr(208, 2), bytes({0x34, 0x00}));
  EXPECT_EQ(e.substr(214, 2), bytes({0x08, 0x00}));
  EXPECT_EQ(e.substr(216, 64), std::string(64, ' '));
}

}  // namespace brisko::payroll::test
