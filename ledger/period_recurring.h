// Recurring entries (see formats/ledger/recurring_entry.h) collected from a period and
// copied into the next.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/recurring_entry.h"
#include "ledger/period_state.h"
#include "ledger/period_trn_source.h"
#include "runtime/day_date.h"

namespace brisko::ledger {

inline constexpr std::size_t kMaxRecurringEntries = 250;

using brisko::recurringCopy;
using brisko::recurringDate;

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
