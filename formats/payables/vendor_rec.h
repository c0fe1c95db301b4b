// A vendor of KVAP.VND: 190-byte records, written through the library, read directly by the
// label and conversion programs and by the ledger's account renumbering.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

struct VendorRec {
  static constexpr std::size_t kLength = 190;

  std::string NameLine1;          // 32
  std::string NameLine2;          // 32; the vendor's name when NameLine1 is blank
  std::string Street;             // 32
  std::string CityStateZip;       // 32
  std::string Code;               // 10, the key; kDeletedCode when deleted
  std::string TaxId;              // 12
  std::int16_t Form1099Type = 0;  // 0 none, 1 rent, 2 misc
  std::string DefaultAccount;     // 4
  Currency AutoAmount1;
  Currency AutoAmount2;
  std::string AutoAccount1;   // 4
  std::string AutoAccount2;   // 4
  std::int16_t AutoDay1 = 0;  // 0 = no automatic invoice
  std::int16_t AutoDay2 = 0;
  std::int16_t MemoRecord = 0;  // record of the vendor's memo in KVAP.MEM
  std::array<std::uint8_t, 4> Reserved{};

  // Texts keep the bytes as stored, padding included, so a record round-trips unchanged.
  static VendorRec decode(ConstBytes rec);
  // Texts are cut or blank-padded to their widths.
  void encode(Bytes rec) const;

  // NameLine1, or NameLine2 when NameLine1 is blank: the name lists and postings show.
  std::string displayName() const;
};

}  // namespace brisko
