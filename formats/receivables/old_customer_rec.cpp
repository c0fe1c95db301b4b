/*
 * Reads and writes the 236-byte customer record of the older file form. Decode and encode name the
 * same offsets separately and must be changed together; between them they cover the record without
 * gaps.
 */
#include "formats/receivables/old_customer_rec.h"

namespace brisko {

OldCustomerRec OldCustomerRec::decode(ConstBytes rec) {
  OldCustomerRec r;
  r.Name1 = getText(rec, 0, 32);
  r.Name2 = getText(rec, 32, 32);
  r.Street = getText(rec, 64, 32);
  r.CityStZip = getText(rec, 96, 32);
  r.CustomerCode = getText(rec, 128, 10);
  r.CustomerMemo = getText(rec, 138, 48);
  r.LatePercent = getF32(rec, 186);
  // Amounts travel as raw 64-bit integers, so no rounding takes place in either direction.
  r.AutoBillAmount1 = Currency::fromRaw(getI64(rec, 190));
  r.AutoBillAmount2 = Currency::fromRaw(getI64(rec, 198));
  r.AutoBillCode1 = getText(rec, 206, 4);
  r.AutoBillCode2 = getText(rec, 210, 4);
  r.AutoBillDay1 = getI16(rec, 214);
  r.AutoBillDay2 = getI16(rec, 216);
  r.BalanceForward = Currency::fromRaw(getI64(rec, 218));
  r.CustomerTaxType = getI16(rec, 226);
  // The last eight bytes, 228 to 235, are kept in the struct so that encode can put them back. A
  // deleted customer decodes like any other; the caller has to check the code.
  r.Dropped228 = getText(rec, 228, 4);
  r.Dropped232 = getI16(rec, 232);
  r.Dropped234 = getI16(rec, 234);
  return r;
}

void OldCustomerRec::encode(Bytes rec) const {
  putText(rec, 0, 32, Name1);
  putText(rec, 32, 32, Name2);
  putText(rec, 64, 32, Street);
  putText(rec, 96, 32, CityStZip);
  putText(rec, 128, 10, CustomerCode);
  putText(rec, 138, 48, CustomerMemo);
  putF32(rec, 186, LatePercent);
  putI64(rec, 190, AutoBillAmount1.raw());
  putI64(rec, 198, AutoBillAmount2.raw());
  putText(rec, 206, 4, AutoBillCode1);
  putText(rec, 210, 4, AutoBillCode2);
  putI16(rec, 214, AutoBillDay1);
  putI16(rec, 216, AutoBillDay2);
  putI64(rec, 218, BalanceForward.raw());
  putI16(rec, 226, CustomerTaxType);
  putText(rec, 228, 4, Dropped228);
  putI16(rec, 232, Dropped232);
  putI16(rec, 234, Dropped234);
}

}  // namespace brisko
