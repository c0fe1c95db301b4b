/*
 * Checks the payables configuration record from its raw bytes up to its period table. Upgrade
 * cases start from olderFile, which encodes a full record and cuts it to a length;
 * upgradePayablesCfg then completes it, and the result is decoded again to compare fields. The
 * new-file case instead inspects the bytes directly, so that an offset error shared by encode and
 * decode cannot hide. The period table cases work on a record in memory.
 */
#include "formats/payables/payables_cfg_rec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisko {
namespace {

std::string textAt(const std::vector<std::uint8_t>& b, std::size_t o, std::size_t w) {
  return getText(ConstBytes(b), o, w);
}

TEST(PayablesCfgRec, NewFileHoldsItsDefaultsAtTheirOffsets) {
  const PayablesCfgUpgrade up = upgradePayablesCfg({});
  const std::vector<std::uint8_t>& b = up.raw;
  ASSERT_EQ(b.size(), 1364u);
  EXPECT_TRUE(up.rewrite);
  // With no earlier data there are no vendor memos to clear or convert, so only the rewrite is
  // asked for.
  EXPECT_FALSE(up.clearVendorMemoNumbers || up.convertMemos);
  // Every byte the table gives a value; the others are checked as zero or blank below.
  struct Expect {
    std::size_t offset;
    std::string bytes;
  };
  // Numbers are stored low byte first: d6 07 at 885 is 0x07d6 = 2006, the data version, and ff ff
  // at 1197 is -1.
  const Expect set[] = {
      {0, "Your Company Name"}, {140, "310 "},        {144, "103 "},
      {150, {'\x0c', '\0'}},    {158, {'\x01', '\0'}}, {286, "708 "},
      {290, {'\x04', '\0'}},    {317, "Arial"},        {853, "Arial"},
      {877, {'\x0c', '\0'}},    {879, {'\x01', '\0'}}, {885, {'\xd6', '\x07'}},
      {893, {'\x01', '\0'}},    {1197, {'\xff', '\xff'}},
  };
  // Marks the bytes the table accounts for, so that the loop below can catch a default written
  // anywhere else.
  std::vector<bool> covered(b.size(), false);
  for (const Expect& e : set) {
    EXPECT_EQ(textAt(b, e.offset, e.bytes.size()), e.bytes) << "at " << e.offset;
    for (std::size_t i = 0; i < e.bytes.size(); ++i) covered[e.offset + i] = true;
  }
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (!covered[i]) {
      EXPECT_TRUE(b[i] == 0 || b[i] == ' ') << "byte " << i << " is " << int(b[i]);
    }
  }
}

TEST(PayablesCfgRec, EveryFieldRoundTrips) {
  PayablesCfgRec r = PayablesCfgRec::newFile();
  r.CompanyName2 = fixedText("Line 2", 32);
  r.PeriodBreaks[59] = 321;
  r.NextCheckNumber = "01234";
  r.RecentTo[4] = fixedText("last@example.com", 40);
  r.Pop3Password = fixedText("x", 21);
  r.ReportDateChoice = 1;
  const std::vector<std::uint8_t> b = r.encode();
  // Comparing encoded bytes covers the whole record, including fields this test does not set.
  EXPECT_EQ(PayablesCfgRec::fromBytes(ConstBytes(b)).encode(), b);
  EXPECT_EQ(getI16(ConstBytes(b), 160 + 2 * 59), 321);
  EXPECT_EQ(textAt(b, 292, 5), "01234");
  // The fifth address starts at 997 + 4 * 40 = 1157.
  EXPECT_EQ(textAt(b, 997 + 4 * 40, 16), "last@example.com");
  EXPECT_EQ(getI16(ConstBytes(b), 1362), 1);
}

// A file of `length` bytes cut from a full record whose every option is set to 9, with the
// check type `checkType` and the flag at 879 `flag`.
std::vector<std::uint8_t> olderFile(std::size_t length, std::int16_t checkType, std::int16_t flag) {
  PayablesCfgRec r = PayablesCfgRec::newFile();
  r.CheckType = checkType;
  r.ReservedFlag = flag;
  r.PrintMemoOnChecks = 9;
  r.FormsBin = 9;
  r.ReportBin = 9;
  r.DaysUntilDue = 9;
  r.SmtpServer = fixedText("smtp.example.com", 60);
  r.ConnectionIndex = 3;
  r.ReportDateChoice = 1;
  // Differs from kPayablesDataVersion, so a stamped record can be told from one left as it was.
  r.DataVersion = 2004;
  std::vector<std::uint8_t> b = r.encode();
  b.resize(length);
  return b;
}

TEST(PayablesCfgRec, OlderFilesAreUpgradedByTheirLength) {
  struct Case {
    std::size_t length;
    std::int16_t checkType, flag;
    // wantBin serves both bins: 7 is filled in when the file ends before them, 9 is the file's own
    // value. A connection of -1 means the mail settings were replaced by defaults.
    std::int16_t wantCheckType, wantFlag, wantDaysUntilDue, wantMemo, wantBin, wantConnection;
    bool clearMemoNumbers, convertMemos;
  } cases[] = {
      {852, 0, 5, 5, 1, 0, 0, 7, -1, true, true},    // forms were numbered 5 lower
      {886, 3, 5, 3, 0, 0, 0, 7, -1, true, true},    // a flag other than 1 becomes 0
      {886, 3, 1, 3, 1, 0, 0, 7, -1, true, true},
      {887, 3, 5, 3, 5, 9, 0, 7, -1, true, true},    // what the conversion program writes
      {889, 3, 5, 3, 5, 9, 9, 7, -1, false, true},
      {895, 3, 5, 3, 5, 9, 9, 9, -1, false, false},
      {1362, 3, 5, 3, 5, 9, 9, 9, 3, false, false},  // keeps its mail settings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const PayablesCfgUpgrade up = upgradePayablesCfg(olderFile(c.length, c.checkType, c.flag));
    ASSERT_EQ(up.raw.size(), 1364u);
    EXPECT_TRUE(up.rewrite);
    const PayablesCfgRec r = PayablesCfgRec::fromBytes(ConstBytes(up.raw));
    EXPECT_EQ(r.CheckType, c.wantCheckType);
    EXPECT_EQ(r.ReservedFlag, c.wantFlag);
    EXPECT_EQ(r.DaysUntilDue, c.wantDaysUntilDue);
    EXPECT_EQ(r.PrintMemoOnChecks, c.wantMemo);
    EXPECT_EQ(r.FormsBin, c.wantBin);
    EXPECT_EQ(r.ReportBin, c.wantBin);
    EXPECT_EQ(r.ConnectionIndex, c.wantConnection);
    // The server name must survive exactly when the connection index does: mail settings are kept
    // or replaced together.
    EXPECT_EQ(r.SmtpServer == fixedText("smtp.example.com", 60), c.wantConnection == 3);
    EXPECT_EQ(r.AutoBackup, 1);
    EXPECT_EQ(r.DataVersion, 2006);
    // This field occupies bytes 1362 and 1363, past the end of even the longest case, so the 1 set
    // by olderFile is always cut off.
    EXPECT_EQ(r.ReportDateChoice, 0);
    EXPECT_EQ(up.clearVendorMemoNumbers, c.clearMemoNumbers);
    EXPECT_EQ(up.convertMemos, c.convertMemos);
    EXPECT_EQ(r.CompanyName1, fixedText("Your Company Name", 32));  // what the file held stays
  }
}

// Length alone decides: a full record keeps its version 2004 and is not rewritten, and the extra
// byte after 1364 is dropped.
TEST(PayablesCfgRec, WholeRecordsAreTakenAsTheyAre) {
  std::vector<std::uint8_t> b = olderFile(1364, 4, 1);
  const std::vector<std::uint8_t> whole = b;
  b.push_back('x');
  for (const auto& raw : {whole, b}) {
    const PayablesCfgUpgrade up = upgradePayablesCfg(raw);
    EXPECT_FALSE(up.rewrite);
    EXPECT_EQ(up.raw, whole);
    EXPECT_EQ(PayablesCfgRec::fromBytes(ConstBytes(up.raw)).DataVersion, 2004);
  }
}

TEST(PayablesCfgRec, PeriodTableIsReadableOnlyWhenItCanBeWorkedOn) {
  struct Case {
    const char* what;
    std::int16_t current;
    std::vector<std::int16_t> breaks;
    std::int64_t records;
    bool readable;
  } cases[] = {
      {"ordinary", 2, {0, 3, 7}, 7, true},
      {"empty periods", 3, {0, 0, 0, 0}, 0, true},
      {"file longer than the year", 1, {0, 5}, 40, true},
      {"period 59", 59, {0}, 0, true},
      {"period 0", 0, {0}, 0, false},
      {"period 60", 60, {0}, 0, false},
      {"falling", 2, {0, 5, 3}, 10, false},
      {"negative", 2, {0, -1, 3}, 10, false},
      {"beyond the file", 2, {0, 3, 8}, 7, false},
      {"above the limit", 1, {0, 32761}, 40000, false},
      {"at the limit", 1, {0, 32760}, 32760, true},
  };
  for (const Case& c : cases) {
    // Slots a case does not list stay 0 from the new-file record, which is why period 59 needs
    // only one break to give a table of empty periods.
    PayablesCfgRec r = PayablesCfgRec::newFile();
    r.CurrentPeriod = c.current;
    for (std::size_t i = 0; i < c.breaks.size(); ++i) r.PeriodBreaks[i] = c.breaks[i];
    EXPECT_EQ(r.periodTableReadable(c.records), c.readable) << c.what;
  }
}

}  // namespace
}  // namespace brisko
