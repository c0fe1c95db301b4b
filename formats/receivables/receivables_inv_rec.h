// A charge or payment of KVAR.INV and the earlier-period files KVAR01.INV ... KVAR99.INV:
// 63-byte records. Live records come first; the first deleted one ends the period's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko {

struct ReceivablesInvRec {
  static constexpr std::size_t kLength = 63;
  static constexpr std::size_t kPostingGroupOffset = 61;  // int16, the record's last field

  std::string CustomerCode;  // 10; kDeletedCode when deleted
  DayNumber TransDate = 0;
  std::string SalesCode;  // 4
  Currency Amount;        // above 0 a charge; 0 or below a payment or credit
  std::string Reference;  // 14, the invoice number
  std::int32_t FirstLineRecord = 0;
  std::int16_t TaxStatus = 0;
  std::string Reserved1;  // 5
  std::int32_t Reserved2 = 0;
  std::int16_t TaxType = 0;
  std::string Reserved3;  // 4
  std::int16_t PostingGroup = 0;

  static ReceivablesInvRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
