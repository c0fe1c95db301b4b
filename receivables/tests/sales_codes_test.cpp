// The sales-code table over KVAR.DES in a temporary folder.
#include "receivables/sales_codes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/receivables/period_files.h"
#include "library/customers/customer_files.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"

namespace brisko::receivables {
namespace {

using testing::TempFolder;

// Exercises the sales-code table from loading and sorted insertion to renames that reach the
// transaction and customer files. The fixture gives each test a fresh folder and an empty table,
// so load() has to come before add(). Table positions start at 1, and 0 stands for a code not
// found or a store that failed. Many checks read the files back as raw bytes, so they depend on
// the record layouts as well as on the table's behaviour.
ReceivablesDesRec code(const std::string& c, std::int64_t priceCents = 0, std::int16_t taxable = 0) {
  ReceivablesDesRec r;
  r.Code = c;
  r.Description = c + " things";
  r.DefaultPrice = Currency::fromCents(priceCents);
  r.Taxable = taxable;
  return r;
}

std::vector<std::string> codesOf(const SalesCodes& t) {
  std::vector<std::string> out;
  // The last position is count() itself, hence the inclusive bound. Stored codes are blank-padded,
  // so they are trimmed before comparison.
  for (std::int32_t p = 1; p <= t.count(); ++p) out.push_back(rtrimText(t[p].Code));
  return out;
}

std::string chargesFile(const std::vector<std::pair<std::string, std::string>>& records) {
  // The buffer gets its full size first, and each record is then encoded in place at its own
  // offset, i times the record length.
  std::string bytes(records.size() * ReceivablesInvRec::kLength, '\0');
  for (std::size_t i = 0; i < records.size(); ++i) {
    ReceivablesInvRec r;
    r.CustomerCode = records[i].first;
    r.SalesCode = records[i].second;
    r.encode(Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * ReceivablesInvRec::kLength,
                   ReceivablesInvRec::kLength));
  }
  return bytes;
}

class SalesCodesTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it, so later checks may
  // still run on an unloaded table.
  void load() { ASSERT_EQ(codes_.load(dir_.path()), SalesCodes::Load::Loaded); }
  void add(const ReceivablesDesRec& r) {
    // The record is offered one place behind the last, and the resort flag lets its code decide
    // where it ends up.
    ASSERT_NE(codes_.store(dir_.path(), codes_.count() + 1, SalesCodes::Mode::Insert, true, r), 0);
  }
  TempFolder dir_;
  SalesCodes codes_;
};

TEST_F(SalesCodesTest, ANewFolderGetsThePlaceholder) {
  load();
  const std::string des = dir_.read("KVAR.DES");
  // One record: 4 bytes of code, 32 of description, 14 of price, taxable flag and reserved space,
  // and 4 blanks.
  ASSERT_EQ(des.size(), 54u);
  EXPECT_EQ(des.substr(0, 4), "000!");
  EXPECT_EQ(des.substr(4, 32), "unidentified" + std::string(20, ' '));
  EXPECT_EQ(des.substr(36, 14), std::string(14, '\0'));  // price, taxable 0, reserved
  EXPECT_EQ(des.substr(50, 4), "    ");
  EXPECT_EQ(codes_.lookup(), "000!\xBB");
  // The one placeholder plus 50 spare places.
  EXPECT_EQ(codes_.capacity(), 51);
}

TEST_F(SalesCodesTest, CodesKeepTheirOrderWithoutRegardToCase) {
  load();
  add(code("ABD"));
  add(code("ABB"));
  add(code("abc"));
  // A plain byte comparison would put abc after ABD, since lower-case letters follow upper-case
  // ones.
  EXPECT_EQ(codesOf(codes_), (std::vector<std::string>{"000!", "ABB", "abc", "ABD"}));
  // With true the search ignores case and finds abc at position 3; with false the same text
  // matches nothing.
  EXPECT_EQ(codes_.find("ABC", true), 3);
  EXPECT_EQ(codes_.find("ABC", false), 0);
  EXPECT_EQ(salesCodeRefusal(codes_, "abb", 0), "Sales Code already exists");
  EXPECT_EQ(salesCodeRefusal(codes_, "   ", 0), "Sales Code cannot be blank");
  // The last argument is the position of the record being edited, which may match itself. Position
  // 2 below holds ABB, so there the match with abc is a real duplicate.
  EXPECT_EQ(salesCodeRefusal(codes_, "ABC", 3), std::nullopt);  // its own code in another case
  EXPECT_EQ(salesCodeRefusal(codes_, "ABC", 2), "Sales Code already exists");
  // What the file holds is the table, read back.
  SalesCodes again;
  ASSERT_EQ(again.load(dir_.path()), SalesCodes::Load::Loaded);
  EXPECT_EQ(codesOf(again), codesOf(codes_));
}

TEST_F(SalesCodesTest, OnlyZeroPriceNonTaxableCodesCanCarryTheTax) {
  load();
  add(code("TAX"));
  add(code("SVC", 2500));
  // Price 0 alone is not enough: the nonzero taxable flag keeps PRT out of the choices.
  add(code("PRT", 0, -1));
  std::vector<std::string> choices;
  for (std::int32_t p : salesTaxCodeChoices(codes_)) choices.push_back(rtrimText(codes_[p].Code));
  EXPECT_EQ(choices, (std::vector<std::string>{"000!", "TAX"}));
  // Both parts keep their padding: the code fills 4 characters, and the 10 of the description are
  // followed by 22 blanks to make 32.
  EXPECT_EQ(salesCodeItem(codes_[codes_.find("TAX", false)], " - "), "TAX  - TAX things" + std::string(22, ' '));
}

TEST_F(SalesCodesTest, AChangeWithoutResortWritesOneRecord) {
  load();
  add(code("SVC", 2500));
  // The placeholder 000! sorts first, so SVC sits at position 2.
  ReceivablesDesRec changed = codes_[2];
  changed.Description = "Service call";
  EXPECT_EQ(codes_.store(dir_.path(), 2, SalesCodes::Mode::Change, false, changed), 2);
  // Skips the 54 bytes of the first record and the 4-byte code of the second.
  EXPECT_EQ(dir_.read("KVAR.DES").substr(54 + 4, 12), "Service call");
}

TEST_F(SalesCodesTest, TheTableGrowsFiftyAtATimeUpToFiveThousand) {
  load();
  for (int i = 0; i < 50; ++i) add(code("C" + std::to_string(100 + i)));
  EXPECT_EQ(codes_.count(), 51);
  // Again 50 places beyond the count, as after loading the single placeholder.
  EXPECT_EQ(codes_.capacity(), 101);
  SalesCodes big;
  std::string bytes;
  // 4960 records and 50 spare places would make 5010, so this size makes the capacity run into its
  // limit.
  for (int i = 0; i < 4960; ++i) {
    std::string rec(54, '\0');
    ReceivablesDesRec r = code(std::to_string(1000 + i));
    r.encode(Bytes(reinterpret_cast<std::uint8_t*>(rec.data()), rec.size()));
    bytes += rec;
  }
  TempFolder many;
  many.write("KVAR.DES", bytes);
  ASSERT_EQ(big.load(many.path()), SalesCodes::Load::Loaded);
  EXPECT_EQ(big.capacity(), kMostSalesCodes);
}

TEST_F(SalesCodesTest, EarlierFilesAreTakenOver) {
  TempFolder old;
  old.write("KVARDES.DAT", dir_.read("KVAR.DES"));  // nothing there yet: an empty file
  SalesCodes fromDat;
  std::string rec(54, '\0');
  code("OLD").encode(Bytes(reinterpret_cast<std::uint8_t*>(rec.data()), rec.size()));
  old.write("KVARDES.DAT", rec);
  ASSERT_EQ(fromDat.load(old.path()), SalesCodes::Load::Loaded);
  // The placeholder is absent: it is not added when an earlier file supplies the codes.
  EXPECT_EQ(codesOf(fromDat), std::vector<std::string>{"OLD"});
  EXPECT_FALSE(old.exists("KVARDES.DAT"));

  // A rewrite cut short by an older program left the only copy as KVARDES.TMP.
  TempFolder cut;
  cut.write("KVARDES.TMP", rec);
  SalesCodes fromTmp;
  ASSERT_EQ(fromTmp.load(cut.path()), SalesCodes::Load::Loaded);
  EXPECT_EQ(codesOf(fromTmp), std::vector<std::string>{"OLD"});
  // Loading also puts the recovered records under the current name, byte for byte.
  EXPECT_EQ(cut.read("KVAR.DES"), rec);
}

TEST_F(SalesCodesTest, AFailedRewriteLeavesTheFileAsItWas) {
  load();
  add(code("SVC"));
  const std::string before = dir_.read("KVAR.DES");
  ::chmod(dir_.file("KVAR.DES").c_str(), 0444);  // read-only for everyone
  EXPECT_EQ(codes_.store(dir_.path(), 0, SalesCodes::Mode::Insert, true, code("NEW")), 0);
  EXPECT_TRUE(codes_.lastError());
  EXPECT_EQ(dir_.read("KVAR.DES"), before);
  ::chmod(dir_.file("KVAR.DES").c_str(), 0644);
}

TEST_F(SalesCodesTest, ADamagedFileIsNotRead) {
  // One byte more than a whole 54-byte record, so the length cannot be split into records.
  dir_.write("KVAR.DES", std::string(55, ' '));
  EXPECT_EQ(codes_.load(dir_.path()), SalesCodes::Load::Damaged);
  EXPECT_EQ(dir_.read("KVAR.DES").size(), 55u);
}

// A renamed code follows into every kept transaction file and the automatic bills; the
// invoice lines keep the old code.
TEST_F(SalesCodesTest, RenamingRewritesTheTransactionFilesAndAutoBills) {
  // The third record has the customer code that marks a deleted record; it is renamed like the
  // live ones.
  dir_.write("KVAR.INV", chargesFile({{"SMITH", "SVC"}, {"JONES", "PRT"}, {"zzzzzzzzzz", "SVC"}}));
  dir_.write("KVAR01.INV", chargesFile({{"SMITH", "SVC"}}));
  const std::string lines = "SVC " + std::string(62, ' ');
  dir_.write("KVAR.LIN", lines);
  // The new code comes before the old one here, whereas renameAutoBillCode takes the old one
  // first. A result that tests false means success.
  ASSERT_FALSE(renameSalesCodeInPeriods(dir_.path(), 30, "SRV", "SVC"));
  const std::string inv = dir_.read("KVAR.INV");
  EXPECT_EQ(inv.substr(14, 4), "SRV ");
  // Records are 63 bytes long with the sales code at offset 14, so the second record's code starts
  // at 77.
  EXPECT_EQ(inv.substr(63 + 14, 4), "PRT ");
  EXPECT_EQ(inv.substr(126 + 14, 4), "SRV ");
  EXPECT_EQ(dir_.read("KVAR01.INV").substr(14, 4), "SRV ");
  EXPECT_EQ(dir_.read("KVAR.LIN"), lines);

  std::string cus(CustomerRec::kFileLength * 2, '\0');
  for (int i = 0; i < 2; ++i) {
    CustomerRec c;
    c.Code = i == 0 ? "SMITH" : "JONES";
    c.AutoSalesCode1 = "SVC";
    // SMITH names the code in both bills and JONES in one, which shows that each bill is matched
    // by itself.
    c.AutoSalesCode2 = i == 0 ? "SVC" : "PRT";
    c.AutoAmount1 = c.AutoAmount2 = Currency::fromUnits(25);
    c.AutoDay1 = c.AutoDay2 = 5;
    c.encode(Bytes(reinterpret_cast<std::uint8_t*>(cus.data()) + i * CustomerRec::kFileLength, CustomerRec::kFileLength));
  }
  dir_.write("KVAR.CUS", cus);
  CustomerFiles customers;
  ASSERT_TRUE(customers.openCustomerFile(dir_.path()));
  customers.buildCustomerIndex();
  renameAutoBillCode(customers, true, "SVC", "SRV");
  customers.closeFile();
  std::string after = dir_.read("KVAR.CUS");
  EXPECT_EQ(after.substr(206, 4), "SRV ");
  EXPECT_EQ(after.substr(210, 4), "SRV ");
  EXPECT_EQ(after.substr(330 + 206, 4), "SRV ");
  EXPECT_EQ(after.substr(330 + 210, 4), "PRT ");

  // Deleting a code clears the bills that name it.
  ASSERT_TRUE(customers.openCustomerFile(dir_.path()));
  customers.buildCustomerIndex();
  // With false and an empty new code, the matching bill loses its amount and day along with its
  // code.
  renameAutoBillCode(customers, false, "PRT", "");
  customers.closeFile();
  after = dir_.read("KVAR.CUS");
  const ConstBytes b(reinterpret_cast<const std::uint8_t*>(after.data()), after.size());
  EXPECT_EQ(after.substr(330 + 210, 4), "    ");
  EXPECT_EQ(getI64(b, 330 + 198), 0);
  EXPECT_EQ(getI16(b, 330 + 216), 0);
  // Amounts are stored in ten-thousandths, so 25 units read as 250000.
  EXPECT_EQ(getI64(b, 330 + 190), 250000);  // the other bill stays
}

TEST(SalesCodeUse, OnlyLiveRecordsOfTheOpenPeriodCount) {
  std::vector<ReceivablesInvRec> live(1);
  live[0].SalesCode = "SVC ";
  // Trailing blanks in the record do not matter for the match, but case does, as the next check
  // shows.
  EXPECT_TRUE(salesCodeInUse(live, "SVC"));
  EXPECT_FALSE(salesCodeInUse(live, "svc"));
}

}  // namespace
}  // namespace brisko::receivables
