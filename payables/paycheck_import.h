// Payroll's net paychecks as check lines of payables' current period on the vendor
// "NETPAYROLL": each paycheck with a check date, not yet imported and of an employee still on
// file becomes a line on the payroll account and is flagged in KVPR.PRC; the next check
// number follows imported numbers just at or above it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"

namespace brisko::payables {

inline constexpr const char* kPayrollVendorCode = "NETPAYROLL";
inline constexpr const char* kPayrollVendorName = "Net Payroll Checks";

struct PaycheckImport {
  enum class Damage { None, Employees, Paychecks };
  Damage damage = Damage::None;       // a file that is not whole records: nothing imported
  std::vector<PayablesInvRec> lines;  // in paycheck order
  std::vector<std::uint8_t> paychecks;  // KVPR.PRC with the imported ones flagged
  std::string nextCheckNumber;          // NextCheckNumber after the import
  bool capped = false;                  // `room` ran out: the rest stays for a later import
};

// KVPR.EMP and KVPR.PRC as read; `room` the records payables' year can still take.
PaycheckImport importPaychecks(const std::vector<std::uint8_t>& employees, const std::vector<std::uint8_t>& paychecks,
                               const std::string& payrollAccount, const std::string& nextCheckNumber,
                               std::int32_t room);

inline constexpr const char* kEmployeesDamagedText =
    "No paychecks imported. The employee file may have been damaged or you may be using different versions of "
    "payroll and accounts payable.";
inline constexpr const char* kPaychecksDamagedText =
    "No paychecks imported. The paycheck file may have been damaged or you may be using  different versions of "
    "payroll and accounts payable.";

}  // namespace brisko::payables
