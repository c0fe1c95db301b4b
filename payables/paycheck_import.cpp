/*
 * Turns payroll paychecks into paid payables lines without touching any file: it takes raw record
 * bytes and returns the lines, a flagged copy of the paycheck bytes and the next check number.
 * Both inputs are checked for whole records first, then each paycheck is matched to its employee
 * by key. Storing the results is left to the caller.
 */
#include "payables/paycheck_import.h"

#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "library/entry/next_number.h"
#include "payables/check_numbers.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::payables {

namespace {

constexpr std::size_t kEmp = PayrollEmpRec::kLength;
constexpr std::size_t kPrc = PayrollPrcRec::kLength;
constexpr std::size_t kFlagOffset = 13;

}  // namespace

PaycheckImport importPaychecks(const std::vector<std::uint8_t>& employees, const std::vector<std::uint8_t>& paychecks,
                               const std::string& payrollAccount, const std::string& nextCheckNumber,
                               std::int32_t room) {
  PaycheckImport out;
  out.nextCheckNumber = nextCheckNumber;
  // An empty file passes, as zero is a multiple of any length. On damage the function returns
  // before `paychecks` is copied, so that field of the result is empty.
  if (employees.size() % kEmp != 0) {
    out.damage = PaycheckImport::Damage::Employees;
    return out;
  }
  if (paychecks.size() % kPrc != 0) {
    out.damage = PaycheckImport::Damage::Paychecks;
    return out;
  }
  std::vector<PayrollEmpRec> staff;
  for (std::size_t at = 0; at < employees.size(); at += kEmp) {
    staff.push_back(PayrollEmpRec::decode(ConstBytes(employees).subspan(at, kEmp)));
  }
  out.paychecks = paychecks;
  for (std::size_t at = 0; at < paychecks.size(); at += kPrc) {
    // Tested before the paycheck is examined, so `capped` means records were left unread, not that
    // one of them would have qualified.
    if (static_cast<std::int32_t>(out.lines.size()) >= room) {
      out.capped = true;
      break;
    }
    const PayrollPrcRec check = PayrollPrcRec::decode(ConstBytes(paychecks).subspan(at, kPrc));
    if (check.CheckDate <= 0 || check.ImportedToPayables == -1) continue;
    const auto employee = std::find_if(staff.begin(), staff.end(),
                                       [&](const PayrollEmpRec& e) { return e.EmployeeKey == check.EmployeeKey; });
    // The paycheck is left unflagged, so a later import considers it again.
    if (employee == staff.end()) continue;
    PayablesInvRec line;
    line.VendorCode = kPayrollVendorCode;
    line.InvoiceNumber = fixedText(employee->EmpName, 14);
    line.Account = payrollAccount;
    line.InvoiceDate = line.DueDate = line.CheckDate = check.CheckDate;
    line.Amount = check.Amounts[kNetPay];
    line.CheckNumber = check.CheckNumber;
    out.lines.push_back(std::move(line));
    // Two 0xFF bytes are -1 as a 16-bit integer, the value the test above skips. The rest of the
    // record stays as read.
    out.paychecks[at + kFlagOffset] = 0xFF;
    out.paychecks[at + kFlagOffset + 1] = 0xFF;
    // The counter follows a number just at or above it (not a direct deposit's text).
    const double g = val(check.CheckNumber);
    const double next = val(out.nextCheckNumber);
    // With a counter of 1050, numbers 1050 to 1059 move it and 1060 does not. The window moves
    // along, since `next` is read again for each paycheck.
    if (isCheckNumber(check.CheckNumber) && g > 0 && next <= g && g < next + 10) {
      std::string number = trimText(check.CheckNumber);
      out.nextCheckNumber = INCNUMSTR(number);
    }
  }
  return out;
}

}  // namespace brisko::payables
