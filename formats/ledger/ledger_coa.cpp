/*
 * Converts one chart account between its 67-byte record and a struct. Both directions use the same
 * packed offsets, which adjoin from 0 to 67, so encode fills the whole record and the two lists
 * must change together.
 */
#include "formats/ledger/ledger_coa.h"

#include "formats/ledger/raw_fields.h"

namespace brisko {

using ledger_fields::getRaw;
using ledger_fields::getTextInto;
using ledger_fields::putRaw;

void LedgerCoaRec::decode(ConstBytes rec) {
  getTextInto(Account, rec, 0, 4);
  // Currency travels as its raw 64-bit integer, with no rounding; its 8 bytes from 4 end where
  // Description starts at 12.
  PriorYearPct = Currency::fromRaw(getI64(rec, 4));
  getTextInto(Description, rec, 12, 27);
  AccountType = getI16(rec, 39);
  TotalLevel = getI16(rec, 41);
  TitleType = getI16(rec, 43);
  BalanceForward = Currency::fromRaw(getI64(rec, 45));
  getRaw(rec, 53, Reserved53);
  getRaw(rec, 61, Reserved61);
  getRaw(rec, 63, Reserved63);
}

LedgerCoaRec LedgerCoaRec::fromBytes(ConstBytes rec) {
  LedgerCoaRec out;
  out.decode(rec);
  return out;
}

void LedgerCoaRec::encode(Bytes rec) const {
  putText(rec, 0, 4, Account);
  putI64(rec, 4, PriorYearPct.raw());
  putText(rec, 12, 27, Description);
  putI16(rec, 39, AccountType);
  putI16(rec, 41, TotalLevel);
  putI16(rec, 43, TitleType);
  putI64(rec, 45, BalanceForward.raw());
  putRaw(rec, 53, Reserved53);
  putRaw(rec, 61, Reserved61);
  putRaw(rec, 63, Reserved63);
}

// The array has exactly the length the other overload needs.
std::array<std::uint8_t, LedgerCoaRec::kLength> LedgerCoaRec::encode() const {
  std::array<std::uint8_t, kLength> out{};
  encode(Bytes(out));
  return out;
}

}  // namespace brisko
