/*
 * Checks the deposit file's reader and writer against the exact bytes on disk, then the totals and
 * the scroll step worked out from deposits. The file is a plain run of 112-byte records addressed
 * by a number that starts at 1. The tests that touch files use a fresh temporary folder and look
 * at two things: the returned error, which converts to true on failure, and the bytes left behind.
 */
#include "payroll/entry/tax_deposit_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "payroll/program/tests/payroll_test_records.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

using test::bytes;

// The deposit date lies two days after the payroll date, so a mix-up of the two fields shows in
// the bytes and in the totals.
TaxDepositRec deposit(int month, int day, std::int64_t federalCents, std::int64_t stateCents = 0) {
  TaxDepositRec d;
  d.PayrollDate = dayNumberOf(2006, month, day);
  d.DepositDate = d.PayrollDate + 2;
  d.DepositAmounts[0] = Currency::fromCents(federalCents);
  d.DepositAmounts[1] = Currency::fromCents(stateCents);
  return d;
}

TEST(TaxDepositFile, RecordLayout) {
  testing::TempFolder dir;
  TaxDepositRec d = deposit(1, 13, 125000, 15000);
  ASSERT_FALSE(writeTaxDeposit(dir.file("KVPR.TDR"), 1, d));
  const std::string raw = dir.read("KVPR.TDR");
  ASSERT_EQ(raw.size(), 112u);
  // The deposit date is stored first, low byte first: 13 January 2006 is day 38730 (0x974A), and
  // two days later is 38732 (0x974C).
  EXPECT_EQ(raw.substr(0, 4), bytes({0x4C, 0x97, 0x00, 0x00}));
  EXPECT_EQ(raw.substr(4, 4), bytes({0x4A, 0x97, 0x00, 0x00}));
  // Amounts are eight-byte integers in ten-thousandths: 125000 cents become 12500000, which is
  // 0xBEBC20.
  EXPECT_EQ(raw.substr(8, 8), bytes({0x20, 0xBC, 0xBE, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(raw.substr(16, 8), bytes({0x60, 0xE3, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(raw.substr(24), std::string(88, '\0'));
  std::vector<TaxDepositRec> back;
  ASSERT_FALSE(readTaxDeposits(dir.file("KVPR.TDR"), back));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].DepositAmounts[1], Currency::fromCents(15000));
}

TEST(TaxDepositFile, EditingARecordRewritesItsBytesOnly) {
  testing::TempFolder dir;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_FALSE(writeTaxDeposit(dir.file("KVPR.TDR"), i, deposit(i, 10, 100 * i)));
  }
  const std::string before = dir.read("KVPR.TDR");
  ASSERT_FALSE(writeTaxDeposit(dir.file("KVPR.TDR"), 2, deposit(2, 11, 999)));
  const std::string after = dir.read("KVPR.TDR");
  ASSERT_EQ(after.size(), 336u);
  EXPECT_EQ(after.substr(0, 112), before.substr(0, 112));
  // Record 2 takes bytes 112 to 223; its neighbours on both sides must not change.
  EXPECT_NE(after.substr(112, 112), before.substr(112, 112));
  EXPECT_EQ(after.substr(224), before.substr(224));
}

TEST(TaxDepositFile, DamagedOrMisplacedWritesAreRefused) {
  testing::TempFolder dir;
  // One byte more than a record, so the length is no multiple of 112. Reading and writing both
  // refuse it, and the file keeps its 113 bytes.
  dir.write("KVPR.TDR", std::string(113, '\0'));
  std::vector<TaxDepositRec> back;
  EXPECT_EQ(readTaxDeposits(dir.file("KVPR.TDR"), back).code, FileErrc::BadRecordLength);
  EXPECT_TRUE(writeTaxDeposit(dir.file("KVPR.TDR"), 1, deposit(1, 1, 1)));
  EXPECT_EQ(dir.read("KVPR.TDR").size(), 113u);
  dir.write("KVPR.TDR", "");
  // Record 3 in an empty file would leave a gap before it.
  EXPECT_EQ(writeTaxDeposit(dir.file("KVPR.TDR"), 3, deposit(1, 1, 1)).code, FileErrc::BadRecordNumber);
  // A missing file means no deposits yet, not an error.
  EXPECT_FALSE(readTaxDeposits(dir.file("NONE.TDR"), back));
  EXPECT_TRUE(back.empty());
  // A folder or a device in the file's place is refused, never read.
  std::filesystem::create_directory(dir.file("DIR.TDR"));
  EXPECT_TRUE(readTaxDeposits(dir.file("DIR.TDR"), back));
  EXPECT_TRUE(readTaxDeposits("/dev/zero", back));
  EXPECT_TRUE(writeTaxDeposit("/dev/zero", 1, deposit(1, 1, 1)));
}

TEST(TaxDepositFile, TotalsByMonthQuarterAndYear) {
  // Totals go by payroll date: 31 March counts in the first quarter although its deposit date is 2
  // April. April collects 20 + 3 = 23 cents.
  const DepositTotals t = totalDeposits({deposit(3, 31, 100), deposit(4, 1, 20), deposit(4, 15, 3, 7)});
  EXPECT_EQ(t.month[2][0], Currency::fromCents(100));
  EXPECT_EQ(t.month[3][0], Currency::fromCents(23));
  EXPECT_EQ(t.quarter[0][0], Currency::fromCents(100));
  EXPECT_EQ(t.quarter[1][0], Currency::fromCents(23));
  EXPECT_EQ(t.quarter[1][1], Currency::fromCents(7));
  EXPECT_EQ(t.year[0], Currency::fromCents(123));
}

TEST(TaxDepositFile, LargeChangeOfTheScrollBar) {
  EXPECT_EQ(depositLargeChange(10), 1);
  EXPECT_EQ(depositLargeChange(11), 10);
  EXPECT_TRUE(TaxDepositRec{}.allAmountsZero());
  EXPECT_FALSE(deposit(1, 1, 1).allAmountsZero());
}

}  // namespace
}  // namespace brisko::payroll
