// Recurring entries: records of a period whose reference holds ">" are carried into the
// next new period. "<" as well: the copy's amount is 0. Otherwise "@" as well: the copy is
// a reversing entry with the negated amount and no ">", so it is carried once.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "ledger/period_state.h"
#include "ledger/period_trn_source.h"
#include "runtime/day_date.h"

namespace brisko::ledger {

inline constexpr std::size_t kMaxRecurringEntries = 250;

// The date of the copy: one month on; the last day of a month goes to the last day of the
// next (30 Apr to 31 May), other days stay unless the next month is shorter.
DayNumber recurringDate(DayNumber date);

// The copy of `rec` for the next period, nullopt when `rec` is not recurring. Every field
// but the date, amount and reference is copied as it is.
std::optional<LedgerTrnRec> recurringCopy(const LedgerTrnRec& rec);

struct RecurringEntries {
  std::vector<LedgerTrnRec> entries;  // in record order
  bool capped = false;                // more than kMaxRecurringEntries; the first ones kept
};

// The copies of the recurring entries of period `period`.
RecurringEntries CollectRecurringEntries(const TrnSource& source, const PeriodBreaks& breaks,
                                         int period);

struct CopyResult {
  std::size_t copied = 0;
  bool capped = false;  // KVGL.TRN would pass kLedgerMaxTransactions live records
  FileError error;      // a failed write; nothing counted, the table unchanged
};

// Appends the entries after the last live record, as many as the file's capacity allows,
// and makes them part of the current period (which must be the last one).
CopyResult CopyRecurringEntries(TrnSource& source, LedgerPeriods& state,
                                const std::vector<LedgerTrnRec>& entries);

}  // namespace brisko::ledger
