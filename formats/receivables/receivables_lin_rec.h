// An invoice line of KVAR.LIN and the earlier-period files KVAR01.LIN ... KVAR99.LIN: 66-byte
// records. A saved invoice appends all its lines as consecutive records; every line of one
// invoice, and every charge made from it, carries the record number of its first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

struct ReceivablesLinRec {
  static constexpr std::size_t kLength = 66;

  std::string LineReference;    // 8; "Deleted" once the invoice was changed and saved again
  std::string LineSalesCode;    // 4
  std::string LineDescription;  // 42; may carry a quantity and a unit price after "@"
  Currency LineAmount;          // rounded to cents
  std::int32_t FirstLineRecord = 0;  // 0 on a line marked "Deleted"

  static ReceivablesLinRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
