/*
 * Checks how the label settings are loaded and saved by comparing the bytes of KVLBL.CFG, always
 * 776 long after a load or a save that keeps it, with the record in memory. Loading fills a
 * missing or shorter file up with defaults and writes it back, and it also brings the names file
 * to its present record length. The functions return something that tests false on success, hence
 * ASSERT_FALSE around the calls. Each test works in a temporary folder of its own.
 */
#include "labels/label_cfg.h"

#include <gtest/gtest.h>

#include "labels/tests/label_fixtures.h"

namespace brisko {
namespace {

using testing::TempFolder;

// Low byte first: D6 07 reads as 0x07D6 = 2006. The bytes go through uint8_t because a plain char
// may be signed, and FF would then spread its sign over the high byte. Check the file's length
// before calling.
std::uint16_t u16At(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                    static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

// The record passed in is both input and output: sorting and margin survive the change of folder,
// while the text spans checked at the end must be blank.
TEST(LabelCfg, NewFileGetsDefaultsAndNoMailSettingsOfThePreviousFolder) {
  TempFolder dir;
  dir.write("KVAR.CUS", "");
  LabelCfgRec rec;  // the previous folder's settings
  rec.SortByZip = 1;
  rec.LeftMargin = 0.25f;
  rec.FontFace = "Courier New";
  rec.FontSize = 12;
  rec.SmtpServer = "mail.old-client.example";
  rec.Pop3Login = "old";
  rec.FromAddress = "old@client.example";
  rec.YourName = "Old Client";
  ASSERT_FALSE(LoadLabelConfig(dir.path(), rec));
  const std::string file = dir.read("KVLBL.CFG");
  ASSERT_EQ(file.size(), 776u);
  EXPECT_EQ(u16At(file, 329), 10);
  EXPECT_EQ(u16At(file, 333), 2006);
  EXPECT_EQ(u16At(file, 345), 7);
  EXPECT_EQ(u16At(file, 327), 0);
  EXPECT_EQ(u16At(file, 489), 0xFFFF);
  EXPECT_EQ(rec.SortByZip, 1);
  EXPECT_FLOAT_EQ(rec.LeftMargin, 0.25f);
  EXPECT_EQ(file.substr(347, 60), std::string(60, ' '));
  EXPECT_EQ(file.substr(591, 40), std::string(40, ' '));
  EXPECT_EQ(file.substr(28, 40), std::string(40, ' '));
}

TEST(LabelCfg, OlderLengthsAreUpgradedAndTheNamesFileConverted) {
  TempFolder dir;
  // This file ends just where the field at 345 would begin, so the 7 there and the FFFF at 489 can
  // only be defaults. The 2006 at 333 replaces a zero that the old file did hold.
  std::string old(345, '\0');
  old[0] = 1;     // sort by ZIP
  old[335] = 1;   // vendor account line, kept from a 345-byte file
  old[341] = 5;   // per-name count, kept
  dir.write("KVLBL.CFG", old);
  std::vector<std::uint8_t> name(LabelNameRec::kLength);
  testing::enteredName("Ann", "Ukiah", "CA", "95482", "A").encode(name);
  // Cut to the older record length of 216; the load must add the 40 blanks of the e-mail field,
  // which makes 256.
  dir.write("KVLBL.DAT", std::string(name.begin(), name.begin() + 216));
  LabelCfgRec rec;
  ASSERT_FALSE(LoadLabelConfig(dir.path(), rec));
  const std::string file = dir.read("KVLBL.CFG");
  ASSERT_EQ(file.size(), 776u);
  EXPECT_EQ(u16At(file, 489), 0xFFFF);
  EXPECT_EQ(u16At(file, 345), 7);
  EXPECT_EQ(u16At(file, 333), 2006);
  EXPECT_EQ(rec.SortByZip, 1);
  EXPECT_EQ(rec.VendorAcctMemoLine, 1);
  EXPECT_EQ(rec.PerNameCount, 5);
  EXPECT_EQ(dir.read("KVLBL.DAT").size(), 256u);
  EXPECT_EQ(dir.read("KVLBL.DAT").substr(216), std::string(40, ' '));

  // Shorter still: the fields the file lacks take their defaults.
  dir.write("KVLBL.CFG", std::string(337, '\0'));
  ASSERT_FALSE(LoadLabelConfig(dir.path(), rec));
  EXPECT_EQ(rec.PerNameCount, 1);
  EXPECT_EQ(rec.VendorAcctMemoLine, 0);
}

TEST(LabelCfg, SaveWritesTheRecordWithoutThePasswordOrDeletesIt) {
  TempFolder dir;
  LabelCfgRec rec;
  rec.SeveralPerName = 1;
  rec.PerNameCount = 10;
  rec.Pop3Password = "secret";
  ASSERT_FALSE(SaveLabelConfig(dir.path(), rec, true));
  std::string file = dir.read("KVLBL.CFG");
  ASSERT_EQ(file.size(), 776u);
  EXPECT_EQ(u16At(file, 341), 10);
  EXPECT_EQ(u16At(file, 331), 1);
  EXPECT_EQ(file.substr(631, 21), std::string(21, ' '));
  EXPECT_EQ(file.find("secret"), std::string::npos);
  // A whole file is read as it is, not rewritten.
  LabelCfgRec loaded;
  ASSERT_FALSE(LoadLabelConfig(dir.path(), loaded));
  EXPECT_EQ(loaded.PerNameCount, 10);
  EXPECT_EQ(dir.read("KVLBL.CFG"), file);
  // With false the file is deleted, and a second call with nothing left to delete is no error.
  ASSERT_FALSE(SaveLabelConfig(dir.path(), rec, false));
  EXPECT_FALSE(dir.exists("KVLBL.CFG"));
  EXPECT_FALSE(SaveLabelConfig(dir.path(), rec, false));
}

}  // namespace
}  // namespace brisko
