// The fields of KVAP.CFG record 1 that the ledger posting reads: the accounts, the accrual
// option and the period table. The rest of the 1364-byte record belongs to payables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

struct PayablesPostingCfg {
  // The fields end with the period table; a shorter record cannot say which records to post.
  static constexpr std::size_t kMinLength = 282;
  static constexpr int kPeriodSlots = 61;

  std::string PayablesAccount;  // 4, at 140
  std::string CashAccount;      // 4, at 144
  std::int16_t AccrualPosting = 0;
  std::int16_t CurrentPeriod = 0;
  std::array<std::int16_t, kPeriodSlots>
      PeriodBreaks{};  // slot p = last KVAP.INV record of period p

  struct RecordRange {
    std::int32_t first = 1;  // first > last: an empty period
    std::int32_t last = 0;
  };

  // nullopt when `head` is shorter than kMinLength.
  static std::optional<PayablesPostingCfg> decode(ConstBytes head);

  // The KVAP.INV records of the current period; nullopt when the period or its breaks are
  // out of range (damaged data: nothing of it may be posted).
  std::optional<RecordRange> currentPeriodRecords() const;
};

}  // namespace brisko
