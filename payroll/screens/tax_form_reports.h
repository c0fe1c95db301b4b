// The report screen's rows for "941", "941-B", "940-EZ" and "Payroll Tax Summary": the routines
// over the screen's period with the messages, the question and the dialogs on the screen.
#pragma once

namespace brisko::payroll {

class ReportFrm;

void AddTaxFormReports(ReportFrm& screen);

}  // namespace brisko::payroll
