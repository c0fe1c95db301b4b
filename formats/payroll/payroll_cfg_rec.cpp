/*
 * Turns the 1608 bytes of a payroll configuration record into a struct and back. Both directions
 * run one field list: decode hands it a reader that assigns the struct's fields, encode a writer
 * that stores them, so a changed offset or width takes effect both ways at once. The list covers
 * bytes 0 to 1607 without gap or overlap, reserved ones included.
 */
#include "formats/payroll/payroll_cfg_rec.h"

#include "formats/payroll/field_map.h"

namespace brisko {
namespace {

// Rec is deduced as const when encode passes *this, so a statement here that assigned to r would
// stop encode from compiling.
template <typename IO, typename Rec>
void mapConfigFields(IO& io, Rec& r) {
  io.text(0, 32, r.EmployerName);
  io.text(32, 32, r.TradeName);
  io.text(64, 32, r.EmployerAddress);
  io.text(96, 32, r.EmployerCityStateZip);
  io.text(128, 15, r.FederalId);
  io.text(143, 15, r.StateId);
  io.i16(158, r.DefaultPayPeriods);
  // One pass handles entry i of eight separate arrays, so the offsets jump about: for i = 3 the
  // tax name is at 229 and its limit at 248. The old headings lie apart from their table, at 833
  // to 872.
  for (std::size_t i = 0; i < 4; ++i) {
    io.i16(160 + 2 * i, r.OtherIncomeType[i]);
    io.i16(168 + 2 * i, r.OldDedType[i]);
    io.f32(176 + 4 * i, r.OldDedLimit[i]);
    io.f32(192 + 4 * i, r.OldDedRate[i]);
    io.text(208 + 7 * i, 7, r.EmployerTaxName[i]);
    io.f32(236 + 4 * i, r.EmployerTaxLimit[i]);
    io.f32(252 + 4 * i, r.EmployerTaxRate[i]);
    io.text(833 + 10 * i, 10, r.OldDedHeading[i]);
  }
  io.i16(268, r.TopMarginHalfLines);
  io.text(270, 15, r.QifCategory);
  io.i16(285, r.CheckType);
  io.i16(287, r.OvertimeAsExcess);
  io.i16(289, r.FormsBold);
  io.i16(291, r.FormsBin);
  io.i16(293, r.ReportBin);
  io.i16(295, r.Reserved295);
  io.i16(297, r.WindowLeft);
  io.i16(299, r.WindowTop);
  io.i16(301, r.FormsItalic);
  io.text(303, 20, r.FormsFontName);
  io.text(323, 255, r.FormsPrinter);
  io.text(578, 255, r.ReportPrinter);
  io.i16(873, r.FormsFontSize);
  io.text(875, 20, r.ReportFontName);
  io.i16(895, r.ReportFontSize);
  io.i16(897, r.ReportBold);
  io.i16(899, r.ReportItalic);
  io.raw(901, r.Reserved901);
  io.i32(903, r.EmployerRouting);
  io.raw(907, r.Reserved907);
  io.i16(909, r.ResetPrinters);
  io.i16(911, r.DataVersion);
  // The slot table fills 913 to 1072; its last heading starts at 993 + 70 = 1063.
  for (std::size_t s = 0; s < 8; ++s) {
    io.i16(913 + 2 * s, r.DedSlotType[s]);
    io.f32(929 + 4 * s, r.DedSlotLimit[s]);
    io.f32(961 + 4 * s, r.DedSlotRate[s]);
    io.text(993 + 10 * s, 10, r.DedSlotHeading[s]);
  }
  io.i16(1073, r.AfterTheFactMode);
  io.i16(1075, r.NoMemoLine);
  io.raw(1077, r.Reserved1077);
  io.i16(1079, r.ReminderHidden);
  io.i16(1081, r.AutoBackup);
  io.i16(1083, r.FixedDecimal);
  io.text(1085, 60, r.SmtpServer);
  io.text(1145, 40, r.ReplyAddress);
  io.i16(1185, r.Reserved1185);
  io.i16(1187, r.CopyToReply);
  for (std::size_t i = 0; i < 5; ++i) io.text(1189 + 40 * i, 40, r.RecentTo[i]);
  io.i16(1389, r.ConnectionIndex);
  io.text(1391, 40, r.AchMailTo);
  io.text(1431, 60, r.Pop3Server);
  io.text(1491, 40, r.Pop3Login);
  io.text(1531, 40, r.SenderAddress);
  io.text(1571, 21, r.Pop3Password);
  io.i32(1592, r.PeriodEndingOffset);
  io.f32(1596, r.W2LeftAdjust);
  io.f32(1600, r.W2TopAdjust);
  io.i16(1604, r.W2PlainPaper);
  io.i16(1606, r.EmployeeSortCode);
}

}  // namespace

PayrollCfgRec PayrollCfgRec::decode(ConstBytes rec) {
  PayrollCfgRec r;
  payroll_fields::FieldReader io(rec);
  mapConfigFields(io, r);
  return r;
}

void PayrollCfgRec::encode(Bytes rec) const {
  payroll_fields::FieldWriter io(rec);
  mapConfigFields(io, *this);
}

}  // namespace brisko
