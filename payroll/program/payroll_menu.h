// KVPR's main-window menus and what each payroll command opens or starts.
#pragma once

namespace brisko::shell {
class OpenFrm;
}

namespace brisko::payroll {

class PayrollProgram;

// The menu bar: File, Employees, Configure, Check for Update and Help, with Check for Update
// and Help at the right end; the paycheck, report and W-2 items join as those screens come.
void AddPayrollMenus(shell::OpenFrm& frm, PayrollProgram& program);

}  // namespace brisko::payroll
