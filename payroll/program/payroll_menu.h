// KVPR's main-window menus and what each payroll command opens or starts.
#pragma once

namespace brisko::shell {
class OpenFrm;
}

namespace brisko::payroll {

class PayrollProgram;

// The menu bar: File, Employees, Paychecks, Reports, W-2, Configure, Check for Update and Help,
// with Check for Update and Help at the right end.
void AddPayrollMenus(shell::OpenFrm& frm, PayrollProgram& program);

}  // namespace brisko::payroll
