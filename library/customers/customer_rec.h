// A customer of KVAR.CUS. The file holds 330-byte records; receivables holds each in a
// 332-byte form whose fields from the late-charge rate on stand two bytes further, behind two
// bytes of alignment. One codec serves both forms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

enum class CustomerLayout { File, Caller };

struct CustomerRec {
  static constexpr std::size_t kFileLength = 330;
  static constexpr std::size_t kCallerLength = 332;
  static constexpr std::size_t length(CustomerLayout layout) {
    return layout == CustomerLayout::File ? kFileLength : kCallerLength;
  }

  std::string NameLine1;     // 32
  std::string NameLine2;     // 32; the name when NameLine1 is blank
  std::string Street;        // 32
  std::string CityStateZip;  // 32; the ZIP code is taken from its end
  std::string Code;          // 10, the key; kDeletedCode when deleted
  std::string CustomerMemo;  // 48
  std::array<std::uint8_t, 2> Alignment{};  // the caller's form only; never stored
  float LateChargeRate = 0;  // percent
  Currency AutoAmount1;
  Currency AutoAmount2;
  std::string AutoSalesCode1;  // 4
  std::string AutoSalesCode2;  // 4
  std::int16_t AutoDay1 = 0;
  std::int16_t AutoDay2 = 0;
  Currency BalanceForward;
  std::int16_t TaxType = 0;
  std::string EmailAddress;          // 40
  std::int16_t EmailStatements = 0;  // 1: statements and invoices go by e-mail
  std::string Reserved;              // 60, copied

  // Texts keep their stored bytes; decoding the file form leaves Alignment as it was.
  void decode(ConstBytes rec, CustomerLayout layout = CustomerLayout::File);
  static CustomerRec fromBytes(ConstBytes rec, CustomerLayout layout = CustomerLayout::File);
  // Texts are cut or blank-padded to their widths.
  void encode(Bytes rec, CustomerLayout layout = CustomerLayout::File) const;

  // NameLine1, or NameLine2 when NameLine1 is blank (32 characters).
  std::string displayName() const;
};

}  // namespace brisko
