/*
 * Checks the configuration record at the byte level: the defaults of a new file, the upgrade of
 * shortened files and the treatment of whole ones. Upgrade inputs are made by cutting a full
 * encoded record to a chosen length, so each boundary can be tried from both sides. Expected texts
 * include their blank padding, because decoded fields keep their full width.
 */
#include "formats/receivables/receivables_cfg_rec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brisko {
namespace {

// Reads the bytes as they are, padding included; offset + width must not exceed the size of raw.
std::string cfgTextAt(const std::vector<std::uint8_t>& raw, std::size_t offset, std::size_t width) {
  return std::string(raw.begin() + static_cast<std::ptrdiff_t>(offset),
                     raw.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

TEST(ReceivablesCfgRec, ANewFileGetsTheDefaultsAtTheirOffsets) {
  const ReceivablesCfgUpgrade up = upgradeReceivablesCfg({}, "/opt/brisko/");
  const std::vector<std::uint8_t>& raw = up.raw;
  ASSERT_EQ(raw.size(), 3361u);
  EXPECT_TRUE(up.rewrite);
  // An empty file returns before the length steps, so neither flag is set although 0 is below both
  // limits.
  EXPECT_FALSE(up.convertCustomers);
  EXPECT_FALSE(up.clearPostingData);
  EXPECT_EQ(cfgTextAt(raw, 0, 40), "Your Company Name" + std::string(23, ' '));
  EXPECT_EQ(getI16(raw, 42), 30);
  EXPECT_EQ(cfgTextAt(raw, 46, 2), "1 ");
  EXPECT_EQ(getI16(raw, 164), 1);
  EXPECT_EQ(cfgTextAt(raw, 166, 6), "Arial ");
  EXPECT_EQ(getI16(raw, 186), 12);
  EXPECT_EQ(cfgTextAt(raw, 710, 26), "/opt/brisko/PLAINSTX.KVS  ");
  EXPECT_EQ(cfgTextAt(raw, 792, 24), "/opt/brisko/PLAININX.KVI");
  EXPECT_EQ(getI16(raw, 862), 30);
  EXPECT_EQ(cfgTextAt(raw, 2292, 14), "Monthly 1     ");
  EXPECT_EQ(cfgTextAt(raw, 2306, 14), "Monthly 2     ");
  EXPECT_EQ(cfgTextAt(raw, 2320, 5), "Arial");
  // 0xD6 followed by 0x07 is 0x07D6, or 2006, stored low byte first.
  EXPECT_EQ(raw[2348], 0xD6);
  EXPECT_EQ(raw[2349], 0x07);
  EXPECT_EQ(cfgTextAt(raw, 2634, 4), "120 ");
  EXPECT_EQ(getI16(raw, 2642), -1);
  EXPECT_EQ(getI16(raw, 2744), 1);
  EXPECT_EQ(getI16(raw, 2946), -1);
  EXPECT_EQ(getI32(raw, 3113), 0);  // colour slots start black
  // The record survives a decode and encode byte for byte.
  EXPECT_EQ(ReceivablesCfgRec::fromBytes(raw).encode(), raw);
}

// Each step tests the length the file had when it was read.
TEST(ReceivablesCfgRec, UpgradeStepsFollowTheFileLength) {
  // The values changed here differ from what the upgrade writes, so a kept field can be told from
  // a reset one: account "130" against "120", posting 1 against 0.
  ReceivablesCfgRec old = ReceivablesCfgRec::defaults("/p/");
  old.ReportFontName = "Courier New";
  old.ReportFontSize = 10;
  old.PostingEnabled = 1;
  old.ReceivablesAccount = "130";
  const std::vector<std::uint8_t> full = old.encode();
  // Upgrades the first `length` bytes of the full record, which may be at most 3361, and returns
  // the result along with its decoded form.
  const auto upgraded = [&](std::size_t length) {
    const ReceivablesCfgUpgrade up =
        upgradeReceivablesCfg(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)), "/p/");
    EXPECT_TRUE(up.rewrite) << length;
    return std::make_pair(up, ReceivablesCfgRec::fromBytes(up.raw));
  };

  // The cut falls just before AutoBillNames, so whatever is checked from that offset on comes from
  // the upgrade and not from the file.
  const auto [at2292, r2292] = upgraded(2292);
  EXPECT_EQ(r2292.AutoBillNames[0], "Monthly 1     ");
  EXPECT_EQ(r2292.FormsFontName.substr(0, 11), "Courier New");
  EXPECT_EQ(r2292.FormsFontSize, 10);
  EXPECT_EQ(r2292.PostingEnabled, 0);
  EXPECT_EQ(r2292.ReceivablesAccount, "120 ");
  EXPECT_EQ(r2292.FormsBin, 7);
  EXPECT_EQ(r2292.ReportBin, 7);
  EXPECT_EQ(r2292.AutoBackup, 1);
  EXPECT_EQ(r2292.CustomerFileCurrent, 0);
  EXPECT_TRUE(at2292.convertCustomers);
  EXPECT_TRUE(at2292.clearPostingData);
  EXPECT_EQ(r2292.SmtpServer, std::string(60, ' '));
  EXPECT_EQ(r2292.ConnectionIndex, -1);
  EXPECT_EQ(r2292.CopyToReply, 1);
  EXPECT_EQ(r2292.StatementColors[0], 1);
  EXPECT_EQ(r2292.InvoiceColors[0], 1);
  EXPECT_EQ(r2292.StatementColors[1], 0);
  EXPECT_EQ(r2292.DataVersion, 2006);

  // One byte more leaves the first letter of "Monthly 1" in the file, followed by zero fill.
  const auto [at2293, r2293] = upgraded(2293);
  EXPECT_NE(r2293.AutoBillNames[0], "Monthly 1     ");  // only exactly 2292 bytes get the names
  EXPECT_EQ(r2293.FormsFontSize, 10);
  EXPECT_TRUE(at2293.convertCustomers);

  // The account ends at byte 2638: at 2637 it is incomplete and posting is reset, at 2638 both
  // posting values survive.
  const auto [at2637, r2637] = upgraded(2637);
  EXPECT_TRUE(at2637.clearPostingData);
  EXPECT_EQ(r2637.PostingEnabled, 0);
  const auto [at2638, r2638] = upgraded(2638);
  EXPECT_FALSE(at2638.clearPostingData);
  EXPECT_EQ(r2638.PostingEnabled, 1);
  EXPECT_EQ(r2638.ReceivablesAccount, "130 ");
  EXPECT_EQ(r2638.FormsBin, 7);  // the bins came later

  // The first length past the customer limit: the -1 that came from the defaults is kept and no
  // conversion is asked for.
  const auto [at2790, r2790] = upgraded(2790);
  EXPECT_FALSE(at2790.convertCustomers);
  EXPECT_EQ(r2790.CustomerFileCurrent, -1);
}

TEST(ReceivablesCfgRec, AWholeRecordIsKeptAsItIsWhateverItsYear) {
  ReceivablesCfgRec later = ReceivablesCfgRec::defaults("/p/");
  later.DataVersion = 2007;
  std::vector<std::uint8_t> raw = later.encode();
  // Makes the input 3362 bytes long.
  raw.push_back('x');  // a longer file gives its first record
  const ReceivablesCfgUpgrade up = upgradeReceivablesCfg(raw, "/p/");
  EXPECT_FALSE(up.rewrite);
  // Equality shows two things at once: the extra byte is gone, and the year 2007 was not replaced
  // by 2006.
  EXPECT_EQ(up.raw, later.encode());
  EXPECT_EQ(laterDataVersionQuestion(2007),
            "Using 2007 data with the 2006 program may cause data loss.\n\nContinue anyway?");
  EXPECT_EQ(laterDataVersionQuestion(2006), "");
}

}  // namespace
}  // namespace brisko
