// The ledger's recurring entries: a record whose reference holds ">" is carried into the next
// new period. "<" as well: the copy's amount is 0. Otherwise "@" as well: the copy is a
// reversing entry with the negated amount and no ">", so it is carried once. The ledger's own
// new period and payables' posting into a new ledger period copy them alike.
#pragma once

#include <optional>

#include "formats/ledger/ledger_trn.h"
#include "runtime/day_date.h"

namespace brisko {

// The date of the copy: one month on; the last day of a month goes to the last day of the
// next (30 Apr to 31 May), other days stay unless the next month is shorter.
DayNumber recurringDate(DayNumber date);

// The copy of `rec` for the next period, nullopt when `rec` is not recurring. Every field
// but the date, amount and reference is copied as it is.
std::optional<LedgerTrnRec> recurringCopy(const LedgerTrnRec& rec);

}  // namespace brisko
