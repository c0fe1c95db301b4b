// The MICR settings of a data folder: the one 566-byte record of KVMICR.DAT, kept by the
// MICR setup dialog and by the check routine, which keeps the next check number in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

struct MicrSetupRec {
  static constexpr std::size_t kLength = 566;

  std::int32_t nextNumber = 0;   // 1 to 99999
  std::int32_t printedFlag = 0;  // 1 once a check was printed with these settings
  std::string bankName;          // 40
  std::string bankAddress;       // 40
  std::string bankCity;          // 40
  std::string plainTextAch;      // 20: the routing number as printed under the bank block
  std::string routingNumber;     // 12 (nine digits used)
  std::string accountNumber;     // 20 (17 used)
  std::string phoneMemo;         // 40
  std::string bodyFont;          // 32: face of every text printed on the check
  std::int32_t signatureLines = 0;  // 0 to 2
  std::string signatureHeading;     // 30
  std::int32_t horizontalAdjust = 0;  // MICR line shift right, 1/32 inch
  std::int32_t verticalAdjust = 0;    // MICR line shift down, 1/32 inch
  std::int32_t numberLocation = 0;    // 0 normal, 1 leading on-us, 2 trailing on-us
  std::int32_t heightAdjust = 0;      // MICR size change, 1/10 point
  std::string graphicFile;            // 260: the logo's path; blank for none
  float reserved = 0;                 // written as 0

  // Texts keep their stored bytes (a file created empty holds zero bytes).
  static MicrSetupRec decode(ConstBytes rec);
  // Texts are cut or blank-padded to their widths.
  void encode(Bytes rec) const;

  // A new file's settings: check 1001, body font "Arial", everything else empty or 0.
  static MicrSetupRec defaults();
};

}  // namespace brisko
