/*
 * Converts a charge or payment between its 63 bytes and the struct, at offsets that decode and
 * encode must keep alike. The reserved fields are carried through, so a record read and written
 * back keeps them.
 */
#include "formats/receivables/receivables_inv_rec.h"

namespace brisko {

ReceivablesInvRec ReceivablesInvRec::decode(ConstBytes rec) {
  ReceivablesInvRec r;
  r.CustomerCode = getText(rec, 0, 10);
  r.TransDate = getI32(rec, 10);
  r.SalesCode = getText(rec, 14, 4);
  r.Amount = Currency::fromRaw(getI64(rec, 18));
  r.Reference = getText(rec, 26, 14);
  r.FirstLineRecord = getI32(rec, 40);
  r.TaxStatus = getI16(rec, 44);
  r.Reserved1 = getText(rec, 46, 5);
  r.Reserved2 = getI32(rec, 51);
  r.TaxType = getI16(rec, 55);
  r.Reserved3 = getText(rec, 57, 4);
  // The two bytes at 61 end the record at 63, which is kLength.
  r.PostingGroup = getI16(rec, kPostingGroupOffset);
  return r;
}

void ReceivablesInvRec::encode(Bytes rec) const {
  putText(rec, 0, 10, CustomerCode);
  putI32(rec, 10, TransDate);
  putText(rec, 14, 4, SalesCode);
  putI64(rec, 18, Amount.raw());
  putText(rec, 26, 14, Reference);
  putI32(rec, 40, FirstLineRecord);
  putI16(rec, 44, TaxStatus);
  putText(rec, 46, 5, Reserved1);
  putI32(rec, 51, Reserved2);
  putI16(rec, 55, TaxType);
  putText(rec, 57, 4, Reserved3);
  putI16(rec, kPostingGroupOffset, PostingGroup);
}

}  // namespace brisko
