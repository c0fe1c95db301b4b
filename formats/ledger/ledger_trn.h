// One transaction of KVGL.TRN (also the record of the payables posting batch and accrual
// files). Text fields hold their stored bytes at full width; reserved bytes are carried
// untouched so that decode followed by encode gives back the same 52 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko {

struct LedgerTrnRec {
  static constexpr std::size_t kLength = 52;

  std::string Description;  // 21 characters
  std::string Reference;    // 5; ">", "<", "@" mark recurring entries
  std::array<std::uint8_t, 2> Reserved26{};
  std::int16_t YtdFlag = 0;  // -1 = year-to-date entry
  DayNumber TrnDate = 0;
  std::string Account;  // 4; "dEL " marks a free slot
  Currency Amount;      // debit positive, credit negative
  std::array<std::uint8_t, 2> Reserved46{};
  std::array<std::uint8_t, 4> Reserved48{};

  // `rec` holds at least kLength bytes. Decoding into an existing record reuses its
  // strings' storage, which keeps a scan of the whole file free of allocations.
  void decode(ConstBytes rec);
  static LedgerTrnRec fromBytes(ConstBytes rec);
  // Writes kLength bytes; texts are cut or blank-padded to their widths.
  void encode(Bytes rec) const;
  std::array<std::uint8_t, kLength> encode() const;

  bool isFreeSlot() const { return Account == "dEL "; }
};

}  // namespace brisko
