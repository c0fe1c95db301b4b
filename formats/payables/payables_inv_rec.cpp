/*
 * Converts one 65-byte record to and from PayablesInvRec, with decode and encode repeating the
 * same offsets and widths, so a change to one needs the same change in the other.
 */
#include "formats/payables/payables_inv_rec.h"

namespace brisko {

PayablesInvRec PayablesInvRec::decode(ConstBytes rec) {
  PayablesInvRec r;
  r.VendorCode = getText(rec, 0, 10);
  r.InvoiceDate = getI32(rec, 10);
  r.DueDate = getI32(rec, 14);
  r.CheckDate = getI32(rec, 18);
  r.InvoiceNumber = getText(rec, 22, 14);
  r.Account = getText(rec, 36, 4);
  // The raw value carries four implied decimals, so -25.50 is stored as -255000; going through raw
  // bits avoids rounding.
  r.Amount = Currency::fromRaw(getI64(rec, 40));
  r.CheckNumber = getText(rec, 48, 5);
  r.Marked = getI16(rec, 53);
  r.CarriedForward = getI16(rec, 55);
  r.Reserved1 = getI16(rec, 57);
  r.Reserved2 = getText(rec, 59, 4);
  r.Reserved3 = getI16(rec, 63);
  return r;
}

void PayablesInvRec::encode(Bytes rec) const {
  putText(rec, 0, 10, VendorCode);
  putI32(rec, 10, InvoiceDate);
  putI32(rec, 14, DueDate);
  putI32(rec, 18, CheckDate);
  putText(rec, 22, 14, InvoiceNumber);
  putText(rec, 36, 4, Account);
  putI64(rec, 40, Amount.raw());
  putText(rec, 48, 5, CheckNumber);
  putI16(rec, 53, Marked);
  putI16(rec, 55, CarriedForward);
  putI16(rec, 57, Reserved1);
  putText(rec, 59, 4, Reserved2);
  putI16(rec, 63, Reserved3);
}

}  // namespace brisko
