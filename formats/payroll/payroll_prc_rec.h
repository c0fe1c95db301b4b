// A paycheck of KVPR.PRC (145 bytes), in check-date order; payables imports the net pay
// and writes ImportedToPayables back. The 121-byte form is read only to be converted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko {

// Indexes into PayrollPrcRec::Amounts.
enum PaycheckAmount : int {
  kGrossPay = 0,
  kFederalWh = 1,
  kSocSec = 2,
  kMedicare = 3,
  kDedSlot0 = 4,  // deduction slots 0 to 5 are amounts 4 to 9
  kNetPay = 10,
  kAmountCount = 11,
};

struct PayrollPrcRec {
  static constexpr std::size_t kLength = 145;
  static constexpr int kMaxChecks = 32760;
  static constexpr DayNumber kDeletedDate = -1;  // trailing records left by deletions

  std::int32_t EmployeeKey = 0;
  std::string CheckNumber;  // 5; "D Dep" for a direct-deposit stub
  DayNumber CheckDate = 0;
  std::int16_t ImportedToPayables = 0;  // -1 once payables imported it
  std::int16_t CheckPayPeriods = 0;     // 0 on checks converted from the old form
  float Hours = 0;
  float OvertimeHours = 0;
  float RegularPay = 0;
  float OvertimePay = 0;
  std::array<float, 3> OtherIncome{};
  std::int16_t CheckFlags = 0;  // bit 0: exported to a QIF file
  std::int16_t PeriodEndingDays = 0;
  std::array<Currency, kAmountCount> Amounts{};
  Currency Reserved;

  static PayrollPrcRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

// The 121-byte paycheck of configurations shorter than 1073 bytes.
struct PayrollPrcOldRec {
  static constexpr std::size_t kLength = 121;

  // Old amounts 0 to 7 keep their places and old amount 8 (net pay) becomes amount 10;
  // pay periods, flags and period ending start at 0.
  static PayrollPrcRec upgrade(ConstBytes old);
};

}  // namespace brisko
