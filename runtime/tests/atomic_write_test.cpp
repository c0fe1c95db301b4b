#include "runtime/atomic_write.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/record_file.h"
#include "platform/testing/temp_folder.h"

namespace brisko {
namespace {

using testing::TempFolder;

ConstBytes bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(AtomicRewriteTest, ReplacesOrCreatesTheFileKeepingItsPermissions) {
  TempFolder dir;
  EXPECT_FALSE(atomicRewrite(dir.file("NEW.DAT"), bytesOf("fresh")));
  EXPECT_EQ(dir.read("NEW.DAT"), "fresh");

  dir.write("OLD.DAT", "old content that is longer");
  ::chmod(dir.file("OLD.DAT").c_str(), 0640);
  EXPECT_FALSE(atomicRewrite(dir.file("OLD.DAT"), bytesOf("new")));
  EXPECT_EQ(dir.read("OLD.DAT"), "new");
  struct stat st {};
  ::stat(dir.file("OLD.DAT").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.entryCount(), 2);  // no temporary file left
}

TEST(AtomicRewriteTest, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  TempFolder dir;
  dir.write("KVGL.CFG", "old");
  dir.write("RO.DAT", "old");
  ::chmod(dir.file("RO.DAT").c_str(), 0444);
  ::mkdir(dir.file("SUB").c_str(), 0777);
  dir.write("SUB/inside", "x");

  // Held by an open elsewhere.
  {
    RecordFile held = RecordFile::open(dir.file("KVGL.CFG"), 3, RecordFile::Mode::ReadWrite);
    ASSERT_TRUE(held.isOpen());
    EXPECT_EQ(atomicRewrite(dir.file("KVGL.CFG"), bytesOf("new")).code, FileErrc::InUse);
  }
  EXPECT_EQ(atomicRewrite(dir.file("RO.DAT"), bytesOf("new")).code, FileErrc::InUse);
  // A folder where the file should be: no plain file to replace.
  EXPECT_TRUE(atomicRewrite(dir.file("SUB"), bytesOf("new")));
  // A file where a folder should be: not even the temporary file can be made.
  EXPECT_EQ(atomicRewrite(dir.file("KVGL.CFG/X.DAT"), bytesOf("new")).code,
            FileErrc::PathNotFound);
  EXPECT_EQ(atomicRewrite(dir.file("NOFOLDER/X.DAT"), bytesOf("new")).code,
            FileErrc::PathNotFound);

  EXPECT_EQ(dir.read("KVGL.CFG"), "old");
  EXPECT_EQ(dir.read("RO.DAT"), "old");
  EXPECT_EQ(dir.read("SUB/inside"), "x");
  EXPECT_EQ(dir.entryCount(), 3);
}

TEST(AtomicRewriteTest, AWriteThatFailsHalfwayLeavesTheOldFile) {
  TempFolder dir;
  dir.write("KVAR.CUS", "old");
  // A file size limit makes the write fail partway, as a full disk would. Done in a
  // child so the limit does not outlive the test.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string big(10000, 'n');
    FileError err = atomicRewrite(dir.file("KVAR.CUS"), bytesOf(big));
    ::_exit(err.number());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(FileErrc::DiskFull));
  EXPECT_EQ(dir.read("KVAR.CUS"), "old");
  EXPECT_EQ(dir.entryCount(), 1);
}

// The staging write: whatever a killed run or another hand left at the staging name is
// replaced, a link's target and a FIFO's reader untouched; a failed write leaves nothing.
TEST(WriteNewFileSyncedTest, ReplacesWhatLayAtItsNameAndLeavesNothingOnFailure) {
  TempFolder dir;
  dir.write("TARGET.DAT", "keep");
  ::symlink(dir.file("TARGET.DAT").c_str(), dir.file(".A.conv").c_str());
  ::mkfifo(dir.file(".B.conv").c_str(), 0666);
  dir.write(".C.conv", "stale and longer");
  for (const char* name : {".A.conv", ".B.conv", ".C.conv"}) {
    EXPECT_FALSE(writeNewFileSynced(dir.file(name), bytesOf("new"))) << name;
    EXPECT_EQ(dir.read(name), "new") << name;
  }
  EXPECT_EQ(dir.read("TARGET.DAT"), "keep");

  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileError err = writeNewFileSynced(dir.file(".D.conv"), bytesOf(std::string(10000, 'n')));
    ::_exit(err.number());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(FileErrc::DiskFull));
  EXPECT_EQ(dir.entryCount(), 4);  // no .D.conv
}

}  // namespace
}  // namespace brisko
