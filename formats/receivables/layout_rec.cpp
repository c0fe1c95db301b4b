/*
 * Moves a 142-byte layout record between bytes and struct, field by field at fixed offsets. Decode
 * and encode each spell out the offsets, so a change to one must be repeated in the other.
 */
#include "formats/receivables/layout_rec.h"

namespace brisko {

LayoutRec LayoutRec::decode(ConstBytes rec) {
  LayoutRec r;
  r.ItemText = getText(rec, 0, 100);
  r.FontName = getText(rec, 100, 20);
  r.FontSize = getF32(rec, 120);
  r.Bold = getI16(rec, 124);
  r.Italic = getI16(rec, 126);
  r.Kind = getI16(rec, 128);
  // The vertical position is stored before the horizontal one.
  r.PosY = getI16(rec, 130);
  r.PosX = getI16(rec, 132);
  r.Reserved134 = getI16(rec, 134);
  r.AmountFlag = getI16(rec, 136);
  r.Reserved138 = getI16(rec, 138);
  r.Reserved140 = getI16(rec, 140);
  return r;
}

void LayoutRec::encode(Bytes rec) const {
  putText(rec, 0, 100, ItemText);
  putText(rec, 100, 20, FontName);
  putF32(rec, 120, FontSize);
  putI16(rec, 124, Bold);
  putI16(rec, 126, Italic);
  putI16(rec, 128, Kind);
  putI16(rec, 130, PosY);
  putI16(rec, 132, PosX);
  // Reserved words are written back as they were read.
  putI16(rec, 134, Reserved134);
  putI16(rec, 136, AmountFlag);
  putI16(rec, 138, Reserved138);
  putI16(rec, 140, Reserved140);
}

}  // namespace brisko
