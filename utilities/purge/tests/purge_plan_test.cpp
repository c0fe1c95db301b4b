/*
 * Calls the purge functions directly on real files in temporary folders, with no boxes involved.
 * PurgeTest lays out a data folder afresh for each of its tests, which then plan, delete and
 * compare what is left, so one test's deletions can't affect another. The texts are checked partly
 * beside the deletions they describe and partly on made-up names.
 */
#include "utilities/purge/purge_plan.h"

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace brisko::purge {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// What is left in a folder, subfolders with their files, in name order.
std::vector<std::string> leftIn(const std::string& folder) {
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    // A folder ends in a slash and a link to one doesn't, so the two can be told apart in the
    // result.
    left.push_back(fs::relative(e.path(), folder).string() + (e.is_directory() && !e.is_symlink() ? "/" : ""));
  }
  std::sort(left.begin(), left.end());
  return left;
}

// Of the twelve files made here, ten are to go. README.TXT matches no pattern, and
// Letters/KVGL.CFG lies in a folder the plan doesn't enter.
class PurgeTest : public ::testing::Test {
 protected:
  PurgeTest() {
    fs::create_directories(data_.file("data/Brisko_Auto_Backup"));
    fs::create_directories(data_.file("data/Letters"));
    for (const char* f : {"KVGL.CFG", "kvgl.trn", "PRKVGL.COA", "NKVPR.EMP", "PKVAP.VND", "KVMICR.DAT", "1030.REC",
                          "TEMP.TXT", "sent.txt", "README.TXT", "Letters/KVGL.CFG", "Brisko_Auto_Backup/KVGL00.sav"}) {
      data_.write(std::string("data/") + f, "x");
    }
  }
  // Ends in a slash, so tests can append a file name directly.
  std::string folder() const { return data_.file("data/"); }

  TempFolder data_;
};

TEST_F(PurgeTest, TheSuitesFilesGoInThePatternsOrderLeavingOthers) {
  const std::vector<PurgeStep> plan = planPurge(folder());
  std::vector<std::string> names;
  for (const PurgeStep& s : plan) names.push_back(s.name);
  // NKVPR.EMP comes before KVGL.CFG because the KVPR stem is tried first, with all its prefixes.
  // The lower-case names show that letter case doesn't matter.
  EXPECT_EQ(names, (std::vector<std::string>{"KVMICR.DAT", "Brisko_Auto_Backup/KVGL00.sav", "Brisko_Auto_Backup/",
                                             "TEMP.TXT", "sent.txt", "NKVPR.EMP", "KVGL.CFG", "kvgl.trn",
                                             "PRKVGL.COA", "PKVAP.VND", "1030.REC"}));
  // The plan has eleven steps; the backup folder is the one that isn't a file.
  EXPECT_EQ(filesOf(plan).size(), 10u);

  const PurgeResult result = runPurge(folder(), plan);
  EXPECT_EQ(result.deleted, 10);
  EXPECT_TRUE(result.notDeleted.empty());
  EXPECT_EQ(leftIn(folder()), (std::vector<std::string>{"Letters/", "Letters/KVGL.CFG", "README.TXT"}));
  EXPECT_EQ(closingText(result), "10 files deleted.");
}

TEST_F(PurgeTest, LinksAreDeletedAsLinksAndABackupFolderLinkIsNotEntered) {
  TempFolder elsewhere;
  elsewhere.write("KVGL.TRN", "books");
  elsewhere.write("KVGL00.sav", "set");
  // The fixture's real folder has to make way before a link can take its name.
  fs::remove_all(folder() + "Brisko_Auto_Backup");
  fs::create_directory_symlink(elsewhere.path(), folder() + "Brisko_Auto_Backup");
  fs::create_symlink(elsewhere.file("KVGL.TRN"), folder() + "KVGL.TRN");

  const PurgeResult result = runPurge(folder(), planPurge(folder()));
  // symlink_status looks at the link itself; a plain exists would follow it to the target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder() + "KVGL.TRN")));
  EXPECT_EQ(elsewhere.read("KVGL.TRN"), "books");
  EXPECT_EQ(elsewhere.read("KVGL00.sav"), "set");
  EXPECT_TRUE(fs::is_symlink(folder() + "Brisko_Auto_Backup"));
  // The link that stays isn't reported, because it never entered the plan.
  EXPECT_TRUE(result.notDeleted.empty());
}

TEST_F(PurgeTest, AFileThatCannotGoIsReportedAndTheRestStillGo) {
  // Marked read-only, and held by a program that has it open: both stay, the files after them go.
  data_.write("data/KVGL.COA", "x");
  // No write bit is left for anyone, which is what marks a file as read-only here.
  fs::permissions(folder() + "KVGL.CFG", fs::perms::owner_read | fs::perms::group_read);
  const int held = ::open((folder() + "kvgl.trn").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the opened file, not the process, so runPurge's own open of the same
  // file meets it as another program's would.
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const PurgeResult result = runPurge(folder(), planPurge(folder()));
  ::close(held);

  EXPECT_EQ(result.notDeleted, (std::vector<std::string>{"KVGL.CFG", "kvgl.trn"}));
  // The fixture's ten and KVGL.COA make eleven; two stay.
  EXPECT_EQ(result.deleted, 9);
  // KVGL.COA falls between the two kept files in the plan and PRKVGL.COA after both, so neither
  // failure stopped the run.
  EXPECT_FALSE(fs::exists(folder() + "KVGL.COA"));
  EXPECT_FALSE(fs::exists(folder() + "PRKVGL.COA"));
  EXPECT_EQ(closingText(result), "9 files deleted.\n\nThese could not be deleted:\nKVGL.CFG\nkvgl.trn");
}

TEST_F(PurgeTest, OnlyADataFolderOfTheSuiteMayBeEmptied) {
  TempFolder other;
  for (const char* d : {"home", "programs", "plain"}) fs::create_directories(other.file(d));
  // Each would otherwise pass: it holds a configuration file.
  for (const char* f : {"home/KVGL.CFG", "programs/KVGL.CFG"}) other.write(f, "x");
  fs::create_directory_symlink(other.file("home"), other.file("home-link"));
  struct Case {
    std::string folder;
    FolderCheck expected;
  };
  // Several spellings lead to one folder: /tmp/.. resolves to the root, home-link to home, and
  // programs/../programs to programs. Comparing the texts as given would miss all three.
  const Case cases[] = {
      {folder(), FolderCheck::Ready},
      {other.file("plain/"), FolderCheck::NoConfiguration},
      {other.file("missing/"), FolderCheck::NotAFolder},
      {"/", FolderCheck::RootFolder},
      {"/tmp/..", FolderCheck::RootFolder},
      {other.file("home/"), FolderCheck::HomeFolder},
      {other.file("home-link/"), FolderCheck::HomeFolder},
      {other.file("programs/../programs"), FolderCheck::ProgramFolder},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkPurgeFolder(c.folder, other.file("programs"), other.file("home")), c.expected) << c.folder;
  }
  EXPECT_EQ(refusalText(FolderCheck::HomeFolder, "/home/ann/"), "/home/ann/\nis your home folder.\n\nNothing was deleted.");
}

TEST(PurgeTextTest, TheQuestionsNameTheFolderAndTheFirstTwentyFiles) {
  EXPECT_EQ(firstQuestion("/books/acme/"), "Delete ALL Brisko data files?\n\n/books/acme/");
  std::vector<std::string> files;
  // Two names more than the list shows, so F21 and F22 are only counted, in the line "... and 2
  // more".
  for (int i = 1; i <= 22; ++i) files.push_back("F" + std::to_string(i));
  std::string expected = "THIS CANNOT BE UNDONE!\n\n22 files will be deleted:\n";
  for (int i = 1; i <= 20; ++i) expected += "F" + std::to_string(i) + "\n";
  expected += "... and 2 more\n\nREALLY delete ALL Brisko data files?";
  EXPECT_EQ(secondQuestion(files), expected);
  // One file takes the singular and a list without the closing count.
  EXPECT_EQ(secondQuestion({"KVGL.CFG"}),
            "THIS CANNOT BE UNDONE!\n\n1 file will be deleted:\nKVGL.CFG\n\nREALLY delete ALL Brisko data files?");
}

}  // namespace
}  // namespace brisko::purge
