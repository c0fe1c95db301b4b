/*
 * Converts an invoice line between its 66 bytes and the struct. Decode and encode must agree on
 * every offset; the amount passes as a raw 64-bit integer, so no rounding happens here.
 */
#include "formats/receivables/receivables_lin_rec.h"

namespace brisko {

ReceivablesLinRec ReceivablesLinRec::decode(ConstBytes rec) {
  ReceivablesLinRec r;
  r.LineReference = getText(rec, 0, 8);
  r.LineSalesCode = getText(rec, 8, 4);
  r.LineDescription = getText(rec, 12, 42);
  r.LineAmount = Currency::fromRaw(getI64(rec, 54));
  r.FirstLineRecord = getI32(rec, 62);
  return r;
}

void ReceivablesLinRec::encode(Bytes rec) const {
  putText(rec, 0, 8, LineReference);
  putText(rec, 8, 4, LineSalesCode);
  putText(rec, 12, 42, LineDescription);
  putI64(rec, 54, LineAmount.raw());
  putI32(rec, 62, FirstLineRecord);
}

}  // namespace brisko
