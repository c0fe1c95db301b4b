// The report screen's rules that need no screen: the report date of a chosen period, the
// period's names, the copies box, and which printers take a run as one document.
#pragma once

#include <string>

#include "budget/budget_tables.h"
#include "runtime/day_date.h"

namespace brisko::budget {

// The month a period list entry names: a month name (short or long, any case) or, with
// twelve or more periods, a number 1-12; 0 when it names none.
int monthOfEntry(const std::string& entry, const MonthNames& shortNames, const MonthNames& longNames);

// The report date for the list entry on `today`: the last day of its month, a year back when
// that lies more than 31 days ahead; with fewer than twelve periods and a numbered entry the
// current month. 0 when the entry names no month (the caller shows today).
DayNumber reportDateFor(const std::string& entry, int periodsPerYear, DayNumber today, const MonthNames& shortNames,
                        const MonthNames& longNames);

bool isNumberEntry(const std::string& entry);

// SelectedPeriodName: "Period 3" for a numbered entry, else the full name of month
// (first period's month + position) mod 12.
std::string selectedPeriodName(const std::string& entry, int position, int firstPeriodMonth, const MonthNames& longNames);

// The copies box: the absolute value of its number, rounded; 0 (or no number) gives 1.
int copiesFromBox(const std::string& text);

// A printer whose name holds "fax" (any case) takes a run's reports as one document.
bool isFaxPrinter(const std::string& name);

}  // namespace brisko::budget
