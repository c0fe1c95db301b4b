/*
 * Checks the 1262-byte ledger configuration record byte by byte, and how files of other lengths
 * are brought to it. Files from older programs are imitated by cutting a known record short and
 * filling its later part with a marker byte. The upgrade is then judged by which fields keep the
 * stored bytes and which get a default. What decides is the length of the file as it was read, so
 * the cases sit on both sides of each field boundary. A file of full length or more keeps its
 * record unchanged.
 */
#include "formats/ledger/ledger_cfg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brisko {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// offset + n must not pass the end of `rec`; nothing here checks it.
ByteVec at(const ByteVec& rec, std::size_t offset, std::size_t n) {
  return ByteVec(rec.begin() + static_cast<long>(offset),
                 rec.begin() + static_cast<long>(offset + n));
}

std::string ledgerTextAt(const ByteVec& rec, std::size_t offset, std::size_t n) {
  return std::string(rec.begin() + static_cast<long>(offset),
                     rec.begin() + static_cast<long>(offset + n));
}

// A configuration written by an older program: the first `length` bytes of a record
// holding a company name, breaks 10, 20 and data version 1998, the rest filled with 0x55
// so that a default that the upgrade misses stands out.
ByteVec olderCfg(std::size_t length) {
  LedgerCfgRec r = LedgerCfgRec::defaults();
  r.CompanyNameHead = "Older Books Ltd";
  // Matches the two breaks set below, so the sample is a consistent year with period 2 as its last
  // used period.
  r.CurrentPeriod = 2;
  r.PeriodBreaks[1] = 10;
  r.PeriodBreaks[2] = 20;
  r.DataVersion = 1998;
  ByteVec full = r.encode();
  ByteVec raw(full.begin(), full.begin() + static_cast<long>(std::min(length, full.size())));
  // The data version takes bytes 775 and 776, so the filler starts at 777. A sample of 777 bytes
  // or fewer holds no filler at all.
  for (std::size_t i = 775 + 2; i < raw.size(); ++i) raw[i] = 0x55;
  return raw;
}

TEST(LedgerCfg, NewFileDefaults) {
  const ByteVec rec = LedgerCfgRec::defaults().encode();
  ASSERT_EQ(rec.size(), 1262u);
  EXPECT_EQ(ledgerTextAt(rec, 0, 32), "Company Name                    ");
  // Three 16-bit numbers, low byte first: 1, 1 and 12. The first is the reserved flag.
  EXPECT_EQ(at(rec, 32, 6), (ByteVec{1, 0, 1, 0, 12, 0}));
  EXPECT_EQ(ledgerTextAt(rec, 44, 31), "Statement of Income and Expense");
  EXPECT_EQ(ledgerTextAt(rec, 164, 23), "Printed @Date at @Time ");
  EXPECT_EQ(ledgerTextAt(rec, 444, 4), "103 ");
  // The 17 period breaks of two bytes each, all 0 in a new year.
  EXPECT_EQ(at(rec, 450, 34), ByteVec(34, 0));
  EXPECT_EQ(ledgerTextAt(rec, 484, 20), "Arial               ");
  EXPECT_EQ(ledgerTextAt(rec, 520, 255), std::string(255, ' '));
  // 0x07D6 is 2006, the data version that the upgrade stamps as well.
  EXPECT_EQ(at(rec, 775, 2), (ByteVec{0xD6, 0x07}));
  EXPECT_EQ(at(rec, 787, 6), (ByteVec{0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(at(rec, 893, 2), (ByteVec{1, 0}));
  EXPECT_EQ(ledgerTextAt(rec, 895, 200), std::string(200, ' '));
  // -1 and then 0, each as a 16-bit number.
  EXPECT_EQ(at(rec, 1095, 4), (ByteVec{0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(at(rec, 1260, 2), (ByteVec{0, 0}));
  EXPECT_EQ(upgradeLedgerCfg({}), rec);  // an empty file is created with the defaults
}

TEST(LedgerCfg, ConvertedFileOf777BytesIsUpgraded) {
  const ByteVec raw = olderCfg(777);
  // 0x07CE is 1998. This makes sure the sample starts with the old version, so the 2006 found
  // after the upgrade was really stamped.
  ASSERT_EQ(at(raw, 775, 2), (ByteVec{0xCE, 0x07}));
  const ByteVec rec = upgradeLedgerCfg(raw);

  ASSERT_EQ(rec.size(), 1262u);
  EXPECT_EQ(at(rec, 0, 775), at(raw, 0, 775));  // company name, breaks and the rest kept
  EXPECT_EQ(at(rec, 775, 2), (ByteVec{0xD6, 0x07}));
  EXPECT_EQ(at(rec, 777, 2), (ByteVec{0, 0}));
  EXPECT_EQ(ledgerTextAt(rec, 779, 2), "  ");
  EXPECT_EQ(at(rec, 781, 6), ByteVec(6, 0));
  // This bin and the next one are 7 after an upgrade, although a new file has 0 here.
  EXPECT_EQ(at(rec, 787, 2), (ByteVec{7, 0}));
  EXPECT_EQ(at(rec, 789, 2), (ByteVec{7, 0}));
  EXPECT_EQ(at(rec, 791, 2), (ByteVec{1, 0}));
  EXPECT_EQ(ledgerTextAt(rec, 793, 100), std::string(100, ' '));
  EXPECT_EQ(at(rec, 893, 2), (ByteVec{1, 0}));
  EXPECT_EQ(at(rec, 1095, 4), (ByteVec{0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(ledgerTextAt(rec, 1099, 161), std::string(161, ' '));
  EXPECT_EQ(at(rec, 1260, 2), (ByteVec{0, 0}));

  const LedgerCfgRec r = LedgerCfgRec::fromBytes(rec);
  EXPECT_EQ(r.CompanyNameHead, "Older Books Ltd                 ");
  EXPECT_EQ(r.PeriodBreaks[1], 10);
  EXPECT_EQ(r.PeriodBreaks[2], 20);
}

TEST(LedgerCfg, UpgradeStepsFollowTheOriginalLength) {
  struct Case {
    std::size_t length;
    bool binsBecome7;
    bool mailDefaulted;
    bool stamped;
  };
  // Each limit is the end of a field. The second bin takes bytes 789 and 790, so a file of 790
  // bytes has only half of it and both bins are reset, while 791 bytes hold both. In the same way
  // the last number takes bytes 1260 and 1261, so only a file of 1262 bytes escapes the version
  // stamp.
  const Case cases[] = {
      {700, true, true, true},    {776, true, true, true},    {786, true, true, true},
      {790, true, true, true},    {791, false, true, true},   {1259, false, true, true},
      {1260, false, false, true}, {1261, false, false, true}, {1262, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const LedgerCfgRec r = LedgerCfgRec::fromBytes(upgradeLedgerCfg(olderCfg(c.length)));
    EXPECT_EQ(r.ReportBin == 7 && r.FormsBin == 7, c.binsBecome7);
    EXPECT_EQ(r.ConnectionIndex == -1 && r.CopyToReply == 1 && r.AutoBackup == 1, c.mailDefaulted);
    EXPECT_EQ(r.DataVersion, c.stamped ? 2006 : 1998);
    // 0x5555 is two filler bytes read as one number, which proves that the stored value was left
    // alone.
    EXPECT_EQ(r.ReportDateChoice, c.stamped ? 0 : 0x5555);
    EXPECT_EQ(r.PeriodBreaks[2], 20);
  }
}

TEST(LedgerCfg, ReservedFlagAndPrinterOfShortFiles) {
  struct Case {
    std::size_t length;
    std::int16_t storedFlag;
    std::int16_t upgradedFlag;
  };
  const Case cases[] = {
      {700, 5, 1},  // before 775 the flag is set
      {776, 5, 0},  // up to 777 anything but 1 is cleared
      {776, 1, 1},
      {777, 5, 5},  // from 777 on it is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ByteVec raw = olderCfg(c.length);
    // Only the low byte is written. The high byte is already 0 because the default flag is 1, so
    // the stored number is exactly storedFlag.
    raw[32] = static_cast<std::uint8_t>(c.storedFlag);
    raw[520] = 'X';
    const LedgerCfgRec r = LedgerCfgRec::fromBytes(upgradeLedgerCfg(raw));
    EXPECT_EQ(r.ReservedFlag, c.upgradedFlag);
    // The printer name takes bytes 520 to 774. At 700 bytes it is incomplete and becomes blank;
    // from 775 on the stored name stays.
    EXPECT_EQ(r.ReportPrinter[0], c.length < 775 ? ' ' : 'X');
  }
}

TEST(LedgerCfg, LongerFileKeepsItsFirstRecord) {
  ByteVec raw = olderCfg(1262);
  const ByteVec record = raw;
  raw.resize(1400, 0x77);
  // The 138 extra bytes are dropped, and the version stays 1998 because the record itself is
  // complete.
  EXPECT_EQ(upgradeLedgerCfg(raw), record);
}

}  // namespace
}  // namespace brisko
