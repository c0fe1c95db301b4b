/*
 * Converts paychecks between bytes and struct, and lifts the old 121-byte form into the current
 * one. Decode and encode share one field list, whose first 45 bytes also serve upgrade; the
 * amounts behind them are placed by index.
 */
#include "formats/payroll/payroll_prc_rec.h"

#include "formats/payroll/field_map.h"

namespace brisko {
namespace {

// Offsets 0 to 44 are shared by the old and the new form.
template <typename IO, typename Rec>
void mapPaycheckCommonFields(IO& io, Rec& r) {
  io.i32(0, r.EmployeeKey);
  io.text(4, 5, r.CheckNumber);
  io.i32(9, r.CheckDate);
  io.i16(13, r.ImportedToPayables);
  io.i16(15, r.CheckPayPeriods);
  io.f32(17, r.Hours);
  io.f32(21, r.OvertimeHours);
  io.f32(25, r.RegularPay);
  io.f32(29, r.OvertimePay);
  for (std::size_t i = 0; i < 3; ++i) io.f32(33 + 4 * i, r.OtherIncome[i]);
}

template <typename IO, typename Rec>
void mapPaycheckFields(IO& io, Rec& r) {
  mapPaycheckCommonFields(io, r);
  io.i16(45, r.CheckFlags);
  io.i16(47, r.PeriodEndingDays);
  for (std::size_t i = 0; i < kAmountCount; ++i) io.money(49 + 8 * i, r.Amounts[i]);
  io.money(137, r.Reserved);
}

}  // namespace

PayrollPrcRec PayrollPrcRec::decode(ConstBytes rec) {
  PayrollPrcRec r;
  payroll_fields::FieldReader io(rec);
  mapPaycheckFields(io, r);
  return r;
}

void PayrollPrcRec::encode(Bytes rec) const {
  payroll_fields::FieldWriter io(rec);
  mapPaycheckFields(io, *this);
}

PayrollPrcRec PayrollPrcOldRec::upgrade(ConstBytes old) {
  PayrollPrcRec r;
  payroll_fields::FieldReader io(old);
  mapPaycheckCommonFields(io, r);
  // The shared list has just filled this from the old bytes, so the reset must come after it.
  r.CheckPayPeriods = 0;
  for (std::size_t i = 0; i < 8; ++i) r.Amounts[i] = Currency::fromRaw(getI64(old, 49 + 8 * i));
  // Net pay moves from offset 113 to index 10, stored at 129. Amounts 8 and 9, slots that the old
  // form lacks, keep their initial value.
  r.Amounts[kNetPay] = Currency::fromRaw(getI64(old, 49 + 8 * 8));
  return r;
}

}  // namespace brisko
