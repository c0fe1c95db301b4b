/*
 * Finds pay periods by walking the check index, which must be in date order, since periodEndings
 * compares neighbours and periodChecks walks back from the last check.
 */
#include "payroll/reports/report_period.h"

namespace brisko::payroll {
namespace {

DayNumber dateOf(const PayrollStore& s, int n) { return s.CheckIndex[static_cast<std::size_t>(n)].CheckDate; }

bool samePeriod(const PayrollStore& s, PeriodKind kind, int a, int b) {
  switch (kind) {
    case PeriodKind::Period: return dateOf(s, a) == dateOf(s, b);
    // The year is not compared: the index is taken to hold one year's checks, as the Year case too
    // is true for any two.
    case PeriodKind::Month: return civilDateOf(dateOf(s, a)).month == civilDateOf(dateOf(s, b)).month;
    case PeriodKind::Quarter: return QuarterOfCheck(s, a) == QuarterOfCheck(s, b);
    case PeriodKind::Year: return true;
  }
  return true;
}

}  // namespace

std::vector<DayNumber> periodEndings(const PayrollStore& s, PeriodKind kind) {
  std::vector<DayNumber> out;
  if (s.CheckCount < 1) return out;
  if (kind == PeriodKind::Year) return {dateOf(s, s.CheckCount)};
  for (int i = 1; i <= s.CheckCount; ++i) {
    // The last check always ends a period: Jan 5, Jan 19 and Feb 2 give Jan 19 and Feb 2 by month.
    if (i == s.CheckCount || !samePeriod(s, kind, i, i + 1)) out.push_back(dateOf(s, i));
  }
  return out;
}

CheckRange periodChecks(const PayrollStore& s, PeriodKind kind, DayNumber ending) {
  CheckRange r;
  r.last = s.CheckCount;
  while (r.last > 1 && dateOf(s, r.last) > ending) --r.last;
  if (r.last < 1) r.last = 1;
  r.first = r.last;
  if (kind == PeriodKind::Year) {
    r.first = 1;
  } else {
    while (r.first > 1 && samePeriod(s, kind, r.first - 1, r.last)) --r.first;
  }
  return r;
}

}  // namespace brisko::payroll
