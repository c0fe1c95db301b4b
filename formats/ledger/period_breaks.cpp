#include "formats/ledger/period_breaks.h"

#include <algorithm>

namespace brisko {

namespace {

bool isPeriod(int p) { return p >= 1 && p <= kLedgerMaxPeriods; }

}  // namespace

int lastUsedPeriod(const PeriodBreaks& b) {
  for (int p = kLedgerMaxPeriods; p >= 1; --p) {
    if (b[p] > 0) return p;
  }
  return 0;
}

std::int32_t trnCount(const PeriodBreaks& b) {
  // The highest break rather than breaks[L]: on a damaged, non-cumulative table this
  // still keeps every record that some period claims out of the free slots.
  std::int16_t top = 0;
  for (int p = 1; p <= kLedgerMaxPeriods; ++p) top = std::max(top, b[p]);
  return top;
}

int periodOfRecord(const PeriodBreaks& b, std::int32_t record) {
  if (record < 1) return 0;
  const int last = lastUsedPeriod(b);
  for (int p = 1; p <= last; ++p) {
    if (record <= b[p]) return record > b[p - 1] ? p : 0;
  }
  return 0;
}

LedgerRecordRange periodRange(const PeriodBreaks& b, int p) {
  if (!isPeriod(p)) return LedgerRecordRange{};
  if (p > lastUsedPeriod(b)) {
    const std::int32_t end = trnCount(b);
    return LedgerRecordRange{end + 1, end};
  }
  return LedgerRecordRange{b[p - 1] + 1, b[p]};
}

bool insertRecords(PeriodBreaks& b, int p, std::int32_t k) {
  const int last = lastUsedPeriod(b);
  if (!isPeriod(p) || k < 0 || (last > 0 && p > last)) return false;
  if (trnCount(b) + k > kLedgerMaxTransactions) return false;
  b[p] = static_cast<std::int16_t>(b[p] + k);
  for (int q = p + 1; q <= kLedgerMaxPeriods; ++q) {
    if (b[q] > 0) b[q] = static_cast<std::int16_t>(b[q] + k);
  }
  return true;
}

bool removeRecord(PeriodBreaks& b, int p) {
  if (!isPeriod(p) || p > lastUsedPeriod(b) || b[p] <= b[p - 1]) return false;
  for (int q = p; q <= kLedgerMaxPeriods; ++q) {
    if (b[q] > 0) --b[q];
  }
  return true;
}

bool openNextPeriod(PeriodBreaks& b, int p, std::int32_t k) {
  const int last = lastUsedPeriod(b);
  // Opening after an earlier period would leave the later ones' records unaccounted for.
  if (!isPeriod(p) || p + 1 > kLedgerMaxPeriods || k < 0 || (last > 0 && p != last)) return false;
  if (b[p] + k > kLedgerMaxTransactions) return false;
  b[p + 1] = static_cast<std::int16_t>(b[p] + k);
  return true;
}

PeriodTableFault validatePeriodTable(const PeriodBreaks& b, int currentPeriod,
                                     std::int64_t recordCount) {
  if (b[0] != 0) return PeriodTableFault::FirstSlotNotZero;
  const int last = lastUsedPeriod(b);
  for (int p = 1; p <= kLedgerMaxPeriods; ++p) {
    // Past L every slot is at most 0 by definition, so only a negative one can be wrong.
    if (b[p] < 0 || (p <= last && b[p] < b[p - 1])) return PeriodTableFault::NotCumulative;
  }
  if (b[16] != 0) return PeriodTableFault::LastSlotNotZero;
  if (b[last] > kLedgerMaxTransactions) return PeriodTableFault::TooManyRecords;
  if (b[last] > recordCount) return PeriodTableFault::PastEndOfFile;
  if (!isPeriod(currentPeriod)) return PeriodTableFault::BadCurrentPeriod;
  if (last > 0 && currentPeriod > last) return PeriodTableFault::CurrentAfterLastUsed;
  return PeriodTableFault::None;
}

PeriodScan scanPeriodTable(PeriodBreaks& b, std::int16_t& currentPeriod, std::int64_t recordCount,
                           bool fullLoad) {
  PeriodScan scan;
  scan.damaged = validatePeriodTable(b, currentPeriod, recordCount) != PeriodTableFault::None;
  // Every slot is brought into range, not only those from the current period on: screens
  // index the table by the current period and read records from break to break, so a
  // negative, decreasing or too high slot anywhere reads outside the file.
  const std::int64_t limit = std::clamp<std::int64_t>(recordCount, 0, kLedgerMaxTransactions);
  b[0] = 0;
  b[kLedgerMaxPeriods + 1] = 0;
  for (int p = 1; p <= kLedgerMaxPeriods; ++p) {
    b[p] = static_cast<std::int16_t>(std::clamp<std::int64_t>(b[p], 0, limit));
  }
  const int last = lastUsedPeriod(b);
  // A break below the one before it is raised to it: its records stay live, in the period
  // before, and the period itself is empty.
  for (int p = 1; p <= last; ++p) b[p] = std::max(b[p], b[p - 1]);
  scan.trnCount = trnCount(b);
  if (!isPeriod(currentPeriod)) currentPeriod = static_cast<std::int16_t>(std::max(last, 1));
  if (fullLoad && last > 0 && currentPeriod <= last) currentPeriod = static_cast<std::int16_t>(last);
  return scan;
}

}  // namespace brisko
