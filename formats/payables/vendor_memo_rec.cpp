/*
 * Builds, reads and writes the 92-byte vendor memo, whose texts are held at their full stored
 * widths.
 */
#include "formats/payables/vendor_memo_rec.h"

#include <algorithm>

namespace brisko {

VendorMemoRec VendorMemoRec::defaults(const std::string& code) {
  VendorMemoRec m;
  m.Code = fixedText(code, 10);
  m.AcctMemo = std::string(32, ' ');
  m.Phone = std::string(18, ' ');
  m.AutoDesc1 = fixedText("Monthly 1", 14);
  m.AutoDesc2 = fixedText("Monthly 2", 14);
  return m;
}

VendorMemoRec VendorMemoRec::decode(ConstBytes rec) {
  VendorMemoRec m;
  m.Code = getText(rec, 0, 10);
  m.AcctMemo = getText(rec, 10, 32);
  m.Phone = getText(rec, 42, 18);
  m.AutoDesc1 = getText(rec, 60, 14);
  m.AutoDesc2 = getText(rec, 74, 14);
  return m;
}

void VendorMemoRec::encode(Bytes rec) const {
  putText(rec, 0, 10, Code);
  putText(rec, 10, 32, AcctMemo);
  putText(rec, 42, 18, Phone);
  putText(rec, 60, 14, AutoDesc1);
  putText(rec, 74, 14, AutoDesc2);
  // Offset 88 is where the last text ends (74 + 14). The struct has no field for these four bytes,
  // so whatever a record held there is lost on rewriting.
  std::fill(rec.begin() + 88, rec.begin() + 92, std::uint8_t{0});
}

}  // namespace brisko
