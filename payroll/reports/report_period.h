// The report screen's periods: the ending dates each kind of period offers, and the checks a
// chosen ending date covers.
#pragma once

#include <vector>

#include "payroll/entry/payroll_store.h"

namespace brisko::payroll {

enum class PeriodKind { Period = 0, Month = 1, Quarter = 2, Year = 3 };

// Every pay date once, the last pay date of each month or quarter, or the last check's date.
std::vector<DayNumber> periodEndings(const PayrollStore& s, PeriodKind kind);

struct CheckRange {
  int first = 1;
  int last = 1;
};
// The last check dated `ending` or earlier (1 when none is), and the first check of its period.
CheckRange periodChecks(const PayrollStore& s, PeriodKind kind, DayNumber ending);

}  // namespace brisko::payroll
