/*
 * Takes three vendors through adding, renaming, deleting and reopening, then checks the filled
 * list widgets and the bytes of both files. Closing and opening again in the middle means the
 * lists are filled from what was written to disk.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include "library/vendors/tests/temp_data_folder.h"
#include "library/vendors/vendor_routines.h"
#include "platform/forms/list_access.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

// Reads list boxes and combo boxes alike through the forms helpers.
std::vector<std::string> items(const QWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < forms::listCount(list); ++i) out.push_back(forms::listItem(list, i));
  return out;
}

TEST(VendorLists, ThreeAddedSecondDeletedAndReopened) {
  test_support::TempDataFolder folder;
  ASSERT_EQ(APOPENVNDFILE(folder.path()), -1);
  APOPENMEMOFILE(folder.path());
  // The lower-case code must sort between ACME and MIKE, although in plain byte order it would
  // come last.
  for (const char* code : {"MIKE", "ACME", "bolt"}) {
    VendorRec v;
    v.Code = code;
    v.NameLine1 = std::string(code) + " Inc.";
    APPUTNEWVND(v);
  }
  VendorRec bolt;
  APGETVND(APVNDARRAYPOS("BOLT"), bolt);
  bolt.NameLine1 = "";
  bolt.NameLine2 = "Bolt Partners";  // listed by its second name line
  // The code is unchanged, so n = 0 is enough: the index needs no new sort.
  APPUTOLDVND(APVNDARRAYPOS("BOLT"), bolt, 0, -1);
  APDELETEVENDOR(APVNDARRAYPOS("ACME"));  // the second vendor added
  APCLOSEFILES();

  ASSERT_EQ(APOPENVNDFILE(folder.path()), -1);
  APOPENMEMOFILE(folder.path());
  QListWidget list1, list2;
  QComboBox list3;
  // Must have disappeared once the list is filled.
  forms::addListItem(&list2, "stale item");
  std::int32_t count = APFILLVNDARRAY(&list1, &list2, &list3);
  APFILLMEMOARRAY(count);
  VendorMemoRec memo;
  APGETMEMO("BOLT", memo);
  // The memo was made from the vendor's own code, so it has that spelling and not the one looked
  // up.
  EXPECT_EQ(memo.Code, "bolt      ");
  EXPECT_EQ(memo.AutoDesc1, "Monthly 1     ");
  EXPECT_EQ(memo.AutoDesc2, "Monthly 2     ");
  APCLOSEFILES();
  for (const char* name : {"KVAP.VND", "KVAP.MEM"}) {
    // A file still held by the routines would refuse this second open; record length 1 fits any
    // file size.
    EXPECT_TRUE(RecordFile::open(folder.file(name), 1, RecordFile::Mode::ReadWrite).isOpen())
        << name << " is closed";
  }

  std::vector<std::uint8_t> vnd = folder.read("KVAP.VND");
  ASSERT_EQ(vnd.size(), 570u);
  // ACME is record 2 and the code sits at byte 128 of a record: 190 + 128 = 318.
  EXPECT_EQ(std::string(vnd.begin() + 318, vnd.begin() + 328), "zzzzzzzzzz");
  ASSERT_EQ(count, 2);
  EXPECT_EQ(items(&list1),
            (std::vector<std::string>{"bolt      \t" + fixedText("Bolt Partners", 32),
                                      "MIKE      \t" + fixedText("MIKE Inc.", 32)}));
  EXPECT_EQ(items(&list2), (std::vector<std::string>{"bolt      ", "MIKE      "}));
  EXPECT_EQ(items(&list3), items(&list2));
  // The deleted vendor gets no memo.
  EXPECT_EQ(folder.read("KVAP.MEM").size(), 2 * VendorMemoRec::kLength) << "one memo a vendor";
}

}  // namespace
}  // namespace brisko
