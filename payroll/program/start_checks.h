// The yearly notices of payroll's start: the warning that the program's tax tables are not
// the year's, and the December offer of the next year's program. Plain date arithmetic over
// today's date, so they can be checked for any day.
#pragma once

#include <optional>
#include <string>

#include "payroll/entry/payroll_message.h"
#include "runtime/day_date.h"

namespace brisko::payroll {

inline constexpr int kTaxTableYear = 2005;  // the year of the withholding tables built in

// How many days ahead of a check date a payroll of `payPeriods` a year is usually run.
int payrollLookAheadDays(int payPeriods);

// DefaultPayPeriods of the folder's KVPR.CFG; 0 when the file is missing or too short. Read
// without a lock: the program has not opened its files yet.
int defaultPayPeriodsIn(const std::string& dataPath);

// The warning to show at start, if any. Button set 2 ("&Ignore", "&Abort") when the payroll
// still belongs to the year before the tables; set 3 ("&Continue") when today is past them.
std::optional<PayrollMessage> taxTableWarning(DayNumber today, int payPeriods);

// The status bar's note of the tables' year; `highlighted` when today is in another year.
struct TaxTableNote {
  std::string text;
  bool highlighted = false;
};
TaxTableNote taxTableNote(DayNumber today);

// What the December reminder does today: offer the next program, clear a hidden flag left
// from last December (then the configuration is saved), or nothing.
enum class ReminderStep { Nothing, Show, ClearHidden };
ReminderStep reminderStep(DayNumber today, bool reminderHidden);
// Set 18: "&Hide this message", the order-now button, "&Print Order Form".
PayrollMessage reminderMessage();

}  // namespace brisko::payroll
