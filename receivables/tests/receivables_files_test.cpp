// Reading and repairing a receivables data folder below the screens.
#include "receivables/receivables_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/receivables/layout_rec.h"
#include "formats/receivables/old_customer_rec.h"
#include "formats/receivables/period_files.h"
#include "library/customers/customer_rec.h"
#include "platform/testing/temp_folder.h"
#include "receivables/layout_files.h"
#include "runtime/bytes.h"

namespace brisko::receivables {
namespace {

using testing::TempFolder;

std::string bytesOf(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Two customers of the 236-byte file, with bytes in the dropped fields.
std::string oldCustomers() {
  std::vector<std::uint8_t> bytes(2 * OldCustomerRec::kLength);
  const char* codes[] = {"ADAMS", "BAKER"};
  for (int i = 0; i < 2; ++i) {
    OldCustomerRec c;
    c.Name1 = std::string(codes[i]) + " Hardware";
    c.CustomerCode = codes[i];
    c.CustomerMemo = "555-0100";
    c.AutoBillCode1 = "SVC";
    c.AutoBillAmount1 = Currency::fromUnits(25);
    c.AutoBillDay1 = 15;
    c.BalanceForward = Currency::fromCents(i == 0 ? 12345 : -500);
    c.CustomerTaxType = 2;
    c.Dropped228 = "XXXX";
    c.Dropped232 = 7;
    c.Dropped234 = 9;
    // Each customer is encoded into its own 236-byte stretch of the shared buffer, so the second
    // starts at byte 236.
    c.encode(Bytes(bytes).subspan(static_cast<std::size_t>(i) * OldCustomerRec::kLength, OldCustomerRec::kLength));
  }
  return bytesOf(bytes);
}

TEST(ReceivablesFiles, StatusTextNamesThePeriodBeingEdited) {
  EXPECT_EQ(periodStatusText(0), "Editing Current Period Data");
  EXPECT_EQ(periodStatusText(1), "Editing Data From 1 Period Ago");
  EXPECT_EQ(periodStatusText(3), "Editing Data From 3 Periods Ago");
}

TEST(ReceivablesFiles, APeriodNoFileCanHoldIsTheOpenPeriod) {
  // 99 is the highest period that is kept. A repair returns true and falls back to 0, the open
  // period; a value in range returns false and is not changed.
  for (const std::int16_t back : {-1, 100, 32767}) {
    ReceivablesCfgRec c;
    c.PeriodBack = back;
    EXPECT_TRUE(repairPeriodBack(c)) << back;
    EXPECT_EQ(c.PeriodBack, 0);
  }
  ReceivablesCfgRec kept;
  kept.PeriodBack = 99;
  EXPECT_FALSE(repairPeriodBack(kept));
  EXPECT_EQ(kept.PeriodBack, 99);
}

TEST(ReceivablesFiles, IconLogosAreBlanked) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults("/p/");
  c.StatementLogoPath = "/pictures/";
  c.StatementLogoFile = "logo.ico";
  c.InvoiceLogoPath = "/pictures/";
  c.InvoiceLogoFile = "logo.bmp";
  // Encoding and decoding once gives the fields the form they have when read from disk, which is
  // what the check for icons meets in use.
  c = ReceivablesCfgRec::fromBytes(c.encode());
  EXPECT_TRUE(clearIconLogos(c));
  EXPECT_EQ(rtrimText(c.StatementLogoFile), "");
  EXPECT_EQ(rtrimText(c.StatementLogoPath), "");
  EXPECT_EQ(rtrimText(c.InvoiceLogoFile), "logo.bmp");
  // With the icon already gone the second call reports no change, so the result tells whether
  // there is something to store.
  EXPECT_FALSE(clearIconLogos(c));
}

TEST(ReceivablesFiles, OldCustomersBecome330ByteRecords) {
  TempFolder dir;
  dir.write("KVAR.CUS", oldCustomers());
  const CustomerConversion done = convertCustomerFile(dir.path());
  ASSERT_FALSE(done.damaged);
  ASSERT_FALSE(done.error);
  EXPECT_EQ(done.customers, 2);
  const std::string cus = dir.read("KVAR.CUS");
  ASSERT_EQ(cus.size(), 660u);
  const ConstBytes b(reinterpret_cast<const std::uint8_t*>(cus.data()), cus.size());
  // The balance keeps its offset 218 within the longer record, so the second customer's is at 330
  // + 218 = 548. 123.45 is stored as 1234500 and -5.00 as -50000.
  EXPECT_EQ(getI64(b, 218), 1234500);
  EXPECT_EQ(getI64(b, 548), -50000);
  // The new fields run from 228 to the end at 330: 40 blanks, a zero number and 60 blanks. The old
  // record had its dropped fields from 228 on, so "XXXX", 7 and 9 must not show through here.
  EXPECT_EQ(cus.substr(228, 40), std::string(40, ' '));
  EXPECT_EQ(cus.substr(558, 40), std::string(40, ' '));
  EXPECT_EQ(getI16(b, 268), 0);
  EXPECT_EQ(getI16(b, 598), 0);
  EXPECT_EQ(cus.substr(270, 60), std::string(60, ' '));
  EXPECT_EQ(cus.substr(128, 10), "ADAMS     ");
  EXPECT_EQ(cus.substr(206, 4), "SVC ");
  EXPECT_EQ(getI16(b, 214), 15);
  EXPECT_EQ(getI16(b, 226), 2);
  EXPECT_FALSE(dir.exists("KVARCUS.OLD"));
}

// A conversion cut short left the only whole copy in KVARCUS.OLD and half a new KVAR.CUS:
// the retry converts from KVARCUS.OLD and gets the same file.
TEST(ReceivablesFiles, ARetryAfterAnInterruptedConversionGivesTheSameFile) {
  TempFolder clean;
  clean.write("KVAR.CUS", oldCustomers());
  ASSERT_FALSE(convertCustomerFile(clean.path()).error);

  TempFolder cut;
  cut.write("KVARCUS.OLD", oldCustomers());
  // 400 bytes are one whole new record of 330 and 70 bytes of the second. KVARCUS.OLD has to win
  // over such a file, and it is removed once the conversion is complete.
  cut.write("KVAR.CUS", clean.read("KVAR.CUS").substr(0, 400));
  ASSERT_FALSE(convertCustomerFile(cut.path()).error);
  EXPECT_EQ(cut.read("KVAR.CUS"), clean.read("KVAR.CUS"));
  EXPECT_FALSE(cut.exists("KVARCUS.OLD"));
}

TEST(ReceivablesFiles, AnOldFileOfBrokenLengthIsReportedAndKept) {
  TempFolder dir;
  // 300 bytes are one record of 236 and a piece of 64. The file is reported as damaged and must
  // stay byte for byte, with no KVARCUS.OLD left beside it.
  const std::string broken = oldCustomers().substr(0, 300);
  dir.write("KVAR.CUS", broken);
  const CustomerConversion done = convertCustomerFile(dir.path());
  EXPECT_TRUE(done.damaged);
  EXPECT_EQ(dir.read("KVAR.CUS"), broken);
  EXPECT_FALSE(dir.exists("KVARCUS.OLD"));
}

// A configuration older than its customer file (a copy put back) asks for a conversion the
// file had long ago: the file is left as it is.
TEST(ReceivablesFiles, ACustomerFileOfCurrentRecordsIsNotConvertedAgain) {
  TempFolder dir;
  // The records are nothing but spaces, so only the file's length can show that they have the
  // current layout.
  const std::string current(3 * CustomerRec::kFileLength, ' ');
  dir.write("KVAR.CUS", current);
  const CustomerConversion done = convertCustomerFile(dir.path());
  EXPECT_FALSE(done.damaged);
  EXPECT_FALSE(done.error);
  EXPECT_EQ(dir.read("KVAR.CUS"), current);
  EXPECT_FALSE(dir.exists("KVARCUS.OLD"));
}

TEST(ReceivablesFiles, ConfigurationOfALaterYearIsNotWritten) {
  TempFolder dir;
  ReceivablesCfgRec later = ReceivablesCfgRec::defaults("/p/");
  later.DataVersion = 2007;
  dir.write("KVAR.CFG", bytesOf(later.encode()));
  const ConfigLoad load = loadReceivablesConfig(dir.path(), "/p/");
  EXPECT_FALSE(load.error);
  // A configuration with a later data version is loaded but not marked for rewriting, so its bytes
  // on disk stay as they were.
  EXPECT_FALSE(load.upgrade.rewrite);
  EXPECT_EQ(dir.read("KVAR.CFG"), bytesOf(later.encode()));

  // A new record is the caller's to write once the folder has loaded.
  TempFolder empty;
  const ConfigLoad created = loadReceivablesConfig(empty.path(), "/p/");
  ASSERT_FALSE(created.error);
  // Loading into an empty folder only prepares the record: rewrite is set and raw holds the 3361
  // bytes, but nothing is on disk until writeReceivablesConfig is called.
  EXPECT_TRUE(created.upgrade.rewrite);
  EXPECT_EQ(empty.read("KVAR.CFG").size(), 0u);
  ASSERT_FALSE(writeReceivablesConfig(empty.path(), created.upgrade.raw));
  EXPECT_EQ(empty.read("KVAR.CFG").size(), 3361u);
}

TEST(ReceivablesFiles, PostingGroupsAreClearedInLiveRecordsOrInAll) {
  // Writes three records, SMITH, a free slot and SMITH again, all in posting group 4, and hands
  // back the open file. The free slot in the middle is what tells the two modes apart.
  const auto fileWith = [](TempFolder& dir) {
    std::vector<std::uint8_t> bytes(3 * ReceivablesInvRec::kLength);
    for (int n = 0; n < 3; ++n) {
      ReceivablesInvRec r;
      r.CustomerCode = n == 1 ? "zzzzzzzzzz" : "SMITH";
      r.PostingGroup = 4;
      r.encode(Bytes(bytes).subspan(static_cast<std::size_t>(n) * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength));
    }
    dir.write("KVAR.INV", bytesOf(bytes));
    return RecordFile::open(dir.file("KVAR.INV"), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
  };
  const auto groups = [](const TempFolder& dir) {
    const std::string s = dir.read("KVAR.INV");
    std::vector<int> out;
    // The posting group is the last two bytes of a 63-byte record, so it is read at 61, 124 and
    // 187.
    for (std::size_t off = 61; off < s.size(); off += ReceivablesInvRec::kLength) {
      out.push_back(getI16(ConstBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()), off));
    }
    return out;
  };
  TempFolder live, all;
  RecordFile f1 = fileWith(live);
  ASSERT_FALSE(clearPostingGroups(f1, false));
  // Without the flag the pass ends at the first free slot: record 3 keeps its 4 although it
  // carries a customer code. With the flag all three are cleared.
  EXPECT_EQ(groups(live), (std::vector<int>{0, 4, 4}));
  RecordFile f2 = fileWith(all);
  ASSERT_FALSE(clearPostingGroups(f2, true));
  EXPECT_EQ(groups(all), (std::vector<int>{0, 0, 0}));
}

TEST(ReceivablesFiles, ADamagedLineFileIsKeptBesideTheNewOne) {
  TempFolder dir;
  dir.write("KVAR.LIN", std::string(67, 'x'));
  RecordFile lin = RecordFile::open(dir.file("KVAR.LIN"), kLineRecordLength, RecordFile::Mode::ReadWrite);
  ASSERT_FALSE(replaceDamagedLineFile(lin));
  // The caller's handle is replaced in place: it is open on a new, empty KVAR.LIN, while the 67
  // damaged bytes are kept under the .BAD name.
  EXPECT_TRUE(lin.isOpen());
  EXPECT_EQ(lin.sizeBytes(), 0u);
  EXPECT_EQ(dir.read("KVAR.LIN.BAD"), std::string(67, 'x'));
}

TEST(LayoutFiles, SettingsComeFromTheLastRecord) {
  TempFolder dir;
  // Builds a layout of two records, the first all zero bytes. The settings are put only in the
  // last one, so a reader that took them from the first would fail here.
  const auto layout = [&](const char* name, std::int16_t posY, std::int16_t posX) {
    std::vector<std::uint8_t> bytes(2 * LayoutRec::kLength);
    LayoutRec page;
    page.PosY = posY;
    page.PosX = posX;
    page.encode(Bytes(bytes).subspan(LayoutRec::kLength, LayoutRec::kLength));
    dir.write(name, bytesOf(bytes));
    return dir.file(name);
  };
  std::int16_t heading = 99;
  // Trailing blanks in the path are ignored. A page record with PosY other than 0 is plain paper:
  // the result is -1 and heading takes PosX.
  EXPECT_EQ(ReadLayoutSettings(heading, layout("PLAIN.KVI", 1, 5) + "   "), -1);
  EXPECT_EQ(heading, 5);
  heading = 99;
  // With PosY 0 the result is 0 and heading keeps the caller's 99, so the caller must set it
  // beforehand.
  EXPECT_EQ(ReadLayoutSettings(heading, layout("FORM.KVI", 0, 5)), 0);
  EXPECT_EQ(heading, 99);
  EXPECT_EQ(ReadLayoutSettings(heading, dir.file("MISSING.KVI")), -1);
  EXPECT_EQ(ReadLayoutSettings(heading, ""), -1);
  dir.write("EMPTY.KVS", "");
  EXPECT_EQ(ReadLayoutSettings(heading, dir.file("EMPTY.KVS")), -1);
  // Reading an empty layout file also deletes it; the result is the same -1 as for a missing file
  // or an empty name.
  EXPECT_FALSE(dir.exists("EMPTY.KVS"));
  EXPECT_EQ(layoutFileErrorText(false),
            "Invalid or missing invoice layout file. Select another file on the invoice configuration screen or "
            "reinstall KVAR.");
}

}  // namespace
}  // namespace brisko::receivables
