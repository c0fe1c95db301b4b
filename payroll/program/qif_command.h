// "Export Checks to .QIF File": the category (or RESET), the first check when many are
// waiting, the file, then the checks not yet exported written and marked.
#pragma once

namespace brisko::payroll {

class PayrollProgram;

void ExportQif_Click(PayrollProgram& program);

}  // namespace brisko::payroll
