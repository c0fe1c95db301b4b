// The period-break screen's changes to the period table. They move no transaction; the
// screen asks its questions first and saves the table after each change.
#pragma once

#include <cstdint>
#include <string>

#include "ledger/period_state.h"
#include "ledger/period_trn_source.h"
#include "runtime/currency.h"

namespace brisko::ledger {

// The periods the screen works with: the highest of slots 1..15 above 0.
int periodCount(const PeriodBreaks& breaks);

// The period the screen shows for record `position`: the first of 1..count whose break is
// at least the position; 0 when there is none.
int periodAtPosition(const PeriodBreaks& breaks, std::int32_t position);

// " Period: p of count" and the record's place in its period and in the year; empty when
// the position is outside the live records.
std::string breakStatusText(const LedgerPeriods& state, std::int32_t position);

enum class NewPeriodHere { Done, TooManyPeriods, AlreadyStart, NoRecords };

// The sum of the amounts that would become the new period: `position` to the end of its
// period. The screen asks before going on when it is not 0.
Currency newPeriodSum(const TrnSource& source, const PeriodBreaks& breaks, std::int32_t position);

// A break before record `position`; the new period (and the current one) is the one
// that starts there, period numbers after it grow by 1.
NewPeriodHere StartNewPeriodHere(LedgerPeriods& state, std::int32_t position);

enum class Combine { Done, LastPeriod, FirstPeriod, NoRecords };

// Removes the break after period p; the current period follows when it was past the end.
Combine CombineWithNext(LedgerPeriods& state, int p);
// Removes the break before period p.
Combine CombineWithPrior(LedgerPeriods& state, int p);

// One period holding the whole year.
void CombineOnePer(LedgerPeriods& state);

enum class AutoReset { Done, EmptyFile };

// Rebuilds the table from the file: the live records run to the last one that is not a
// free slot, and a period ends before a record of a later month when the amounts before
// it balance. The current period becomes the last. An empty file leaves one empty period.
AutoReset AutoResetBreaks(const TrnSource& source, LedgerPeriods& state);

}  // namespace brisko::ledger
