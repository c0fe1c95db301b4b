#include "ledger/period_recurring.h"

#include <algorithm>
#include <string>

namespace brisko::ledger {

namespace {

bool holds(const std::string& text, char c) { return text.find(c) != std::string::npos; }

// Every ">" goes, the rest moves left and the field keeps its width. Removing only the
// first one would leave ">>" entries carried, and reversed, again and again.
std::string withoutCarryMark(const std::string& reference) {
  std::string out;
  for (char c : reference) {
    if (c != '>') out += c;
  }
  out.resize(reference.size(), ' ');
  return out;
}

}  // namespace

DayNumber recurringDate(DayNumber date) {
  const CivilDate old = civilDateOf(date);
  const int year = old.month == 12 ? old.year + 1 : old.year;
  const int month = old.month == 12 ? 1 : old.month + 1;
  const int newLast = daysInMonth(year, month);
  const int day = old.day == daysInMonth(old.year, old.month) ? newLast : std::min(old.day, newLast);
  return dayNumberOf(year, month, day);
}

std::optional<LedgerTrnRec> recurringCopy(const LedgerTrnRec& rec) {
  if (!holds(rec.Reference, '>')) return std::nullopt;
  LedgerTrnRec copy = rec;
  copy.TrnDate = recurringDate(rec.TrnDate);
  if (holds(rec.Reference, '<')) {
    copy.Amount = Currency();
  } else if (holds(rec.Reference, '@')) {
    copy.Amount = -rec.Amount;
    copy.Reference = withoutCarryMark(rec.Reference);
  }
  return copy;
}

RecurringEntries CollectRecurringEntries(const TrnSource& source, const PeriodBreaks& breaks,
                                         int period) {
  RecurringEntries out;
  if (period < 1 || period > kLedgerMaxPeriods) return out;
  LedgerTrnRec rec;
  for (std::int32_t n = breaks[period - 1] + 1; n <= breaks[period]; ++n) {
    if (!source.read(n, rec)) continue;
    std::optional<LedgerTrnRec> copy = recurringCopy(rec);
    if (!copy) continue;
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
  const std::size_t room =
      static_cast<std::size_t>(std::max<std::int32_t>(0, kLedgerMaxTransactions - state.trnCount));
  const std::size_t count = std::min(entries.size(), room);
  result.capped = count < entries.size();
  for (std::size_t j = 0; j < count; ++j) {
    const std::int32_t n = state.trnCount + static_cast<std::int32_t>(j) + 1;
    if (FileError err = source.write(n, entries[j])) {
      // Copies already written lie past the live records; mark them free again so that
      // a later reset of the breaks does not take them for entries.
      for (std::int32_t k = state.trnCount + 1; k < n; ++k) {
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
  const int p = state.currentPeriod;
  if (p >= 1 && p <= kLedgerMaxPeriods) state.breaks[p] = static_cast<std::int16_t>(state.trnCount);
  return result;
}

}  // namespace brisko::ledger
