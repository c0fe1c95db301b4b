/*
 * Checks the fixed-length record layouts from three sides. Round trips show that no byte is lost,
 * tests with literal offsets pin single fields to their places, and upgrade tests build old
 * records by hand and compare the converted result. The custom report tests also feed damaged and
 * cut files to the reader. The literal offsets matter because a payroll record's decode and encode
 * share one field list: two swapped fields of equal width would still round-trip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "formats/payroll/custom_report_rec.h"
#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"

namespace brisko {
namespace {

// 251 is prime, so the values repeat only after 251 bytes: 11, 48, 85 and so on. Within such a
// stretch no two bytes are equal, and a field that is shifted or stored over another shows up as a
// difference.
std::vector<std::uint8_t> patterned(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) % 251);
  return bytes;
}

// Every byte, reserved ones included, must survive decode and encode.
template <typename Rec>
void expectRoundTrip() {
  auto in = patterned(Rec::kLength);
  // The filler makes a byte that encode never writes stand out against the pattern.
  std::vector<std::uint8_t> out(Rec::kLength, 0xEE);
  Rec::decode(in).encode(out);
  EXPECT_EQ(in, out);
}

TEST(PayrollRecordsTest, EveryByteRoundTrips) {
  expectRoundTrip<PayrollCfgRec>();
  expectRoundTrip<PayrollEmpRec>();
  expectRoundTrip<PayrollPrcRec>();
  expectRoundTrip<CustomReportRec>();
}

TEST(PayrollRecordsTest, FieldsLandAtTheirOffsets) {
  PayrollCfgRec cfg;
  cfg.EmployerTaxName[0] = "FUI";
  cfg.EmployerTaxLimit[0] = 7000;
  cfg.EmployerTaxRate[0] = 0.8f;
  // The last slot heading tests the stride as well as the base: 993 + 10 x 7 = 1063.
  cfg.DedSlotHeading[7] = "Last";
  cfg.EmployeeSortCode = 9;
  std::vector<std::uint8_t> c(PayrollCfgRec::kLength);
  cfg.encode(c);
  EXPECT_EQ(getText(c, 208, 7), "FUI    ");
  // Exact float comparison is right here, since the value is stored and read back without
  // arithmetic.
  EXPECT_EQ(getF32(c, 236), 7000.0f);
  EXPECT_EQ(getF32(c, 252), 0.8f);
  EXPECT_EQ(getText(c, 1063, 10), "Last      ");
  EXPECT_EQ(getI16(c, 1606), 9);

  PayrollEmpRec emp;
  // A count above 127 shows that the byte is treated as unsigned.
  emp.FedAllowances = 200;
  emp.EmpFlags = -32768;  // bit 15 survives as stored
  emp.NameSplit = 7;
  std::vector<std::uint8_t> e(PayrollEmpRec::kLength);
  emp.encode(e);
  EXPECT_EQ(e[192], 200);
  EXPECT_EQ(getI16(e, 193), -32768);
  EXPECT_EQ(getI16(e, 214), 7);
  // The field was left empty and the buffer began as zeros, so these blanks come from encode's
  // padding.
  EXPECT_EQ(getText(e, 216, 64), std::string(64, ' '));

  PayrollPrcRec prc;
  prc.Amounts[kNetPay] = Currency::fromCents(71579);
  std::vector<std::uint8_t> p(PayrollPrcRec::kLength);
  prc.encode(p);
  // The raw value counts ten-thousandths: 71579 cents are 715.79, stored as 7157900. Net pay has
  // index 10, hence offset 129.
  EXPECT_EQ(getI64(p, 49 + 8 * 10), 7157900);
}

TEST(PayrollRecordsTest, EmpFlagBits) {
  PayrollEmpRec emp;
  emp.setFlag(kSpouseClaimsEic, true);
  emp.setFlag(kExemptSocSec, true);
  // Two bits are set in turn, giving 8192 + 4 = 8196; clearing the higher one below must leave 4.
  EXPECT_EQ(emp.EmpFlags, (1 << 13) | (1 << 2));
  EXPECT_TRUE(emp.flag(kSpouseClaimsEic));
  emp.setFlag(kSpouseClaimsEic, false);
  EXPECT_FALSE(emp.flag(kSpouseClaimsEic));
  EXPECT_EQ(emp.EmpFlags, 1 << 2);
}

TEST(PayrollRecordsTest, OldEmployeeUpgrade) {
  std::vector<std::uint8_t> old(PayrollEmpOldRec::kLength, 0);
  putText(old, 0, 32, "John Q Public");
  putI32(old, 106, 123456789);
  putF32(old, 161, 12.5f);
  old[165] = 4;  // 4 + 2 x 255 = 514
  old[166] = 2;
  putI32(old, 171, -21000021);
  putI16(old, 175, 42);
  // Too large for the one-byte count of the new form, so 255 is expected; the -2 state allowances
  // below must become 0.
  putI16(old, 177, 300);
  // Bits 1, 2 and 11: exempt from federal tax and Social Security, and salaried. The word is
  // carried over unchanged.
  putI16(old, 179, 0x0806);
  putF32(old, 181, -3.0f);
  putI16(old, 185, -2);
  putI16(old, 187, -100);  // 100 + 32500 cents
  putI32(old, 189, 38000);

  PayrollEmpRec r = PayrollEmpOldRec::upgrade(old, 24);
  // Texts of the shared fields arrive with their padding, so the expected name is padded to 32 as
  // well.
  EXPECT_EQ(r.EmpName, fixedText("John Q Public", 32));
  EXPECT_EQ(r.EmployeeKey, 123456789);
  EXPECT_EQ(r.FixedDed1, 12.5f);
  EXPECT_EQ(r.DdAccount, "514");
  EXPECT_EQ(r.DdRouting, -21000021);
  EXPECT_EQ(r.Department, "42");
  EXPECT_EQ(r.FedAllowances, 255);
  EXPECT_EQ(r.StateAllowances, 0);
  EXPECT_EQ(r.EmpFlags, 0x0806);
  EXPECT_EQ(r.Retirement, -3.0f);
  EXPECT_EQ(r.Section125, 326.0f);
  EXPECT_EQ(r.HireDate, 38000);
  // The old record has no pay periods; 24 is the default passed to upgrade.
  EXPECT_EQ(r.EmpPayPeriods, 24);
  EXPECT_EQ(r.FixedDed2, 0.0f);

  std::vector<std::uint8_t> out(PayrollEmpRec::kLength);
  r.encode(out);
  EXPECT_EQ(getText(out, 216, 64), std::string(64, ' '));

  // An account of zero must become an empty text, not "0".
  std::vector<std::uint8_t> noAccount(PayrollEmpOldRec::kLength, 0);
  EXPECT_EQ(PayrollEmpOldRec::upgrade(noAccount, 26).DdAccount, "");
}

TEST(PayrollRecordsTest, OldPaycheckUpgradeMovesNetPay) {
  std::vector<std::uint8_t> old(PayrollPrcOldRec::kLength, 0);
  putI32(old, 0, 77);
  putText(old, 4, 5, "  101");
  putI32(old, 9, 36000);
  putI16(old, 15, 52);  // not carried: old checks had no pay periods there
  putF32(old, 17, 40.0f);
  // The third other-income amount ends at byte 44, the last one that both forms share.
  putF32(old, 41, 5.0f);
  // Nine distinct amounts, 10000 to 90000, so that one landing in the wrong place is recognised by
  // its value.
  for (int i = 0; i < 9; ++i) putI64(old, 49 + 8 * i, (i + 1) * 10000);

  PayrollPrcRec r = PayrollPrcOldRec::upgrade(old);
  // With this filler, the zeros expected below prove that encode wrote those fields.
  std::vector<std::uint8_t> out(PayrollPrcRec::kLength, 0xEE);
  r.encode(out);
  EXPECT_EQ(getI32(out, 0), 77);
  EXPECT_EQ(getText(out, 4, 5), "  101");
  EXPECT_EQ(getI32(out, 9), 36000);
  EXPECT_EQ(getI16(out, 15), 0);
  EXPECT_EQ(getF32(out, 17), 40.0f);
  EXPECT_EQ(getF32(out, 41), 5.0f);
  EXPECT_EQ(getI16(out, 45), 0);
  EXPECT_EQ(getI16(out, 47), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(getI64(out, 49 + 8 * i), (i + 1) * 10000) << i;
  // Offsets 113 and 121 are amounts 8 and 9. The old net pay also stood at 113, so a plain copy of
  // the old bytes would fail here.
  EXPECT_EQ(getI64(out, 113), 0);
  EXPECT_EQ(getI64(out, 121), 0);
  EXPECT_EQ(getI64(out, 129), 90000);  // old amount 8, the net pay
  EXPECT_EQ(getI64(out, 137), 0);
}

TEST(CustomReportRecTest, FieldsLandAtTheirOffsets) {
  CustomReportRec rec;
  rec.ReportTitle = "Employee Totals";
  rec.HeadingChoice[0] = 1;
  rec.HeadingChoice[9] = 6;
  rec.ColumnField[0] = 1;
  rec.ColumnField[14] = 55;
  rec.ColumnTitle[8] = "Ded: State WH";
  // These two spare fields are filled on purpose: the zeros from 608 and the blanks from 692
  // expected below show that neither value reaches the file.
  rec.ColumnSpare[3] = 9;
  rec.SpareText = "x";
  rec.markUnused();
  std::vector<std::uint8_t> b(CustomReportRec::kLength, 0xEE);
  rec.encode(b);
  EXPECT_EQ(getText(b, 0, 60), fixedText("Employee Totals", 60));
  EXPECT_EQ(getI32(b, 60), 1);
  EXPECT_EQ(getI32(b, 96), 6);
  // Heading slot 10 was never chosen and must be stored as -1; 0 would be the struct's value for
  // nothing chosen after reading a file.
  EXPECT_EQ(getI32(b, 100), -1);
  EXPECT_EQ(getI32(b, 104), 1);
  EXPECT_EQ(getI32(b, 160), 55);
  // Columns 15 to 20 are expected as unused, with field -1 and a blank title. The 21 titles end at
  // 188 + 420 = 608.
  for (std::size_t c = 15; c < 21; ++c) {
    EXPECT_EQ(getI32(b, 104 + 4 * c), -1) << c;
    EXPECT_EQ(getText(b, 188 + 20 * c, 20), std::string(20, ' ')) << c;
  }
  EXPECT_EQ(getText(b, 188 + 20 * 8, 20), fixedText("Ded: State WH", 20));
  for (std::size_t at = 608; at < 692; ++at) {
    EXPECT_EQ(b[at], 0) << at;
  }
  EXPECT_EQ(getText(b, 692, 332), std::string(332, ' '));
}

// Custom.rpt is outside data: whatever it holds, the designer and the report get choices
// they can show and print.
TEST(CustomReportRecTest, DamagedFileReadsAsNothingChosen) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t at;       // an i32 put at this offset when within the file
    std::int32_t value;
    int heading0, heading9, column0, column14;
    std::string title14;
  };
  // Already 20 characters wide, so it compares equal to the title as read, padding included.
  const std::string pattern = "Column Fifteen      ";
  // The limits are tested on both sides: heading 6 and column 55 are kept, while 7, 56 and -1 read
  // as 0. A bad value must clear only its own slot. Title 14 occupies 468 to 487, so it survives a
  // cut at 600 bytes but not one at 400.
  const Case cases[] = {
      {"whole", 1024, 60, 6, 6, 2, 5, 55, pattern},
      {"heading 12", 1024, 60, 12, 0, 2, 5, 55, pattern},
      {"heading -1", 1024, 60, -1, 0, 2, 5, 55, pattern},
      {"heading 7 in slot 9", 1024, 96, 7, 3, 0, 5, 55, pattern},
      {"column 99", 1024, 104, 99, 3, 2, 0, 55, pattern},
      {"column 56 in 15", 1024, 160, 56, 3, 2, 5, 0, pattern},
      {"column -1", 1024, 104, -1, 3, 2, 0, 55, pattern},
      {"600 bytes", 600, 0, 0, 3, 2, 5, 55, pattern},
      {"400 bytes", 400, 0, 0, 3, 2, 5, 55, std::string(20, ' ')},
      {"empty", 0, 0, 0, 0, 0, 0, 0, std::string(20, ' ')},
      {"longer", 1500, 1100, 77, 3, 2, 5, 55, pattern},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomReportRec whole;
    whole.HeadingChoice[0] = 3;
    whole.HeadingChoice[9] = 2;
    whole.ColumnField[0] = 5;
    whole.ColumnField[14] = 55;
    whole.ColumnTitle[14] = pattern;
    // Encode needs room for a whole record, so the buffer starts at 1024 bytes or more and is cut
    // to the case's size only after the patch.
    std::vector<std::uint8_t> file(std::max<std::size_t>(c.size, CustomReportRec::kLength));
    whole.encode(file);
    // A value of 0 marks the cases that test the size alone, with nothing patched. In the "longer"
    // case the patch lands behind the record and must have no effect.
    if (c.at + 4 <= file.size() && c.value != 0) putI32(file, c.at, c.value);
    file.resize(c.size);
    CustomReportRec r = CustomReportRec::fromFile(file);
    EXPECT_EQ(r.HeadingChoice[0], c.heading0);
    EXPECT_EQ(r.HeadingChoice[9], c.heading9);
    EXPECT_EQ(r.ColumnField[0], c.column0);
    EXPECT_EQ(r.ColumnField[14], c.column14);
    EXPECT_EQ(r.ColumnTitle[14], c.title14);
    // The title was never set, so blanks are expected in each case, the empty file included.
    EXPECT_EQ(r.ReportTitle, std::string(60, ' '));
  }
}

}  // namespace
}  // namespace brisko
