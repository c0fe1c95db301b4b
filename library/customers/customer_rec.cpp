/*
 * Converts customer records between their fixed-width bytes and the fields of CustomerRec. Reading
 * and writing are mirror images that name each field by its offset in the file form, and one
 * helper moves that offset for the caller's form. A field changed in one direction must therefore
 * change in the other, with the same offset, width and type.
 */
#include "library/customers/customer_rec.h"

#include <algorithm>

namespace brisko {

namespace {

// Fields from the late-charge rate on stand two bytes further in the caller's form.
constexpr std::size_t kShiftFrom = 186;

// Offsets below 186 are the same in both forms. In the caller's form 186 becomes 188 and 270
// becomes 272, so the last 60-byte field ends at 332 instead of 330.
std::size_t at(std::size_t fileOffset, CustomerLayout layout) {
  return fileOffset >= kShiftFrom && layout == CustomerLayout::Caller ? fileOffset + 2 : fileOffset;
}

}  // namespace

// The span must hold the full length of the chosen layout, since fields are taken at fixed offsets
// with no length check here.
void CustomerRec::decode(ConstBytes rec, CustomerLayout l) {
  NameLine1 = getText(rec, 0, 32);
  NameLine2 = getText(rec, 32, 32);
  Street = getText(rec, 64, 32);
  CityStateZip = getText(rec, 96, 32);
  Code = getText(rec, 128, 10);
  CustomerMemo = getText(rec, 138, 48);
  if (l == CustomerLayout::Caller) std::copy_n(rec.begin() + 186, 2, Alignment.begin());
  LateChargeRate = getF32(rec, at(186, l));
  AutoAmount1 = Currency::fromRaw(getI64(rec, at(190, l)));
  AutoAmount2 = Currency::fromRaw(getI64(rec, at(198, l)));
  AutoSalesCode1 = getText(rec, at(206, l), 4);
  AutoSalesCode2 = getText(rec, at(210, l), 4);
  AutoDay1 = getI16(rec, at(214, l));
  AutoDay2 = getI16(rec, at(216, l));
  BalanceForward = Currency::fromRaw(getI64(rec, at(218, l)));
  TaxType = getI16(rec, at(226, l));
  EmailAddress = getText(rec, at(228, l), 40);
  EmailStatements = getI16(rec, at(268, l));
  Reserved = getText(rec, at(270, l), 60);
}

// Starts from a fresh record, so Alignment is zero after reading the file form.
CustomerRec CustomerRec::fromBytes(ConstBytes rec, CustomerLayout layout) {
  CustomerRec c;
  c.decode(rec, layout);
  return c;
}

void CustomerRec::encode(Bytes rec, CustomerLayout l) const {
  putText(rec, 0, 32, NameLine1);
  putText(rec, 32, 32, NameLine2);
  putText(rec, 64, 32, Street);
  putText(rec, 96, 32, CityStateZip);
  putText(rec, 128, 10, Code);
  putText(rec, 138, 48, CustomerMemo);
  // The file form has no room for these two bytes: offset 186 is where its late-charge rate
  // starts.
  if (l == CustomerLayout::Caller) std::copy(Alignment.begin(), Alignment.end(), rec.begin() + 186);
  putF32(rec, at(186, l), LateChargeRate);
  putI64(rec, at(190, l), AutoAmount1.raw());
  putI64(rec, at(198, l), AutoAmount2.raw());
  putText(rec, at(206, l), 4, AutoSalesCode1);
  putText(rec, at(210, l), 4, AutoSalesCode2);
  putI16(rec, at(214, l), AutoDay1);
  putI16(rec, at(216, l), AutoDay2);
  putI64(rec, at(218, l), BalanceForward.raw());
  putI16(rec, at(226, l), TaxType);
  putText(rec, at(228, l), 40, EmailAddress);
  putI16(rec, at(268, l), EmailStatements);
  putText(rec, at(270, l), 60, Reserved);
}

std::string CustomerRec::displayName() const {
  // The test is on trimmed text because a decoded name keeps its padding, so 32 blanks must count
  // as no name.
  if (rtrimText(NameLine1).empty()) return fixedText(NameLine2, 32);
  return fixedText(NameLine1, 32);
}

}  // namespace brisko
