// The head of KVAP.CFG record 1 that the ledger posting reads, its first 891 bytes: the
// accounts, the accrual option and the period table. The whole 1364-byte record
// (PayablesCfgRec) is this head and the rest of payables' settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

// Live records of KVAP.INV at most (the whole year's).
inline constexpr std::int32_t kMaxPayablesRecords = 32760;
// Periods a year can use; slot 60 of the table stays 0.
inline constexpr int kMaxPayablesPeriods = 59;

struct PayablesPostingCfg {
  // The fields end with the period table; a shorter record cannot say which records to post.
  static constexpr std::size_t kMinLength = 282;
  // What the posting routine reads of the record.
  static constexpr std::size_t kHeadLength = 891;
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
  // The head's fields into and out of a record of at least kMinLength bytes.
  void decodeHead(ConstBytes rec);
  void encodeHead(Bytes rec) const;

  // The KVAP.INV records of the current period; nullopt when the period or its breaks are
  // out of range (damaged data: nothing of it may be posted).
  std::optional<RecordRange> currentPeriodRecords() const;

  // Whether the table can be worked on over a KVAP.INV of `records` records: a current
  // period of 1..59 whose breaks, from slot 0 up to it, never go negative or fall, and whose
  // last break lies within the file and the year's limit.
  bool periodTableReadable(std::int64_t records) const;
};

}  // namespace brisko
