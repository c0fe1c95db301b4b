/*
 * Gathers the recurring entries of one period and appends their copies behind the live records.
 * Collecting only reads, so it can run before the table changes, while copying writes the records
 * first and updates the state after the last one succeeds.
 */
#include "ledger/period_recurring.h"

#include <algorithm>

namespace brisko::ledger {

RecurringEntries CollectRecurringEntries(const TrnSource& source, const PeriodBreaks& breaks,
                                         int period) {
  RecurringEntries out;
  if (period < 1 || period > kLedgerMaxPeriods) return out;
  LedgerTrnRec rec;
  // An unused period has break 0, so the loop does not run and the result is empty.
  for (std::int32_t n = breaks[period - 1] + 1; n <= breaks[period]; ++n) {
    if (!source.read(n, rec)) continue;
    std::optional<LedgerTrnRec> copy = recurringCopy(rec);
    if (!copy) continue;
    // Tested only when a further entry turns up, so exactly 250 entries do not count as capped.
    if (out.entries.size() == kMaxRecurringEntries) {
      out.capped = true;
      break;
    }
    out.entries.push_back(std::move(*copy));
  }
  return out;
}

CopyResult CopyRecurringEntries(TrnSource& source, LedgerPeriods& state,
                                const std::vector<LedgerTrnRec>& entries) {
  CopyResult result;
  // A record count above the limit gives no room; without the lower bound the negative difference
  // would turn into a huge unsigned number.
  const std::size_t room =
      static_cast<std::size_t>(std::max<std::int32_t>(0, kLedgerMaxTransactions - state.trnCount));
  const std::size_t count = std::min(entries.size(), room);
  // With three entries and room for two, the first two are written and the result is marked as
  // capped.
  result.capped = count < entries.size();
  for (std::size_t j = 0; j < count; ++j) {
    const std::int32_t n = state.trnCount + static_cast<std::int32_t>(j) + 1;
    if (FileError err = source.write(n, entries[j])) {
      // Copies already written lie past the live records; mark them free again so that
      // a later reset of the breaks does not take them for entries.
      for (std::int32_t k = state.trnCount + 1; k < n; ++k) {
        // Record trnCount + 1 was written from entry 0, hence the offset back into the list.
        LedgerTrnRec slot = entries[static_cast<std::size_t>(k - state.trnCount - 1)];
        slot.Account = "dEL ";
        source.write(k, slot);
      }
      result.error = err;
      return result;
    }
  }
  result.copied = count;
  state.trnCount += static_cast<std::int32_t>(count);
  // The current period's break moves to the new last record, which is why StartNextPeriod makes
  // the new period current before it calls this.
  const int p = state.currentPeriod;
  if (p >= 1 && p <= kLedgerMaxPeriods) state.breaks[p] = static_cast<std::int16_t>(state.trnCount);
  return result;
}

}  // namespace brisko::ledger
