// Small builders for the period tests: transactions as the file holds them, and a record
// source that can be told to fail.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "formats/ledger/ledger_trn.h"
#include "ledger/period_state.h"
#include "ledger/period_trn_source.h"
#include "runtime/day_date.h"

namespace brisko::ledger::test {

inline std::string padded(const std::string& text, std::size_t width) {
  std::string out(width, ' ');
  out.replace(0, std::min(width, text.size()), text, 0, width);
  return out;
}

inline LedgerTrnRec entry(const std::string& description, const std::string& reference,
                          CivilDate date, const std::string& account, std::int64_t cents) {
  LedgerTrnRec rec;
  rec.Description = padded(description, 21);
  rec.Reference = padded(reference, 5);
  rec.TrnDate = dayNumberOf(date);
  rec.Account = padded(account, 4);
  rec.Amount = Currency::fromCents(cents);
  return rec;
}

// A period table with breaks 1..n as given and its live count.
inline LedgerPeriods periods(std::initializer_list<int> breaks, int current) {
  LedgerPeriods s;
  int p = 1;
  for (int b : breaks) s.breaks[p++] = static_cast<std::int16_t>(b);
  s.currentPeriod = static_cast<std::int16_t>(current);
  s.trnCount = trnCount(s.breaks);
  return s;
}

// Only the records written are held; a write at `failAt` fails.
class SparseTrnSource : public TrnSource {
 public:
  std::int32_t recordCount() const override {
    return written.empty() ? 0 : written.rbegin()->first;
  }
  bool read(std::int32_t n, LedgerTrnRec& rec) const override {
    auto it = written.find(n);
    if (it == written.end()) return false;
    rec = it->second;
    return true;
  }
  FileError write(std::int32_t n, const LedgerTrnRec& rec) override {
    if (n == failAt) return FileError{FileErrc::DiskFull, "Disk full"};
    written[n] = rec;
    return {};
  }
  std::map<std::int32_t, LedgerTrnRec> written;
  std::int32_t failAt = -1;
};

}  // namespace brisko::ledger::test
