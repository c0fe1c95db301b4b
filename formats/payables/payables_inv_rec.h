// An invoice, check, deposit or adjustment line of KVAP.INV: 65-byte records. An unpaid
// invoice has no CheckDate; paying it writes the check's date and number into the same record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko {

inline constexpr std::string_view kVoidedCheckText = "*VOIDED CHECK*";

struct PayablesInvRec {
  static constexpr std::size_t kLength = 65;

  std::string VendorCode;  // 10; "NETPAYROLL" for imported paychecks
  DayNumber InvoiceDate = 0;
  DayNumber DueDate = 0;
  DayNumber CheckDate = 0;    // 0 = unpaid
  std::string InvoiceNumber;  // 14; kVoidedCheckText on a void line
  std::string Account;        // 4, ledger account, left-aligned
  Currency Amount;
  std::string CheckNumber;  // 5
  std::int16_t Marked = 0;  // -1 marked for payment
  std::int16_t CarriedForward = 0;
  std::int16_t Reserved1 = 0;
  std::string Reserved2;  // 4
  std::int16_t Reserved3 = 0;

  bool isPaid() const { return CheckDate != 0; }

  static PayablesInvRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
