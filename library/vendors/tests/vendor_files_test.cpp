/*
 * Checks the vendor and memo files through the AP routines and through VendorFiles itself, with
 * each test working in its own temporary folder. The fixture tests open both files, add vendors,
 * then load the vendor index and after it the memo index, which takes its codes from the first.
 * Results are checked both by looking codes up and by reading the raw bytes of KVAP.MEM. The last
 * test uses separate VendorFiles objects to see when an open is refused.
 */
#include "library/vendors/vendor_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/payables/deleted_code.h"
#include "library/vendors/tests/temp_data_folder.h"
#include "library/vendors/vendor_routines.h"

namespace brisko {
namespace {

VendorRec vendor(std::string code, std::string name1, std::string name2 = "") {
  VendorRec v;
  v.Code = std::move(code);
  v.NameLine1 = std::move(name1);
  v.NameLine2 = std::move(name2);
  return v;
}

// The first 10 bytes of each memo record, in file order. Deleted records are listed as well, under
// the deleted code, so an element's place plus 1 is its record number.
std::vector<std::string> memoCodes(const test_support::TempDataFolder& folder) {
  std::vector<std::uint8_t> bytes = folder.read("KVAP.MEM");
  std::vector<std::string> out;
  for (std::size_t off = 0; off + VendorMemoRec::kLength <= bytes.size();
       off += VendorMemoRec::kLength) {
    out.push_back(rtrimText(std::string(bytes.begin() + off, bytes.begin() + off + 10)));
  }
  return out;
}

// Drives the library's routines through the process's one VendorFiles, as payables does.
class VendorRoutines : public ::testing::Test {
 protected:
  void open() {
    // The routine answers -1 for success.
    ASSERT_EQ(APOPENVNDFILE(folder_.path()), -1);
    APOPENMEMOFILE(folder_.path());
  }
  std::vector<VendorListing> load() {
    auto listings = vendorFiles().buildVendorIndex();
    // The memo index copies its codes from the vendor index, so that one must be built first.
    APFILLMEMOARRAY(static_cast<std::int32_t>(listings.size()));
    return listings;
  }
  // Closes the files before folder_ is destroyed and its folder removed, and leaves them closed
  // for the next test.
  void TearDown() override { APCLOSEFILES(); }

  test_support::TempDataFolder folder_;
};

TEST_F(VendorRoutines, Lookups) {
  open();
  load();
  VendorRec abc = vendor("ABC", "Abc Ltd");
  APPUTNEWVND(abc);
  struct Case {
    std::string code;
    // Trailing blanks and letter case make no difference; an empty or blank code gives -1 just as
    // an absent one does.
    std::int32_t position;
  } cases[] = {{"ABC", 0}, {"abc", 0},         {"ABC       ", 0},
               {"", -1},   {"          ", -1}, {"ABD", -1}};
  for (const auto& c : cases) EXPECT_EQ(APVNDARRAYPOS(c.code), c.position) << '"' << c.code << '"';
}

TEST_F(VendorRoutines, RewriteWithAndWithoutResort) {
  open();
  load();
  for (const char* code : {"BRAVO", "DELTA", "FOXTROT"}) {
    VendorRec v = vendor(code, code);
    APPUTNEWVND(v);
  }
  VendorRec v;
  APGETVND(0, v);
  v.Code = "ZULU";
  // With n = 0 the record in the file already says ZULU while the index entry still says BRAVO.
  APPUTOLDVND(0, v, 0, -1);
  EXPECT_EQ(APVNDARRAYPOS("BRAVO"), 0) << "n = 0 keeps the old code in the index";
  EXPECT_EQ(APVNDARRAYPOS("ZULU"), -1);

  // Now entry 0 takes the new code and all three entries are sorted: ZULU, DELTA, FOXTROT becomes
  // DELTA, FOXTROT, ZULU.
  APPUTOLDVND(0, v, vendorFiles().vendorCount(), -1);
  EXPECT_EQ(APVNDARRAYPOS("ZULU"), 2);
  EXPECT_EQ(APVNDARRAYPOS("DELTA"), 0);
  VendorRec back;
  APGETVND(2, back);
  // Only the code was changed, so the old name shows that position 2 still leads to the first
  // record.
  EXPECT_EQ(rtrimText(back.NameLine1), "BRAVO");
}

TEST_F(VendorRoutines, MemoIndexKeepsExistingMemosAndAddsMissingOnes) {
  // KVAP.MEM already holds a memo of DELTA and one of a vendor that no longer exists
  VendorMemoRec delta = VendorMemoRec::defaults("DELTA");
  delta.Phone = "555-0100";
  VendorMemoRec stray = VendorMemoRec::defaults("GONE");
  std::vector<std::uint8_t> mem(2 * VendorMemoRec::kLength);
  delta.encode(Bytes(mem).first(VendorMemoRec::kLength));
  stray.encode(Bytes(mem).subspan(VendorMemoRec::kLength));
  folder_.write("KVAP.MEM", mem);

  open();
  for (const char* code : {"BRAVO", "DELTA"}) {
    VendorRec v = vendor(code, code);
    vendorFiles().putNewVendor(v);
  }
  load();
  // DELTA keeps record 1 and GONE stays untouched in record 2, so the memo made for BRAVO is
  // appended as record 3.
  EXPECT_EQ(memoCodes(folder_), (std::vector<std::string>{"DELTA", "GONE", "BRAVO"}));
  EXPECT_EQ(APMEMOFILEPOS("BRAVO"), 3);
  EXPECT_EQ(APMEMOFILEPOS("delta"), 1);
  // 0 means no record, since record numbers start at 1.
  EXPECT_EQ(APMEMOFILEPOS(""), 0);
  VendorMemoRec got;
  APGETMEMO("DELTA", got);
  EXPECT_EQ(rtrimText(got.Phone), "555-0100");

  // memo edits through positions
  got.AcctMemo = "acct 77";
  // Position 1 is DELTA, after BRAVO in code order; 2 is the number of entries to sort again.
  APPUTOLDMEMO(1, 2, got);
  APGETMEMO("DELTA", got);
  EXPECT_EQ(rtrimText(got.AcctMemo), "acct 77");
  APDELETEMEMO(1);
  EXPECT_EQ(APMEMOFILEPOS("DELTA"), 0);
  // Deleting overwrites the code in record 1 and leaves the record in its place.
  EXPECT_EQ(memoCodes(folder_)[0], kDeletedCode);
}

TEST_F(VendorRoutines, MemoBeyondTheFileGivesDefaults) {
  open();
  VendorRec v = vendor("BRAVO", "Bravo");
  APPUTNEWVND(v);
  load();
  ASSERT_EQ(APMEMOFILEPOS("BRAVO"), 1);
  APCLOSEFILES();
  folder_.write("KVAP.MEM", {});  // another program emptied the file behind the index
  open();
  // The index still holds record 1 for BRAVO, but the file now has no records, so the number is
  // turned down.
  EXPECT_EQ(APMEMOFILEPOS("BRAVO"), 0);
  VendorMemoRec memo;
  // Must be gone after the lookup, which replaces the whole memo with defaults.
  memo.Phone = "left over";
  APGETMEMO("BRAVO", memo);
  EXPECT_EQ(rtrimText(memo.Phone), "");
  EXPECT_EQ(rtrimText(memo.AutoDesc1), "Monthly 1");
}

TEST_F(VendorRoutines, OldMemoConversion) {
  // older data: the memo file held other records, the vendors pointed into it
  VendorMemoRec old1 = VendorMemoRec::defaults("xxxxxxxxxx");
  old1.AcctMemo = "old memo of bravo";
  old1.Phone = "junk";
  std::vector<std::uint8_t> mem(3 * VendorMemoRec::kLength, 'x');
  old1.encode(Bytes(mem).subspan(2 * VendorMemoRec::kLength, VendorMemoRec::kLength));
  folder_.write("KVAP.MEM", mem);

  open();
  VendorRec bravo = vendor("BRAVO", "Bravo");
  // Record 3 is the old memo encoded above; the other two records are filler.
  bravo.MemoRecord = 3;
  VendorRec alpha = vendor("ALPHA", "Alpha");
  APPUTNEWVND(bravo);
  APPUTNEWVND(alpha);
  auto listings = vendorFiles().buildVendorIndex();
  // Conversion has to come before the fill: no memo carries the code ALPHA or BRAVO yet, so the
  // fill would append new ones as records 4 and 5.
  APMEMOCONV(static_cast<std::int32_t>(listings.size()));
  APFILLMEMOARRAY(static_cast<std::int32_t>(listings.size()));

  EXPECT_EQ(memoCodes(folder_), (std::vector<std::string>{"ALPHA", "BRAVO", "xxxxxxxxxx"}))
      << "memos in index order; records beyond the vendors stay as they were";
  VendorMemoRec memo;
  APGETMEMO("BRAVO", memo);
  EXPECT_EQ(rtrimText(memo.AcctMemo), "old memo of bravo");
  // Conversion carries over AcctMemo alone, so the old phone text is dropped.
  EXPECT_EQ(rtrimText(memo.Phone), "");
  VendorRec back;
  APGETVND(1, back);
  // BRAVO is at index position 1, so its memo moved from record 3 to record 2.
  EXPECT_EQ(back.MemoRecord, 2);
}

TEST_F(VendorRoutines, SwapTwiceKeepsOnlyEighteenCharactersOfTheMemo) {
  open();
  VendorRec v = vendor("BRAVO", "Bravo");
  APPUTNEWVND(v);
  load();
  VendorMemoRec memo;
  APGETMEMO("BRAVO", memo);
  memo.AcctMemo = "account 12345-67890-ABCDEF";
  memo.Phone = "(555) 010-0199";
  APPUTOLDMEMO(0, 1, memo);

  APSWAPMEMO();
  APGETMEMO("BRAVO", memo);
  EXPECT_EQ(rtrimText(memo.AcctMemo), "(555) 010-0199");
  // The phone field holds 18 characters, so the 26-character memo is cut after "6789"; the second
  // swap cannot bring the rest back.
  EXPECT_EQ(memo.Phone, "account 12345-6789");

  APSWAPMEMO();
  APGETMEMO("BRAVO", memo);
  EXPECT_EQ(rtrimText(memo.Phone), "(555) 010-0199");
  EXPECT_EQ(rtrimText(memo.AcctMemo), "account 12345-6789");
}

TEST(VendorFiles, DamagedOrHeldFileIsRefused) {
  test_support::TempDataFolder folder;
  // Vendor records are 190 bytes long, so 191 leaves one byte over.
  folder.write("KVAP.VND", std::vector<std::uint8_t>(191, ' '));
  VendorFiles files;
  EXPECT_FALSE(files.openVendorFile(folder.path())) << "length not a whole number of records";
  EXPECT_EQ(folder.read("KVAP.VND").size(), 191u) << "a damaged file is left as it is";

  // An empty file is a whole number of records, namely none, and is accepted.
  folder.write("KVAP.VND", {});
  ASSERT_TRUE(files.openVendorFile(folder.path()));
  VendorFiles other;
  EXPECT_FALSE(other.openVendorFile(folder.path())) << "held exclusively by the first open";
  files.closeFiles();
  EXPECT_TRUE(other.openVendorFile(folder.path()));
}

}  // namespace
}  // namespace brisko
