/*
 * Converts a transaction to and from its fixed 132-byte record. Both directions spell out the same
 * offsets, so a change to one must be made in the other; the last field starts at 128 and ends the
 * record.
 */
#include "library/qif/qif_trn_rec.h"

namespace brisko {

QifTrnRec QifTrnRec::decode(ConstBytes rec) {
  QifTrnRec q;
  q.DateText = getText(rec, 0, 10);
  q.TotalAmount = Currency::fromRaw(getI64(rec, 12));
  q.LineAmount = Currency::fromRaw(getI64(rec, 20));
  q.RefNumber = getText(rec, 28, 5);
  q.Payee = getText(rec, 33, 32);
  q.Memo = getText(rec, 65, 14);
  q.Category = getText(rec, 79, 27);
  q.Account = getText(rec, 106, 4);
  q.VendorCode = getText(rec, 110, 10);
  q.Reserved = getI32(rec, 120);
  q.AccountSource = getI32(rec, 124);
  q.VendorSource = getI32(rec, 128);
  return q;
}

void QifTrnRec::encode(Bytes rec) const {
  putText(rec, 0, 10, DateText);
  // The date ends at byte 10 and the first amount starts at 12; decode skips this gap.
  putI16(rec, 10, 0);
  putI64(rec, 12, TotalAmount.raw());
  putI64(rec, 20, LineAmount.raw());
  putText(rec, 28, 5, RefNumber);
  putText(rec, 33, 32, Payee);
  putText(rec, 65, 14, Memo);
  putText(rec, 79, 27, Category);
  putText(rec, 106, 4, Account);
  putText(rec, 110, 10, VendorCode);
  putI32(rec, 120, Reserved);
  putI32(rec, 124, AccountSource);
  putI32(rec, 128, VendorSource);
}

}  // namespace brisko
