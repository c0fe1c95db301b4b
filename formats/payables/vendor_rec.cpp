/*
 * Converts the 190-byte vendor record to and from VendorRec and picks the name to show; decode and
 * encode must keep the same offsets, as other programs read the file directly.
 */
#include "formats/payables/vendor_rec.h"

#include <algorithm>

namespace brisko {

VendorRec VendorRec::decode(ConstBytes rec) {
  VendorRec v;
  v.NameLine1 = getText(rec, 0, 32);
  v.NameLine2 = getText(rec, 32, 32);
  v.Street = getText(rec, 64, 32);
  v.CityStateZip = getText(rec, 96, 32);
  v.Code = getText(rec, 128, 10);
  v.TaxId = getText(rec, 138, 12);
  v.Form1099Type = getI16(rec, 150);
  v.DefaultAccount = getText(rec, 152, 4);
  v.AutoAmount1 = Currency::fromRaw(getI64(rec, 156));
  v.AutoAmount2 = Currency::fromRaw(getI64(rec, 164));
  v.AutoAccount1 = getText(rec, 172, 4);
  v.AutoAccount2 = getText(rec, 176, 4);
  v.AutoDay1 = getI16(rec, 180);
  v.AutoDay2 = getI16(rec, 182);
  v.MemoRecord = getI16(rec, 184);
  // The reserved bytes are carried along unchanged, so that reading and rewriting a vendor does
  // not alter them.
  std::copy_n(rec.begin() + 186, 4, v.Reserved.begin());
  return v;
}

void VendorRec::encode(Bytes rec) const {
  putText(rec, 0, 32, NameLine1);
  putText(rec, 32, 32, NameLine2);
  putText(rec, 64, 32, Street);
  putText(rec, 96, 32, CityStateZip);
  putText(rec, 128, 10, Code);
  putText(rec, 138, 12, TaxId);
  putI16(rec, 150, Form1099Type);
  putText(rec, 152, 4, DefaultAccount);
  putI64(rec, 156, AutoAmount1.raw());
  putI64(rec, 164, AutoAmount2.raw());
  putText(rec, 172, 4, AutoAccount1);
  putText(rec, 176, 4, AutoAccount2);
  putI16(rec, 180, AutoDay1);
  putI16(rec, 182, AutoDay2);
  putI16(rec, 184, MemoRecord);
  std::copy(Reserved.begin(), Reserved.end(), rec.begin() + 186);
}

std::string VendorRec::displayName() const {
  // The trim is only for the test: a line of blanks or zero bytes counts as empty. The result is
  // 32 characters wide either way, so callers get padding and must trim it themselves if needed.
  if (rtrimText(NameLine1).empty()) return fixedText(NameLine2, 32);
  return fixedText(NameLine1, 32);
}

}  // namespace brisko
