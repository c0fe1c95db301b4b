// The payroll listings of the report screen: paychecks of the period (all, or one employee's
// history), the ledger per employee, new hires, the employee listing and the departments'
// worker's compensation figures. Each prints on the printer or into the report text file as
// the run chose, and stops where it is when the run is aborted.
#pragma once

#include <string>
#include <vector>

#include "payroll/reports/report_run.h"

namespace brisko::payroll {

// "Payroll Check Listing" (every employee, the state chosen) or "Employee History" (CurEmp's).
void PCheckListing(ReportRun& run, const std::string& title);
// One history for each employee, each from a new page.
void PEmployeeHistories(ReportRun& run, const std::vector<int>& employees);
void PLedger(ReportRun& run);
void PNewHire(ReportRun& run);
void PEmpListing(ReportRun& run);
void PWorkersComp(ReportRun& run);

// The amounts 0..LastAmountColumn at their columns and net pay at its own.
void printAmountRow(const ReportState& r, const std::array<Currency, 11>& amounts);
void printAmountRow(const ReportState& r, const EmpTotals& amounts);
// A check number as a listing shows it: blanks for one that sorts at or before "!".
bool shownCheckNumber(const std::string& number);

}  // namespace brisko::payroll
