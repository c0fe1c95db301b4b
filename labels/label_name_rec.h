// The one name record of every label source, and of the entered-names file KVLBL.DAT:
// 256 bytes. The older names file held 216-byte records laid out alike, without the e-mail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/bytes.h"

namespace brisko {

struct LabelNameRec {
  static constexpr std::size_t kLength = 256;
  static constexpr std::size_t kOldLength = 216;
  static constexpr std::int16_t kExcluded = -1;

  // Texts hold their full width as stored: blank padded, or zero bytes when never written.
  std::string Name1 = std::string(32, '\0');
  std::string Name2 = std::string(32, '\0');
  std::string Street = std::string(32, '\0');
  std::string City = std::string(16, '\0');
  std::string State = std::string(16, '\0');
  std::string Zip = std::string(10, '\0');
  std::int16_t Status = 0;  // customers 1 / -1 zero / -2 credit; employees 1 / 0 former
  std::string Memo = std::string(32, '\0');
  std::string SortingCode = std::string(10, '\0');
  std::string AddressLine = std::string(32, '\0');
  std::int16_t Excluded = 0;  // kExcluded = left out of the next run
  std::string Email = std::string(40, '\0');

  bool included() const { return Excluded != kExcluded; }

  // Decodes 256 bytes, or the 216 of the older form (e-mail then blank).
  static LabelNameRec decode(ConstBytes rec);
  // Writes 256 bytes; texts are kept to their widths (cut or blank padded).
  void encode(Bytes rec) const;
};

// Whole records of `bytes` (a partial last record is ignored).
std::vector<LabelNameRec> decodeNames(ConstBytes bytes, std::size_t recordLength);
std::vector<std::uint8_t> encodeNames(const std::vector<LabelNameRec>& names);

}  // namespace brisko
