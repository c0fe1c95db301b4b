#include "formats/ledger/recurring_entry.h"

#include <algorithm>
#include <string>

namespace brisko {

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

}  // namespace brisko
