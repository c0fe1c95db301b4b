// A customer of KVAR.CUS before its conversion to 330 bytes: 236-byte records whose fields
// up to the tax type lie where the current record keeps them, then three fields the
// conversion drops. The label and conversion programs read such files too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

struct OldCustomerRec {
  static constexpr std::size_t kLength = 236;

  std::string Name1;         // 32
  std::string Name2;         // 32
  std::string Street;        // 32
  std::string CityStZip;     // 32
  std::string CustomerCode;  // 10; "zzzzzzzzzz" marks a deleted customer
  std::string CustomerMemo;  // 48
  float LatePercent = 0;
  Currency AutoBillAmount1;
  Currency AutoBillAmount2;
  std::string AutoBillCode1;  // 4
  std::string AutoBillCode2;  // 4
  std::int16_t AutoBillDay1 = 0;
  std::int16_t AutoBillDay2 = 0;
  Currency BalanceForward;
  std::int16_t CustomerTaxType = 0;
  std::string Dropped228;  // 4
  std::int16_t Dropped232 = 0;
  std::int16_t Dropped234 = 0;

  static OldCustomerRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
