// A vendor's memo in KVAP.MEM: 92-byte records, one per vendor, tied to it by the code.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

struct VendorMemoRec {
  static constexpr std::size_t kLength = 92;

  std::string Code;       // 10; kDeletedCode when deleted
  std::string AcctMemo;   // 32
  std::string Phone;      // 18
  std::string AutoDesc1;  // 14, description of automatic invoice 1
  std::string AutoDesc2;  // 14
  // The last 4 bytes are reserved and always written as zeros.

  // A vendor's memo before anything is typed: blanks and the two automatic-invoice names.
  static VendorMemoRec defaults(const std::string& code);

  static VendorMemoRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
