/*
 * Translates the settings between the struct and their fixed byte layout. decode and encode list
 * the same offsets and widths, so a change to one must be made in the other, and files already
 * written depend on both.
 */
#include "library/checks/micr_setup_rec.h"

namespace brisko {

MicrSetupRec MicrSetupRec::decode(ConstBytes rec) {
  // Fields are packed without gaps, each starting where the one before ends: the heading at 256 is
  // 30 wide, so the next number sits at 286. The last field ends at 562 + 4 = 566, which is
  // kLength.
  MicrSetupRec m;
  m.nextNumber = getI32(rec, 0);
  m.printedFlag = getI32(rec, 4);
  m.bankName = getText(rec, 8, 40);
  m.bankAddress = getText(rec, 48, 40);
  m.bankCity = getText(rec, 88, 40);
  m.plainTextAch = getText(rec, 128, 20);
  m.routingNumber = getText(rec, 148, 12);
  m.accountNumber = getText(rec, 160, 20);
  m.phoneMemo = getText(rec, 180, 40);
  m.bodyFont = getText(rec, 220, 32);
  m.signatureLines = getI32(rec, 252);
  m.signatureHeading = getText(rec, 256, 30);
  m.horizontalAdjust = getI32(rec, 286);
  m.verticalAdjust = getI32(rec, 290);
  m.numberLocation = getI32(rec, 294);
  m.heightAdjust = getI32(rec, 298);
  m.graphicFile = getText(rec, 302, 260);
  m.reserved = getF32(rec, 562);
  return m;
}

void MicrSetupRec::encode(Bytes rec) const {
  putI32(rec, 0, nextNumber);
  putI32(rec, 4, printedFlag);
  putText(rec, 8, 40, bankName);
  putText(rec, 48, 40, bankAddress);
  putText(rec, 88, 40, bankCity);
  putText(rec, 128, 20, plainTextAch);
  putText(rec, 148, 12, routingNumber);
  putText(rec, 160, 20, accountNumber);
  putText(rec, 180, 40, phoneMemo);
  putText(rec, 220, 32, bodyFont);
  putI32(rec, 252, signatureLines);
  putText(rec, 256, 30, signatureHeading);
  putI32(rec, 286, horizontalAdjust);
  putI32(rec, 290, verticalAdjust);
  putI32(rec, 294, numberLocation);
  putI32(rec, 298, heightAdjust);
  putText(rec, 302, 260, graphicFile);
  putF32(rec, 562, reserved);
}

// MICRSETUP uses these when the file is shorter than one record.
MicrSetupRec MicrSetupRec::defaults() {
  MicrSetupRec m;
  m.nextNumber = 1001;
  m.bodyFont = "Arial";
  return m;
}

}  // namespace brisko
