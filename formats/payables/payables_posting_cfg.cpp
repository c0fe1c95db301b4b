#include "formats/payables/payables_posting_cfg.h"

namespace brisko {

std::optional<PayablesPostingCfg> PayablesPostingCfg::decode(ConstBytes head) {
  if (head.size() < kMinLength) return std::nullopt;
  PayablesPostingCfg c;
  c.PayablesAccount = getText(head, 140, 4);
  c.CashAccount = getText(head, 144, 4);
  c.AccrualPosting = getI16(head, 156);
  c.CurrentPeriod = getI16(head, 158);
  for (int i = 0; i < kPeriodSlots; ++i) c.PeriodBreaks[i] = getI16(head, 160 + 2 * i);
  return c;
}

std::optional<PayablesPostingCfg::RecordRange> PayablesPostingCfg::currentPeriodRecords() const {
  if (CurrentPeriod < 1 || CurrentPeriod >= kPeriodSlots) return std::nullopt;
  RecordRange r;
  r.first = PeriodBreaks[CurrentPeriod - 1] + 1;
  r.last = PeriodBreaks[CurrentPeriod];
  if (r.first < 1 || r.last < 0) return std::nullopt;
  return r;
}

}  // namespace brisko
