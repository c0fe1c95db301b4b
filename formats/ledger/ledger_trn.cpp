/*
 * Converts one transaction between its 52-byte record and a struct. The offsets adjoin from 0 to
 * 52 and are the same in both directions, so a field moved in decode must move in encode as well.
 */
#include "formats/ledger/ledger_trn.h"

#include "formats/ledger/raw_fields.h"

namespace brisko {

using ledger_fields::getRaw;
using ledger_fields::getTextInto;
using ledger_fields::putRaw;

void LedgerTrnRec::decode(ConstBytes rec) {
  getTextInto(Description, rec, 0, 21);
  getTextInto(Reference, rec, 21, 5);
  getRaw(rec, 26, Reserved26);
  YtdFlag = getI16(rec, 28);
  TrnDate = getI32(rec, 30);
  // Keeps all four stored bytes, trailing blanks included; isFreeSlot compares with "dEL " and
  // would miss a trimmed text.
  getTextInto(Account, rec, 34, 4);
  Amount = Currency::fromRaw(getI64(rec, 38));
  getRaw(rec, 46, Reserved46);
  getRaw(rec, 48, Reserved48);
}

LedgerTrnRec LedgerTrnRec::fromBytes(ConstBytes rec) {
  LedgerTrnRec out;
  out.decode(rec);
  return out;
}

void LedgerTrnRec::encode(Bytes rec) const {
  putText(rec, 0, 21, Description);
  putText(rec, 21, 5, Reference);
  putRaw(rec, 26, Reserved26);
  putI16(rec, 28, YtdFlag);
  putI32(rec, 30, TrnDate);
  putText(rec, 34, 4, Account);
  putI64(rec, 38, Amount.raw());
  putRaw(rec, 46, Reserved46);
  putRaw(rec, 48, Reserved48);
}

std::array<std::uint8_t, LedgerTrnRec::kLength> LedgerTrnRec::encode() const {
  std::array<std::uint8_t, kLength> out{};
  encode(Bytes(out));
  return out;
}

}  // namespace brisko
