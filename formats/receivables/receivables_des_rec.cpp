/*
 * Converts a sales code between its 54 bytes and the struct. Decode and encode list the same
 * offsets separately, so a layout change must be made in both; the fields adjoin, the last ending
 * at 50 + 4 = 54.
 */
#include "formats/receivables/receivables_des_rec.h"

namespace brisko {

ReceivablesDesRec ReceivablesDesRec::decode(ConstBytes rec) {
  ReceivablesDesRec r;
  r.Code = getText(rec, 0, 4);
  r.Description = getText(rec, 4, 32);
  r.DefaultPrice = Currency::fromRaw(getI64(rec, 36));
  r.Taxable = getI16(rec, 44);
  r.Reserved46 = getI16(rec, 46);
  r.Reserved48 = getI16(rec, 48);
  r.LedgerAccount = getText(rec, 50, 4);
  return r;
}

void ReceivablesDesRec::encode(Bytes rec) const {
  putText(rec, 0, 4, Code);
  putText(rec, 4, 32, Description);
  putI64(rec, 36, DefaultPrice.raw());
  putI16(rec, 44, Taxable);
  putI16(rec, 46, Reserved46);
  putI16(rec, 48, Reserved48);
  putText(rec, 50, 4, LedgerAccount);
}

}  // namespace brisko
