// One account of the chart, KVGL.COA (and PRKVGL.COA, NKVGL.COA, KVGLCOA.TMP).
// Texts hold their stored bytes at full width; reserved bytes round-trip untouched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

struct LedgerCoaRec {
  static constexpr std::size_t kLength = 67;

  std::string Account;           // 4, left-aligned and blank-padded
  Currency PriorYearPct;         // "Prior Year %", set at year end
  std::string Description;       // 27
  std::int16_t AccountType = 0;  // 1..9; 1 and 2 carry their balance into the next year
  std::int16_t TotalLevel = 0;   // entry accounts 1
  std::int16_t TitleType = 0;    // 0 = entry account, the only kind that takes entries
  Currency BalanceForward;       // balance at the start of the year
  std::array<std::uint8_t, 8> Reserved53{};
  std::array<std::uint8_t, 2> Reserved61{};
  std::array<std::uint8_t, 4> Reserved63{};

  // `rec` holds at least kLength bytes.
  void decode(ConstBytes rec);
  static LedgerCoaRec fromBytes(ConstBytes rec);
  void encode(Bytes rec) const;
  std::array<std::uint8_t, kLength> encode() const;

  bool isEntryAccount() const { return TitleType == 0; }
};

}  // namespace brisko
