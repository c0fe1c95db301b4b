// One imported QIF transaction (or split line) as the library hands it to payables: 132
// bytes in payables' single-byte form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

struct QifTrnRec {
  static constexpr std::size_t kLength = 132;
  // AccountSource and VendorSource: matched in the chart or vendors, or the chart's first
  // income or expense account; or the caller's default (account) or DEPOSITS / EXPENSES.
  static constexpr std::int32_t kMatched = -1;
  static constexpr std::int32_t kDefault = 2;

  std::string DateText;     // 10: the "D" line's value as it stands
  Currency TotalAmount;     // the "T" amount
  Currency LineAmount;      // the amount to book
  std::string RefNumber;    // 5: "Q" and the sequence number, or the check number
  std::string Payee;        // 32
  std::string Memo;         // 14
  std::string Category;     // 27
  std::string Account;      // 4: the ledger account found
  std::string VendorCode;   // 10: the vendor found, or "DEPOSITS" / "EXPENSES"
  std::int32_t Reserved = 0;
  std::int32_t AccountSource = 0;
  std::int32_t VendorSource = 0;

  static QifTrnRec decode(ConstBytes rec);
  // Texts are cut or blank-padded to their widths; the two alignment bytes are zero.
  void encode(Bytes rec) const;
};

}  // namespace brisko
