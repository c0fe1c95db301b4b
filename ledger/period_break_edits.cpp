/*
 * Works out and edits the table of period breaks, in which slot p holds the last record of period
 * p and slot 0 is the base for period 1. Period p therefore runs from breaks[p - 1] + 1 to
 * breaks[p], and an edit only shifts slots, keeping them in ascending order with zeros after the
 * last used one. The edits change the caller's LedgerPeriods in memory and report refusals through
 * their result, leaving the state as it was. AutoResetBreaks is the exception, as it discards the
 * old table before it looks at the file.
 */
#include "ledger/period_break_edits.h"

#include <algorithm>

namespace brisko::ledger {

int periodCount(const PeriodBreaks& breaks) { return lastUsedPeriod(breaks); }

int periodAtPosition(const PeriodBreaks& breaks, std::int32_t position) {
  const int count = periodCount(breaks);
  for (int p = 1; p <= count; ++p) {
    // With breaks 10 and 25, record 10 is in period 1, record 11 in period 2, and record 26 gives
    // 0. Position 0 would give period 1, so callers check the lower end themselves.
    if (breaks[p] >= position) return p;
  }
  return 0;
}

std::string breakStatusText(const LedgerPeriods& state, std::int32_t position) {
  const PeriodBreaks& b = state.breaks;
  const int p = periodAtPosition(b, position);
  if (state.trnCount == 0 || position < 1 || position > state.trnCount || p == 0) return {};
  const std::string blanks(5, ' ');
  // With breaks 10 and 25, record 12 is transaction 2 of 15 in its period and 12 of 25 in the
  // year.
  return " Period: " + std::to_string(p) + " of " + std::to_string(periodCount(b)) + "\n" + blanks +
         "Transaction " + std::to_string(position - b[p - 1]) + " of " +
         std::to_string(b[p] - b[p - 1]) + "\n\n  Year:\n" + blanks + "Transaction " +
         std::to_string(position) + " of " + std::to_string(state.trnCount);
}

Currency newPeriodSum(const TrnSource& source, const PeriodBreaks& breaks, std::int32_t position) {
  Currency sum;
  const int p = periodAtPosition(breaks, position);
  if (p == 0) return sum;
  LedgerTrnRec rec;
  for (std::int32_t n = std::max(position, 1); n <= breaks[p]; ++n) {
    if (source.read(n, rec)) sum += rec.Amount;
  }
  return sum;
}

NewPeriodHere StartNewPeriodHere(LedgerPeriods& state, std::int32_t position) {
  PeriodBreaks& b = state.breaks;
  int count = periodCount(b);
  int p = periodAtPosition(b, position);
  if (state.trnCount == 0 || p == 0) return NewPeriodHere::NoRecords;
  if (count >= kLedgerMaxPeriods) return NewPeriodHere::TooManyPeriods;
  if (position == 1 || position == b[p - 1] + 1) return NewPeriodHere::AlreadyStart;
  ++count;
  ++p;
  state.currentPeriod = static_cast<std::int16_t>(count);
  // Slots move up from the top down, so none is overwritten before it is copied. Breaks 10, 25
  // split at record 16 become 10, 25, 25, and the next line makes them 10, 15, 25.
  for (int j = count; j >= p; --j) b[j] = b[j - 1];
  b[p - 1] = static_cast<std::int16_t>(position - 1);
  return NewPeriodHere::Done;
}

Combine CombineWithNext(LedgerPeriods& state, int p) {
  PeriodBreaks& b = state.breaks;
  int count = periodCount(b);
  if (state.trnCount == 0 || p < 1 || p > count) return Combine::NoRecords;
  if (p == count) return Combine::LastPeriod;
  --count;
  if (state.currentPeriod > count) state.currentPeriod = static_cast<std::int16_t>(count);
  // Dropping the break after period 2 from 10, 25, 40 gives 10, 40, and the freed third slot is
  // cleared because periodCount looks for the highest slot above 0.
  for (int j = p; j <= count; ++j) b[j] = b[j + 1];
  b[count + 1] = 0;
  return Combine::Done;
}

Combine CombineWithPrior(LedgerPeriods& state, int p) {
  if (state.trnCount == 0 || p < 1 || p > periodCount(state.breaks)) return Combine::NoRecords;
  if (p == 1) return Combine::FirstPeriod;
  return CombineWithNext(state, p - 1);
}

void CombineOnePer(LedgerPeriods& state) {
  state.breaks = PeriodBreaks{};
  state.breaks[1] = static_cast<std::int16_t>(state.trnCount);
  state.currentPeriod = 1;
}

AutoReset AutoResetBreaks(const TrnSource& source, LedgerPeriods& state) {
  state.breaks = PeriodBreaks{};
  state.currentPeriod = 1;
  state.trnCount = source.recordCount();
  LedgerTrnRec rec;
  // A free slot in record 1 marks the whole file as empty, whatever follows it.
  if (state.trnCount > 0 && source.read(1, rec) && rec.isFreeSlot()) state.trnCount = 0;
  while (state.trnCount > 0 && source.read(state.trnCount, rec) && rec.isFreeSlot()) --state.trnCount;
  // The table holds 16-bit record numbers; records past the year's limit stay in the
  // file but outside every period rather than wrapping the breaks round.
  state.trnCount = std::min(state.trnCount, kLedgerMaxTransactions);
  if (state.trnCount == 0) return AutoReset::EmptyFile;

  PeriodBreaks& b = state.breaks;
  int i = 1;
  Currency total;
  LedgerTrnRec prev;
  source.read(1, prev);
  for (std::int32_t j = 2; j <= state.trnCount; ++j) {
    total += prev.Amount;
    // An unreadable record counts as a blank one, so that what rec held before is not used a
    // second time.
    if (!source.read(j, rec)) rec = LedgerTrnRec{};
    if (i < kLedgerMaxPeriods && total.isZero() &&
        civilDateOf(rec.TrnDate).month > civilDateOf(prev.TrnDate).month) {
      // If records 1 to 4 balance and record 5 has a later month, slot 1 gets 4. The total is 0 at
      // each break, so it runs on without a reset. Once the last slot is reached, the remaining
      // records all stay in that period.
      b[i++] = static_cast<std::int16_t>(j - 1);
    }
    prev = rec;
  }
  b[i] = static_cast<std::int16_t>(state.trnCount);
  state.currentPeriod = static_cast<std::int16_t>(i);
  return AutoReset::Done;
}

}  // namespace brisko::ledger
