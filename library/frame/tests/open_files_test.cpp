/*
 * Tests the list of open data files that the library closes when it is unloaded. A LibraryFile
 * gets onto the list without a call here, while a plain RecordFile must be registered and
 * unregistered by hand.
 */
#include "library/frame/open_files.h"

#include <gtest/gtest.h>

#include "library/frame/library_entry.h"
#include "platform/testing/temp_folder.h"

namespace {

using brisko::RecordFile;
using brisko::testing::TempFolder;

TEST(OpenFilesTest, UnloadClosesEveryRegisteredFile) {
  TempFolder dir;
  LibraryFile vendors;
  LibraryFile customers;
  ASSERT_TRUE(vendors.open(dir.file("KVAP.VND"), 190, RecordFile::Mode::ReadWrite));
  ASSERT_TRUE(customers.open(dir.file("KVAR.CUS"), 330, RecordFile::Mode::ReadWrite));
  RecordFile memos = RecordFile::open(dir.file("KVAP.MEM"), 92, RecordFile::Mode::ReadWrite);
  registerLibraryFile(memos);

  // Closing reaches the callers' own objects, so their isOpen turns false.
  libraryDetach();
  EXPECT_FALSE(vendors.isOpen());
  EXPECT_FALSE(customers.isOpen());
  EXPECT_FALSE(memos.isOpen());
  // Closed for real: another exclusive open now succeeds.
  EXPECT_TRUE(RecordFile::open(dir.file("KVAP.VND"), 190, RecordFile::Mode::ReadWrite).isOpen());
  // memos is a local object, so it must leave the list before it is destroyed.
  unregisterLibraryFile(memos);
}

TEST(OpenFilesTest, FileOpenedAgainIsClosedAgain) {
  TempFolder dir;
  LibraryFile vendors;
  ASSERT_TRUE(vendors.open(dir.file("KVAP.VND"), 190, RecordFile::Mode::ReadWrite));
  // Closing must not make the list lose track of vendors, because the same object may be opened
  // again.
  closeAllLibraryFiles();
  ASSERT_TRUE(vendors.open(dir.file("KVAP.VND"), 190, RecordFile::Mode::ReadWrite));
  closeAllLibraryFiles();
  EXPECT_FALSE(vendors.isOpen());
}

}  // namespace
