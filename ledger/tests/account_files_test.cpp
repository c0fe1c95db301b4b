/*
 * Checks what happens to the files of a data folder when a ledger account is deleted or
 * renumbered. The fixture writes payables settings, invoices and vendors into a temporary folder,
 * and trn() adds the ledger entries and hands back the open file that the calls work on. The tests
 * then read the files back as raw bytes and compare fixed offsets, so they depend on the record
 * layouts. The account numbers are chosen so that an earlier period, the current period and the
 * vendor slots can be told apart.
 */
#include "ledger/account_files.h"

#include <gtest/gtest.h>

#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "ledger/reports/tests/report_fixture.h"
#include "platform/testing/temp_folder.h"

namespace brisko::ledger {
namespace {

using fixture::account;
using fixture::entry;

// Joins the encoded records end to end with no header, so record n starts at (n - 1) *
// Rec::kLength.
template <typename Rec>
std::string fileOf(const std::vector<Rec>& records) {
  std::string out;
  for (const Rec& r : records) {
    // A fresh zeroed buffer per record, so bytes that encode leaves alone are zero and not left
    // over from the record before.
    std::vector<std::uint8_t> bytes(Rec::kLength);
    r.encode(bytes);
    out.append(bytes.begin(), bytes.end());
  }
  return out;
}

// Invoices are written as raw records: only the account at offset 36 matters here.
std::string invoices(const std::vector<const char*>& accounts) {
  std::string out;
  for (const char* a : accounts) {
    std::string rec(PayablesInvRec::kLength, '\0');
    // fixedText pads the number to four characters ("510" becomes "510 "), so the replacement is
    // as long as what it replaces and the record keeps its length.
    rec.replace(36, 4, fixedText(a, 4));
    out += rec;
  }
  return out;
}

// The two automatic slots get different amounts and days (10.00 on day 5, 20.00 on day 15), so a
// test can see which slot was changed.
VendorRec vendor(const char* def, const char* auto1, const char* auto2) {
  VendorRec v;
  v.DefaultAccount = def;
  v.AutoAccount1 = auto1;
  v.AutoAccount2 = auto2;
  v.AutoAmount1 = Currency::fromUnits(10);
  v.AutoAmount2 = Currency::fromUnits(20);
  v.AutoDay1 = 5;
  v.AutoDay2 = 15;
  return v;
}

// Payables in period 2 of 2: invoices 1..2 are the earlier period, 3..4 the current one.
class AccountFiles : public ::testing::Test {
 protected:
  // Account 4000 is used by invoice 1 in the earlier period, by invoice 4 in the current one, and
  // by the first vendor as both default and second automatic account. Invoice 2 uses 510 and
  // invoice 3 uses 610. The tests rely on these places.
  void SetUp() override {
    PayablesCfgRec cfg = PayablesCfgRec::newFile();
    cfg.CurrentPeriod = 2;
    cfg.PeriodBreaks[1] = 2;
    cfg.PeriodBreaks[2] = 4;
    const std::vector<std::uint8_t> raw = cfg.encode();
    folder_.write("KVAP.CFG", std::string(raw.begin(), raw.end()));
    folder_.write("KVAP.INV", invoices({"4000", "510", "610", "4000"}));
    folder_.write("KVAP.VND", fileOf(std::vector<VendorRec>{vendor("4000", "510", "4000"), vendor("600", "", "")}));
  }
  // Replaces KVGL.TRN with the given entries and opens it for writing. The caller owns the
  // returned file and must keep it open for as long as the checked call uses it.
  RecordFile trn(const std::vector<LedgerTrnRec>& entries) {
    folder_.write("KVGL.TRN", fileOf(entries));
    return RecordFile::open(folder_.file("KVGL.TRN"), LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
  }
  testing::TempFolder folder_;
};

TEST_F(AccountFiles, DeletionIsRefusedWhileAnythingCurrentUsesTheAccount) {
  // Record 3 lies past the last period of the table; the check reads to the end of the file.
  RecordFile kvgl = trn({entry("110 ", 100, "", "", 5), entry("110 ", -100, "", "", 5), entry("700 ", 100, "", "", 5)});
  // This entry stands in the prior-year set, which does not count as current use: 800 is still
  // deletable below.
  folder_.write("PRKVGL.TRN", fileOf(std::vector<LedgerTrnRec>{entry("800 ", 100, "", "", 5)}));
  struct Case {
    LedgerCoaRec account;
    DeleteCheck check;
  };
  // 700 is held by record 3, 900 by a forward balance of a single cent and 610 by invoice 3. 510
  // passes although invoice 2 and the first vendor's automatic slot name it: an earlier payables
  // period and a vendor setting do not block deletion.
  const Case cases[] = {
      {account("700 ", "Past the last period", 1, 1, 0), DeleteCheck::InUse},
      {account("900 ", "Balance forward", 1, 1, 0, 1), DeleteCheck::InUse},
      {account("610 ", "Current payables period", 6, 1, 0), DeleteCheck::InUse},
      {account("510 ", "Earlier payables period", 6, 1, 0), DeleteCheck::Ok},
      {account("800 ", "Prior year only", 6, 1, 0), DeleteCheck::Ok},
  };
  for (const Case& c : cases) EXPECT_EQ(checkAccountDeletable(folder_.path(), c.account, kvgl), c.check) << c.account.Description;
  // Once NKVGL.TRN exists the answer for 510 turns from Ok to PriorYear, although nothing about
  // the account itself has changed.
  folder_.write("NKVGL.TRN", "");
  EXPECT_EQ(checkAccountDeletable(folder_.path(), account("510 ", "", 6, 1, 0), kvgl), DeleteCheck::PriorYear);
  EXPECT_EQ(deleteCheckMessage(DeleteCheck::PriorYear), "Accounts cannot be deleted while KVGL is in the prior year.");
  EXPECT_EQ(deleteCheckMessage(DeleteCheck::InUse),
            "This account has a balance or current entries in KVGL or KVAP and cannot be deleted.");
}

TEST_F(AccountFiles, DeletingAVendorsSecondAutomaticAccountEmptiesThatSlot) {
  const std::string before = folder_.read("KVAP.VND");
  // The call returns an error value that tests false on success.
  ASSERT_FALSE(clearVendorAccount(folder_.path(), "4000"));
  const std::string after = folder_.read("KVAP.VND");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(152, 4), "    ");             // default account
  EXPECT_EQ(after.substr(156, 8), before.substr(156, 8));  // the first slot keeps its amount
  // The second slot loses its amount along with its account, and its day at 182 too, while the
  // first slot keeps 10.00, 510 and day 5. A vendor record is 190 bytes long, so the next one
  // starts at 190.
  EXPECT_EQ(after.substr(164, 8), std::string(8, '\0'));
  EXPECT_EQ(after.substr(172, 4), "510 ");
  EXPECT_EQ(after.substr(176, 4), "    ");
  EXPECT_EQ(after.substr(180, 2), before.substr(180, 2));
  EXPECT_EQ(after.substr(182, 2), std::string(2, '\0'));
  EXPECT_EQ(after.substr(190), before.substr(190));  // the other vendor is untouched
}

TEST_F(AccountFiles, RenumberingReachesEveryFileAndSortsTheOtherCharts) {
  // 4000 stands in records 1 and 3, with another account between them, so the renumbering has to
  // go on past the first match.
  RecordFile kvgl = trn({entry("4000", 100, "", "", 5), entry("110 ", -100, "", "", 5), entry("4000", 5, "", "", 5)});
  for (const char* set : {"PRKVGL", "NKVGL"}) {
    folder_.write(std::string(set) + ".TRN", fileOf(std::vector<LedgerTrnRec>{entry("4000", 1, "", "", 5)}));
    // 4010 belongs between 4005 and 4020, so changing the number in place is not enough: the
    // record also has to move down past 4005.
    folder_.write(std::string(set) + ".COA",
                  fileOf(std::vector<LedgerCoaRec>{account("110 ", "", 1, 1, 0), account("4000", "", 3, 1, 0),
                                                   account("4005", "", 3, 1, 0), account("4020", "", 3, 1, 0)}));
  }
  std::vector<std::int32_t> counts;
  const RenumberResult r =
      renumberAccount(folder_.path(), kvgl, "4000", "4010", [&](std::int32_t n) { counts.push_back(n); });
  ASSERT_TRUE(r.changed) << r.error.text;
  // The changed chart records are not part of the count, nor is invoice 1, which keeps its old
  // number.
  EXPECT_EQ(r.records, 6);  // 2 entries, 1 invoice, 1 vendor, 1 entry in each other set
  kvgl.close();
  const std::string trnAfter = folder_.read("KVGL.TRN");
  // An entry is 52 bytes with its account at 34, so record 3 has it at 2 * 52 + 34 = 138. Invoices
  // are 65 bytes long and the fourth starts at 195.
  EXPECT_EQ(trnAfter.substr(34, 4), "4010");
  EXPECT_EQ(trnAfter.substr(2 * 52 + 34, 4), "4010");
  const std::string inv = folder_.read("KVAP.INV");
  EXPECT_EQ(inv.substr(36, 4), "4000");            // an earlier payables period keeps it
  EXPECT_EQ(inv.substr(3 * 65 + 36, 4), "4010");   // the current one changes
  const std::string vnd = folder_.read("KVAP.VND");
  EXPECT_EQ(vnd.substr(152, 4), "4010");
  EXPECT_EQ(vnd.substr(176, 4), "4010");
  // Currency is stored as a little-endian count of ten-thousandths: 20.00 is 200000, or hex
  // 030D40. The explicit length is needed because the text contains zero bytes.
  EXPECT_EQ(vnd.substr(164, 8), std::string("\x40\x0d\x03\0\0\0\0\0", 8));  // 20.00 kept
  for (const char* set : {"PRKVGL", "NKVGL"}) {
    EXPECT_EQ(folder_.read(std::string(set) + ".TRN").substr(34, 4), "4010") << set;
    const std::string coa = folder_.read(std::string(set) + ".COA");
    std::string order;
    // Collects the first four characters of each record, which shows the order and also that no
    // record was lost or doubled.
    for (std::size_t off = 0; off < coa.size(); off += LedgerCoaRec::kLength) order += coa.substr(off, 4) + ",";
    EXPECT_EQ(order, "110 ,4005,4010,4020,") << set;
  }
  EXPECT_FALSE(counts.empty());
}

TEST_F(AccountFiles, AHeldFileStopsTheRenumberingBeforeAnythingChanges) {
  RecordFile kvgl = trn({entry("4000", 100, "", "", 5)});
  folder_.write("PRKVGL.TRN", fileOf(std::vector<LedgerTrnRec>{entry("4000", 1, "", "", 5)}));
  folder_.write("PRKVGL.COA", fileOf(std::vector<LedgerCoaRec>{account("4000", "", 3, 1, 0)}));
  const char* const names[] = {"KVGL.TRN", "KVAP.INV", "KVAP.VND", "PRKVGL.TRN", "PRKVGL.COA"};
  std::vector<std::string> before;
  for (const char* n : names) before.push_back(folder_.read(n));
  // A second open handle keeps KVAP.VND held, so it must stay open across the call below.
  RecordFile held = RecordFile::open(folder_.file("KVAP.VND"), VendorRec::kLength, RecordFile::Mode::ReadWrite);
  ASSERT_TRUE(held.isOpen());
  const RenumberResult r = renumberAccount(folder_.path(), kvgl, "4000", "4010");
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.heldFile, "KVAP.VND");
  // All five files are compared, not just the held one: a renumbering that stopped halfway would
  // leave the old number in some files and the new one in others.
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(folder_.read(names[i]), before[i]) << names[i];
  // The same number again changes nothing and is no failure.
  held.close();
  // Runs after the held file is released, so the unchanged result comes from the equal numbers and
  // not from a lock. A caller has to look at error to tell this case from a failure, since changed
  // is false in both.
  const RenumberResult same = renumberAccount(folder_.path(), kvgl, "4000", "4000");
  EXPECT_FALSE(same.changed);
  EXPECT_FALSE(same.error);
}

}  // namespace
}  // namespace brisko::ledger
