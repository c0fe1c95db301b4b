// A product's files put in place together or not at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "convert/staged_files.h"
#include "convert/tests/conversion_fixture.h"
#include "platform/testing/temp_folder.h"

namespace brisko::convert {
namespace {

using brisko::testing::TempFolder;

// The result only borrows the string's bytes. A literal passed here becomes a temporary that dies
// at the end of the calling statement, so a later commit finds the right content only if stage has
// already consumed the bytes.
ConstBytes bytesOf(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

TEST(StagedFiles, NothingChangesUntilCommitAndUncommittedFilesGo) {
  TempFolder f;
  f.write("KVGL.COA", "old chart");
  const auto before = testing::folderContents(f.path());
  {
    StagedFiles files(f.path());
    ASSERT_FALSE(files.stage("KVGL.COA", bytesOf("new chart")));
    ASSERT_FALSE(files.stage("KVGL.TRN", bytesOf("new entries")));
    EXPECT_EQ(f.read("KVGL.COA"), "old chart");
  }
  // The inner scope has destroyed files without a commit. Comparing the whole folder also catches
  // a leftover staging file or a new KVGL.TRN.
  EXPECT_EQ(testing::folderContents(f.path()), before);
}

TEST(StagedFiles, CommitReplacesTargetsOfAnyLetterCaseKeepingTheirPermissions) {
  TempFolder f;
  f.write("kvgl.coa", "old chart");
  f.write("kvar03.inv", "an earlier period the new files leave no place for");
  ::chmod(f.file("kvgl.coa").c_str(), 0640);
  StagedFiles files(f.path());
  ASSERT_FALSE(files.stage("KVGL.COA", bytesOf("new chart")));
  ASSERT_FALSE(files.stage("KVGL.TRN", bytesOf("")));
  files.withdraw("KVAR03.INV");
  // No file of this name exists, and the commit below must still succeed.
  files.withdraw("KVAR04.INV");
  EXPECT_EQ(f.read("kvar03.inv"), "an earlier period the new files leave no place for");  // until the commit
  ASSERT_FALSE(files.commit());
  // The upper-case key shows that the staged spelling replaces kvgl.coa, and the empty KVGL.TRN
  // that zero bytes still make a file.
  const std::map<std::string, std::string> expected = {{"KVGL.COA", "new chart"}, {"KVGL.TRN", ""}};
  EXPECT_EQ(testing::folderContents(f.path()), expected);
  struct stat st {};
  ::stat(f.file("KVGL.COA").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(StagedFiles, AFileInUseOrMarkedReadOnlyRefusesTheWholeCommit) {
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "in use" : "read-only");
    TempFolder f;
    f.write("KVPR.EMP", "old employees");
    f.write("KVPR.CFG", "old settings");
    f.write("KVAR01.INV", "an earlier period");
    const int held = ::open(f.file("KVPR.CFG").c_str(), O_RDONLY);
    if (locked) {
      // A flock lock belongs to the open file description, so it conflicts with a separate open of
      // the same file even inside this process.
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    } else {
      ::chmod(f.file("KVPR.CFG").c_str(), 0444);
    }
    const auto before = testing::folderContents(f.path());
    {
      StagedFiles files(f.path());
      ASSERT_FALSE(files.stage("KVPR.EMP", bytesOf("new employees")));
      ASSERT_FALSE(files.stage("KVPR.CFG", bytesOf("new settings")));
      files.withdraw("KVAR01.INV");
      const TargetWriteError error = files.commit();
      // KVPR.EMP is staged first and could be replaced, so the unchanged folder below shows that
      // the commit did not stop halfway.
      EXPECT_EQ(error.file, "KVPR.CFG");
      EXPECT_EQ(error.error.code, FileErrc::InUse);
    }
    ::close(held);
    EXPECT_EQ(testing::folderContents(f.path()), before);
  }
}

TEST(StagedFiles, AMissingFolderFailsTheStage) {
  TempFolder f;
  // The folder is never created; construction goes through and the error comes from stage.
  StagedFiles files(f.file("gone/"));
  const TargetWriteError error = files.stage("KVPR.EMP", bytesOf("x"));
  EXPECT_EQ(error.file, "KVPR.EMP");
  EXPECT_TRUE(error.error);
}

}  // namespace
}  // namespace brisko::convert
