// The state wage reports: California's quarterly wage report (DE 6) and annual reconciliation
// (DE 7) laid out on plain paper by form line, and the quarterly state wage listing.
#pragma once

#include <string>

#include "payroll/reports/report_page.h"
#include "payroll/reports/report_run.h"

namespace brisko::payroll {

void PCADE6(ReportRun& run);
void PCADE7(ReportRun& run);
void PQtrListing(ReportRun& run);

// Employees paid for the pay period that includes the 12th of `month` (1..12), up to the
// period's ending date; `state` "" counts every state. Needs PayDateList.
int CountPaidOn12th(ReportRun& run, int month, const std::string& state);

// The pieces both California forms print with.
// Digits grouped from the right as the pattern's "#" groups ("## #### #": "123 4567 8"); an
// ID that is not a number as stored.
std::string groupedId(const std::string& id, const std::string& pattern);
// The day, or the Monday after it when it is a Saturday or Sunday.
DayNumber weekdayOrMonday(DayNumber day);
// The first deduction slot of the type, -1 when none is.
int firstSlotOfType(const PayrollCfgRec& cfg, int type);

}  // namespace brisko::payroll
