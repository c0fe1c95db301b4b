/*
 * Moves the posting fields between a record and PayablesPostingCfg and interprets the period
 * table. Since a slot holds its period's last record number, a range needs two neighbouring slots.
 * Both checks look at CurrentPeriod before using it as an index.
 */
#include "formats/payables/payables_posting_cfg.h"

namespace brisko {

std::optional<PayablesPostingCfg> PayablesPostingCfg::decode(ConstBytes head) {
  if (head.size() < kMinLength) return std::nullopt;
  PayablesPostingCfg c;
  c.decodeHead(head);
  return c;
}

// The last slot starts at 160 + 2 * 60 = 280 and ends at 282, hence kMinLength.
void PayablesPostingCfg::decodeHead(ConstBytes rec) {
  PayablesAccount = getText(rec, 140, 4);
  CashAccount = getText(rec, 144, 4);
  AccrualPosting = getI16(rec, 156);
  CurrentPeriod = getI16(rec, 158);
  for (int i = 0; i < kPeriodSlots; ++i) PeriodBreaks[i] = getI16(rec, 160 + 2 * i);
}

void PayablesPostingCfg::encodeHead(Bytes rec) const {
  putText(rec, 140, 4, PayablesAccount);
  putText(rec, 144, 4, CashAccount);
  putI16(rec, 156, AccrualPosting);
  putI16(rec, 158, CurrentPeriod);
  for (int i = 0; i < kPeriodSlots; ++i) putI16(rec, 160 + 2 * i, PeriodBreaks[i]);
}

std::optional<PayablesPostingCfg::RecordRange> PayablesPostingCfg::currentPeriodRecords() const {
  if (CurrentPeriod < 1 || CurrentPeriod >= kPeriodSlots) return std::nullopt;
  RecordRange r;
  // Breaks 0, 10, 25 give period 2 records 11 to 25.
  r.first = PeriodBreaks[CurrentPeriod - 1] + 1;
  r.last = PeriodBreaks[CurrentPeriod];
  if (r.first < 1 || r.last < 0) return std::nullopt;
  return r;
}

bool PayablesPostingCfg::periodTableReadable(std::int64_t records) const {
  if (CurrentPeriod < 1 || CurrentPeriod > kMaxPayablesPeriods) return false;
  for (int p = 0; p <= CurrentPeriod; ++p) {
    if (PeriodBreaks[p] < 0 || (p > 0 && PeriodBreaks[p] < PeriodBreaks[p - 1])) return false;
  }
  // A file longer than the last break is accepted; a shorter one is not.
  const std::int32_t last = PeriodBreaks[CurrentPeriod];
  return last <= records && last <= kMaxPayablesRecords;
}

}  // namespace brisko
