/*
 * Decides what the period commands offer and moves the current period forward or back. The menu
 * and StartNextPeriod share canGoForward, so an item is enabled just when the move would be
 * accepted. Going forward enters a period that already has a break, or else opens one and fills it
 * with recurring entries from the period being left. These functions change only the caller's
 * state and the transaction source; storing and saving the new table is left to the caller.
 */
#include "ledger/period_commands.h"

namespace brisko::ledger {

namespace {

bool canGoForward(const LedgerPeriods& s) {
  const int p = s.currentPeriod;
  return p >= 1 && p < kLedgerMaxPeriods && s.breaks[p] != s.breaks[p - 1];
}

}  // namespace

PeriodMenuState periodMenuState(const LedgerPeriods& state, bool priorYearExists,
                                bool parkedYearHeld) {
  PeriodMenuState m;
  const int p = state.currentPeriod;
  if (p < 1 || p > kLedgerMaxPeriods) {
    m.damaged = true;
    return m;
  }
  const PeriodBreaks& b = state.breaks;
  m.priorYearEnabled = priorYearExists;
  m.newPeriod.enabled = canGoForward(state);
  // At period 15 this looks at slot 16, so the table needs a slot beyond the last period.
  m.newPeriod.caption = b[p] < b[p + 1] ? "Go &Forward to Period " + std::to_string(p + 1)
                                        : "Start a &New Period";
  if (p < 2) {
    m.backPeriod = {"Go Back One Period", false};
  } else {
    m.backPeriod = {"Go Back to &Period " + std::to_string(p - 1), true};
  }
  m.newYear.caption = parkedYearHeld ? "Return to Current &Year" : "Start a New Year";
  m.newYear.enabled = state.trnCount != 0;
  return m;
}

NextPeriodResult StartNextPeriod(TrnSource& source, LedgerPeriods& state) {
  NextPeriodResult r;
  if (!canGoForward(state)) return r;
  const int p = state.currentPeriod;
  // A period that already has a break is only entered; its recurring entries are not copied a
  // second time.
  if (state.breaks[p + 1] != 0) {
    state.currentPeriod = static_cast<std::int16_t>(p + 1);
    r.moved = true;
    return r;
  }
  // The entries are collected before the period opens and the table changes only once
  // they are written, so a failed copy leaves the year as it was.
  RecurringEntries recurring = CollectRecurringEntries(source, state.breaks, p);
  LedgerPeriods next = state;
  // The new period starts out empty, ending at the last live record, and the copy then extends it.
  // With 10 records and 3 entries its break goes from 10 to 13.
  next.breaks[p + 1] = static_cast<std::int16_t>(next.trnCount);
  next.currentPeriod = static_cast<std::int16_t>(p + 1);
  const CopyResult copy = CopyRecurringEntries(source, next, recurring.entries);
  if (copy.error) {
    r.error = copy.error;
    return r;
  }
  state = next;
  r.moved = r.opened = true;
  r.carried = copy.copied;
  r.capped = recurring.capped || copy.capped;
  return r;
}

bool GoBackOnePeriod(LedgerPeriods& state) {
  if (state.currentPeriod < 2 || state.currentPeriod > kLedgerMaxPeriods) return false;
  const int p = --state.currentPeriod;
  PeriodBreaks& b = state.breaks;
  // With breaks 10, 10 and a move back from period 2, slot 2 is cleared, so going forward again
  // opens the period afresh with its recurring entries. A period that has records, or another
  // period after it, keeps its break.
  if (b[p] == b[p + 1] && b[p + 2] == 0) b[p + 1] = 0;
  return true;
}

}  // namespace brisko::ledger
