// A sales code of KVAR.DES: 54-byte records, one per code, in code order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

struct ReceivablesDesRec {
  static constexpr std::size_t kLength = 54;

  std::string Code;         // 4; unique without regard to case, never blank
  std::string Description;  // 32
  Currency DefaultPrice;
  std::int16_t Taxable = 0;    // -1 taxable, 0 not
  std::int16_t Reserved46 = 0;  // written 0 from the sales-code screen
  std::int16_t Reserved48 = 0;
  std::string LedgerAccount;  // 4; blank when none

  static ReceivablesDesRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
