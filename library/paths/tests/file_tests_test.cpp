/*
 * Exercises the file tests on real files in a temporary folder, so locks, permissions and file
 * types come from the system itself. A child process plays the other program that holds a file,
 * and a RecordingResponder supplies the answers to message boxes and records what they showed.
 * Answers are queued before the call under test, and an empty record proves that a call stayed
 * silent.
 */
#include "library/paths/file_tests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dialogs/recording_responder.h"
#include "platform/testing/holding_child.h"
#include "platform/testing/qstring_print.h"
#include "runtime/record_file.h"

namespace {

namespace fs = std::filesystem;
using brisko::dialogs::DialogAnswer;
using brisko::dialogs::RecordingResponder;

class FileTestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("filetests-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    folder_ = dir_.string() + "/";
  }
  void TearDown() override {
    // Deleting entries needs write and search rights on the folder, so the owner's rights are
    // restored before the removal.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  // Another program holding `path` open.
  static bool holdOpen(const std::string& path) {
    // Never deleted, so the file stays open until the process ends. The static is set up once per
    // process: a second call with another path would still report on the first file.
    static brisko::RecordFile* held = new brisko::RecordFile(
        brisko::RecordFile::open(path, 52, brisko::RecordFile::Mode::ReadWrite));
    return held->isOpen();
  }

  fs::path dir_;
  std::string folder_;
};

TEST_F(FileTestsTest, ProgramIsOpenReportsTheKeyFileHeldByAnotherProgram) {
  brisko::testing::HoldingChild child([this] { return holdOpen(folder_ + "KVGL.TRN"); });
  // Without this check a child that failed to get the file would make the test examine a free one.
  ASSERT_TRUE(child.took());
  {
    // The inner block ends this responder before the quiet one below is set up.
    RecordingResponder responder;
    responder.then(DialogAnswer::enter());
    EXPECT_EQ(PROGRAMISOPEN(folder_, 1), -1);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text.toStdString(),
              "Cannot perform this operation while KVGL.TRN is open.");
    EXPECT_EQ(responder.shown()[0].buttonSet, 3);
  }
  child.end();
  RecordingResponder quiet;
  // The same call after the child has ended: 0 and no box, so the earlier -1 came from the hold.
  EXPECT_EQ(PROGRAMISOPEN(folder_, 1), 0);
  EXPECT_TRUE(quiet.shown().empty());
}

TEST_F(FileTestsTest, ProgramIsOpenLeavesNoKeyFileBehind) {
  RecordingResponder quiet;
  // None of the four key files exists here. A missing file counts as not open, and testing it must
  // not leave an empty one behind.
  for (int which = 0; which <= 3; ++which) EXPECT_EQ(PROGRAMISOPEN(folder_, which), 0);
  // 7 is outside 0 to 3 and is answered before any file is tried.
  EXPECT_EQ(PROGRAMISOPEN(folder_, 7), 0);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(FileTestsTest, FileLockErrorOnALockedFileShowsTheExitMessage) {
  const std::string path = folder_ + "KVGL.TRN";
  brisko::testing::HoldingChild child([&path] { return holdOpen(path); });
  ASSERT_TRUE(child.took());
  RecordingResponder responder;
  responder.then(DialogAnswer::button("&Exit"));
  EXPECT_EQ(FILELOCKERROR(path), 1);
  child.end();
  ASSERT_EQ(responder.shown().size(), 1u);
  const auto& box = responder.shown()[0];
  // 9 is the second argument FILELOCKERROR hands to MBSHOWMSGBOX.
  EXPECT_EQ(box.buttonSet, 9);
  EXPECT_EQ(box.title.toStdString(), "Brisko Accounting");
  // The last line of the text appears just for the two access errors, so it also shows how the
  // lock was classified.
  EXPECT_EQ(box.text.toStdString(), "Error opening " + path +
                                        "\n\nError: 70\nFile may be open, in use, or marked as read-only");
}

TEST_F(FileTestsTest, FileLockErrorOnAMissingOrReadOnlyFileSucceeds) {
  RecordingResponder quiet;
  EXPECT_EQ(FILELOCKERROR(folder_ + "KVAR.CUS"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "KVAR.CUS"));

  const std::string readOnly = folder_ + "KVAP.VND";
  { std::ofstream(readOnly) << "vendor"; }
  // Replaces the whole mode, so no write permission is left for anyone.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(FILELOCKERROR(readOnly), 0);
  // The mark is cleared between the two open tests; its absence shows that the retry path was
  // taken.
  EXPECT_FALSE(brisko::isMarkedReadOnly(readOnly));
  EXPECT_TRUE(quiet.shown().empty());
}

TEST_F(FileTestsTest, FileExistsNeedsADottedNameOfARegularFile) {
  { std::ofstream(dir_ / "KVGL.CFG") << "x"; }
  fs::create_directories(dir_ / "folder.d");
  EXPECT_EQ(FILEEXISTS(folder_ + "KVGL.CFG"), -1);
  EXPECT_EQ(FILEEXISTS(folder_ + "KVGL.COA"), 0);
  // The name has its dot, so it is the regular-file check that turns the folder away.
  EXPECT_EQ(FILEEXISTS(folder_ + "folder.d"), 0);
  EXPECT_EQ(FILEEXISTS(""), 0);
}

TEST_F(FileTestsTest, CopyDataFileCopiesBytesAndReportsAMissingSource) {
  // Longer than three pieces of 32256 bytes, so the copy loop runs four times. The X at 70000 lies
  // in the third piece (64512 to 96767) and would show a piece written at a wrong offset.
  std::string content(100000, 'k');
  content[70000] = 'X';
  { std::ofstream(dir_ / "A.DAT", std::ios::binary) << content; }
  { std::ofstream(dir_ / "B.DAT", std::ios::binary) << "old"; }
  EXPECT_EQ(COPYDATAFILE(folder_ + "A.DAT", folder_ + "B.DAT"), 0);
  std::ifstream in(dir_ / "B.DAT", std::ios::binary);
  std::string copied((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(copied, content);
  EXPECT_EQ(COPYDATAFILE(folder_ + "MISSING.DAT", folder_ + "C.DAT"), 255);
}

TEST_F(FileTestsTest, CopyDataFileThatCannotReadTheSourceLeavesNoCopy) {
  // The process's own memory file opens like a file but fails to read at offset 0.
  { std::ofstream(dir_ / "B.DAT", std::ios::binary) << "old"; }
  // The source passes stat and open, so the old B.DAT is already gone when the first read fails;
  // the new, still empty one must go too.
  EXPECT_EQ(COPYDATAFILE("/proc/self/mem", folder_ + "B.DAT"), 252);
  EXPECT_FALSE(fs::exists(dir_ / "B.DAT"));
}

}  // namespace
