/*
 * Drives the folder history through its public functions in a fresh temporary folder for each
 * test, then checks the result through GETDPATH and, where the stored form matters, through file
 * sizes and raw bytes. UPDATEDPATH puts its folder in front, so a list is built by adding the
 * folder wanted first last. The expected sizes follow from entries of 260 bytes: 26 make 6760 and
 * eleven make 2860.
 */
#include "library/paths/data_path_history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataPathHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test programs running side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("hist-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    folder_ = dir_.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::uintmax_t size(const char* name) { return fs::file_size(dir_ / name); }
  std::string rawEntry(const char* name, int i) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // substr throws when the file ends before entry i, so a list that is too short fails the test.
    return all.substr(260 * i, 260);
  }

  fs::path dir_;
  std::string folder_;
};

TEST_F(DataPathHistoryTest, FoundFolderMovesToTheFrontAndTheRestKeepsItsOrder) {
  // Counting down leaves client0 in front, so entry i holds client i.
  for (int i = 9; i >= 0; --i) UPDATEDPATH(folder_, "/data/client" + std::to_string(i) + "/");
  ASSERT_EQ(GETDPATH(folder_, 0), "/data/client0/");
  ASSERT_EQ(GETDPATH(folder_, 3), "/data/client3/");

  // Entries 0 to 2 move down to 1 to 3 and fill the place client3 left; client4 and later stay
  // where they were.
  UPDATEDPATH(folder_, "/data/client3/");
  const char* expected[] = {"/data/client3/", "/data/client0/", "/data/client1/", "/data/client2/",
                            "/data/client4/", "/data/client5/"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GETDPATH(folder_, i), expected[i]) << i;
  EXPECT_EQ(size("KVHIST2.DAT"), 6760u);
  EXPECT_EQ(size("KVHIST.DAT"), 2860u);
  // The path is 14 characters long; the rest of the entry is left out of the comparison.
  EXPECT_EQ(rawEntry("KVHIST.DAT", 1).substr(0, 14), "/data/client0/");
}

TEST_F(DataPathHistoryTest, NewFolderDropsTheOldestOfTwentySix) {
  for (int i = 0; i < 26; ++i) UPDATEDPATH(folder_, "/d" + std::to_string(i) + "/");
  EXPECT_EQ(GETDPATH(folder_, 25), "/d0/");
  UPDATEDPATH(folder_, "/new/");
  EXPECT_EQ(GETDPATH(folder_, 0), "/new/");
  // /d1/ stood at 24 and moves into the last place, which pushes /d0/ out.
  EXPECT_EQ(GETDPATH(folder_, 25), "/d1/");
}

TEST_F(DataPathHistoryTest, RemoveMovesLaterEntriesUpAndBlanksTheLast) {
  for (int i = 2; i >= 0; --i) UPDATEDPATH(folder_, "/d" + std::to_string(i) + "/");
  REMOVEDPATH(folder_, 1);
  EXPECT_EQ(GETDPATH(folder_, 0), "/d0/");
  EXPECT_EQ(GETDPATH(folder_, 1), "/d2/");
  EXPECT_EQ(GETDPATH(folder_, 2), "");
  // The last entry has no later one to move up; it must still end as 260 blanks, not zero bytes.
  REMOVEDPATH(folder_, 25);
  EXPECT_EQ(GETDPATH(folder_, 1), "/d2/");
  EXPECT_EQ(rawEntry("KVHIST2.DAT", 25), std::string(260, ' '));
}

TEST_F(DataPathHistoryTest, DamagedListIsRewrittenWithBlankEntries) {
  { std::ofstream(dir_ / "KVHIST2.DAT", std::ios::binary) << "/only/part/of/a/list/"; }
  // Reading alone repairs the list, so the size is checked after this call. The 21 bytes present
  // fit in entry 0 and survive there.
  EXPECT_EQ(GETDPATH(folder_, 1), "");
  EXPECT_EQ(size("KVHIST2.DAT"), 6760u);
  EXPECT_EQ(GETDPATH(folder_, 0), "/only/part/of/a/list/");
}

TEST_F(DataPathHistoryTest, OlderListIsMergedInFront) {
  UPDATEDPATH(folder_, "/b/");
  UPDATEDPATH(folder_, "/a/");
  // An older program wrote its own short list.
  std::string shortList(2860, ' ');
  // Three characters replace three blanks, which keeps the length at exactly eleven entries.
  shortList.replace(0, 3, "/c/");
  { std::ofstream(dir_ / "KVHIST.DAT", std::ios::binary) << shortList; }
  UPDATEPATHS(folder_);
  EXPECT_EQ(GETDPATH(folder_, 0), "/c/");
  EXPECT_EQ(GETDPATH(folder_, 1), "/a/");
  EXPECT_EQ(GETDPATH(folder_, 2), "/b/");
}

TEST_F(DataPathHistoryTest, IndexOutOfRangeTouchesNothing) {
  EXPECT_EQ(GETDPATH(folder_, 26), "");
  REMOVEDPATH(folder_, -1);
  // Neither refused call may even create the list.
  EXPECT_FALSE(fs::exists(dir_ / "KVHIST2.DAT"));
}

}  // namespace
