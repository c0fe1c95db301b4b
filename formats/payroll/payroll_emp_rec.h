// An employee of KVPR.EMP (280 bytes), read by payroll, payables and the label program;
// and the 193-byte form of data older than 2002, read only to be converted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

// Bits of PayrollEmpRec::EmpFlags.
enum EmpFlagBit : int {
  kExemptFuiSui = 0,
  kExemptFederal = 1,
  kExemptSocSec = 2,
  kExemptMedicare = 3,
  kExemptSlot0 = 4,  // slots 0 to 5 are bits 4 to 9
  kFormerEmployee = 10,
  kSalaried = 11,
  kEicClaimed = 12,
  kSpouseClaimsEic = 13,
};

struct PayrollEmpRec {
  static constexpr std::size_t kLength = 280;
  static constexpr int kMaxEmployees = 5000;

  std::string EmpName;          // 32: first, blank, initial or blank, blank, last
  std::string EmpAddress;       // 32
  std::string EmpCityStateZip;  // 32
  std::string EmpSortCode;      // 10, the label program's sort code
  std::int32_t EmployeeKey = 0;  // the Social Security number; links paychecks
  float PayRate = 0;             // per hour, or per period when salaried
  std::string W4Status;          // 1: "S", "M", "2" or "H"
  std::string EmpMemo;           // 40
  std::int16_t AdditionalFwh = 0;  // whole dollars per check
  std::int16_t AdditionalSwh = 0;
  std::string StateTable;  // 2
  float FixedDed1 = 0;     // per check; negative = percent of gross
  std::string DdAccount;   // 17
  std::int32_t DdRouting = 0;  // sign: positive checking, negative savings; 0 = none
  std::string Department;      // 6
  std::uint8_t FedAllowances = 0;
  std::int16_t EmpFlags = 0;
  float Retirement = 0;  // per check; negative = percent of gross
  std::uint8_t StateAllowances = 0;
  float Section125 = 0;  // per check; negative = percent of gross
  std::int32_t HireDate = 0;
  std::int16_t EmpPayPeriods = 0;
  float FixedDed2 = 0;
  std::int16_t NameSplit = 0;  // 1-based start of the last name in EmpName; valid 5 to 32
  std::string Reserved;        // 64, blank

  static PayrollEmpRec decode(ConstBytes rec);
  void encode(Bytes rec) const;

  bool flag(int bit) const { return (static_cast<std::uint16_t>(EmpFlags) >> bit) & 1u; }
  void setFlag(int bit, bool on);
};

// The 193-byte employee of data older than 2002.
struct PayrollEmpOldRec {
  static constexpr std::size_t kLength = 193;

  // Converts the old record. Allowances are clamped to 0..255, the pay periods come from
  // the configuration's default, and the fields the old form lacks start empty.
  static PayrollEmpRec upgrade(ConstBytes old, std::int16_t defaultPayPeriods);
};

}  // namespace brisko
