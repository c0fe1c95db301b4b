/*
 * Converts employee records between bytes and struct, and lifts the old 193-byte form into the
 * current struct. One shared list maps the leading fields of both forms; decode and encode add the
 * current tail to it, while upgrade reads the old tail by hand because its offsets and number
 * formats differ. An upgraded record reaches the new layout only when the caller encodes it.
 */
#include "formats/payroll/payroll_emp_rec.h"

#include <algorithm>
#include <cstdlib>

#include "formats/payroll/field_map.h"

namespace brisko {
namespace {

// Offsets 0 to 164 are shared by the old and the new form.
template <typename IO, typename Rec>
void mapEmployeeCommonFields(IO& io, Rec& r) {
  io.text(0, 32, r.EmpName);
  io.text(32, 32, r.EmpAddress);
  io.text(64, 32, r.EmpCityStateZip);
  io.text(96, 10, r.EmpSortCode);
  io.i32(106, r.EmployeeKey);
  io.f32(110, r.PayRate);
  io.text(114, 1, r.W4Status);
  io.text(115, 40, r.EmpMemo);
  io.i16(155, r.AdditionalFwh);
  io.i16(157, r.AdditionalSwh);
  io.text(159, 2, r.StateTable);
  io.f32(161, r.FixedDed1);
}

template <typename IO, typename Rec>
void mapEmployeeFields(IO& io, Rec& r) {
  mapEmployeeCommonFields(io, r);
  io.text(165, 17, r.DdAccount);
  io.i32(182, r.DdRouting);
  io.text(186, 6, r.Department);
  io.byte(192, r.FedAllowances);
  io.i16(193, r.EmpFlags);
  io.f32(195, r.Retirement);
  io.byte(199, r.StateAllowances);
  io.f32(200, r.Section125);
  io.i32(204, r.HireDate);
  io.i16(208, r.EmpPayPeriods);
  io.f32(210, r.FixedDed2);
  io.i16(214, r.NameSplit);
  io.text(216, 64, r.Reserved);
}

// A bare cast would wrap, turning 300 into 44 and -2 into 254; clamping gives 255 and 0.
std::uint8_t clampAllowances(std::int16_t n) {
  return static_cast<std::uint8_t>(std::clamp<int>(n, 0, 255));
}

}  // namespace

PayrollEmpRec PayrollEmpRec::decode(ConstBytes rec) {
  PayrollEmpRec r;
  payroll_fields::FieldReader io(rec);
  mapEmployeeFields(io, r);
  return r;
}

void PayrollEmpRec::encode(Bytes rec) const {
  payroll_fields::FieldWriter io(rec);
  mapEmployeeFields(io, *this);
}

// Works on the unsigned form so that bit 15 is an ordinary bit; the other bits keep their values.
// The bit must be 0 to 15.
void PayrollEmpRec::setFlag(int bit, bool on) {
  auto bits = static_cast<std::uint16_t>(EmpFlags);
  bits = on ? (bits | (1u << bit)) : (bits & ~(1u << bit));
  EmpFlags = static_cast<std::int16_t>(bits);
}

PayrollEmpRec PayrollEmpOldRec::upgrade(ConstBytes old, std::int16_t defaultPayPeriods) {
  PayrollEmpRec r;
  payroll_fields::FieldReader io(old);
  mapEmployeeCommonFields(io, r);

  // The account number was a number in base 255, lowest byte first.
  std::int64_t account = 0;
  // Six digits stay below 2.8e14, at most 15 decimal digits, so the sum fits 64 bits and its text
  // fits the 17-byte field.
  std::int64_t weight = 1;
  for (std::size_t j = 0; j < 6; ++j) {
    account += old[165 + j] * weight;
    weight *= 255;
  }
  r.DdAccount = account > 0 ? std::to_string(account) : std::string();
  r.DdRouting = getI32(old, 171);
  // Unlike the texts from the shared list, this one and the account carry no padding until encode
  // adds it.
  r.Department = std::to_string(getI16(old, 175));
  r.FedAllowances = clampAllowances(getI16(old, 177));
  r.EmpFlags = getI16(old, 179);
  r.Retirement = getF32(old, 181);
  r.StateAllowances = clampAllowances(getI16(old, 185));
  // Section 125 was whole cents; values above 32500 cents were stored as negatives.
  int cents = getI16(old, 187);
  // The sum needs the wider int: -32768 becomes 65268 cents, or 652.68.
  if (cents < 0) cents = std::abs(cents) + 32500;
  r.Section125 = static_cast<float>(cents) / 100.0f;
  r.HireDate = getI32(old, 189);
  r.EmpPayPeriods = defaultPayPeriods;
  r.FixedDed2 = 0;
  r.NameSplit = 0;
  r.Reserved = std::string(64, ' ');
  return r;
}

}  // namespace brisko
