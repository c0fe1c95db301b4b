/*
 * Exercises files of fixed-length records, numbered from 1, and the exclusive lock an open holds
 * on its file. The tests cover error numbers, reading and writing, refusals by mode, locks within
 * one process and across two, and replacing the whole content under a held lock. A FileError is
 * true when it carries an error, so EXPECT_FALSE around a call that returns one means the call
 * succeeded. Each test works in its own TempFolder, so leftover files can be counted.
 */
#include "runtime/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace brisko {
namespace {

using testing::TempFolder;

std::vector<std::uint8_t> byteVector(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FileErrorTest, MapsErrnoToTheNumbersProgramsReport) {
  struct Case {
    int err;
    int number;
  } cases[] = {
      {0, 0},         {ENOENT, 53}, {EACCES, 70}, {EPERM, 70},  {EWOULDBLOCK, 70},
      {EISDIR, 75},   {EROFS, 75},  {ENOTDIR, 76}, {ENOSPC, 61}, {EIO, 57},
  };
  for (const Case& c : cases) {
    FileError e = fileErrorFromErrno(c.err);
    EXPECT_EQ(e.number(), c.number) << "errno " << c.err;
    // Three views of the error must agree: a zero number goes with a false value and an empty
    // text.
    EXPECT_EQ(static_cast<bool>(e), c.number != 0);
    EXPECT_EQ(e.text.empty(), c.number == 0);
  }
  // A lock conflict reads as a refusal, not as "try again".
  EXPECT_EQ(fileErrorFromErrno(EWOULDBLOCK).text, fileErrorFromErrno(EACCES).text);
}

TEST(RecordFileTest, ReadsWritesAndExtendsRecords) {
  TempFolder dir;
  FileError err;
  RecordFile f = RecordFile::open(dir.file("DATA.DAT"), 4, RecordFile::Mode::ReadWrite, &err);
  ASSERT_TRUE(f.isOpen()) << err.text;
  EXPECT_EQ(f.count(), 0);

  auto rec = byteVector("ABCD");
  // Record 3 of 4 bytes starts at byte 8, so writing it to an empty file makes 12 bytes, which is
  // a count of 3.
  ASSERT_TRUE(f.write(3, rec));  // past the end: records 1 and 2 become zeros
  EXPECT_EQ(f.count(), 3);
  // Filled with 0xFF so that zeros found later must have been put there by the read.
  std::vector<std::uint8_t> out(4, 0xFF);
  EXPECT_TRUE(f.read(3, out));
  EXPECT_EQ(out, rec);
  EXPECT_TRUE(f.read(1, out));
  EXPECT_EQ(out, std::vector<std::uint8_t>(4, 0));

  // A short record takes its whole slot.
  ASSERT_TRUE(f.write(4, byteVector("xy")));
  EXPECT_EQ(f.count(), 4);
  EXPECT_TRUE(f.read(4, out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{'x', 'y', 0, 0}));

  std::vector<std::uint8_t> all;
  ASSERT_TRUE(f.readAll(all));
  EXPECT_EQ(all.size(), 16u);

  // The size is given in records, not bytes: 2 records of 4 bytes leave 8.
  ASSERT_TRUE(f.resize(2));
  EXPECT_EQ(f.count(), 2);
  EXPECT_EQ(f.sizeBytes(), 8u);
  EXPECT_TRUE(f.flush());
}

TEST(RecordFileTest, ReadPastTheEndGivesZerosAndFalse) {
  TempFolder dir;
  dir.write("T.DAT", "ABCDEF");  // one whole record of 4 and a tail of 2
  RecordFile f = RecordFile::open(dir.file("T.DAT"), 4, RecordFile::Mode::ReadOnly);
  ASSERT_TRUE(f.isOpen());
  // Only whole records count: 6 bytes divided by 4 gives 1, and the tail of 2 is left out.
  EXPECT_EQ(f.count(), 1);
  std::vector<std::uint8_t> out(4, 0xFF);
  // The tail is still handed over, padded with zeros, but the false result tells the caller that
  // the record was not whole.
  EXPECT_FALSE(f.read(2, out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{'E', 'F', 0, 0}));
  EXPECT_FALSE(f.read(5, out));
  EXPECT_EQ(out, std::vector<std::uint8_t>(4, 0));
  // Record numbers start at 1, so 0 names no record and reads as a failure.
  EXPECT_FALSE(f.read(0, out));
}

TEST(RecordFileTest, RejectsBadRecordsAndWritesToReadOnlyOpens) {
  TempFolder dir;
  dir.write("T.DAT", "");
  RecordFile f = RecordFile::open(dir.file("T.DAT"), 4, RecordFile::Mode::ReadWrite);
  FileError err;
  // Number 0 is refused as a record number, and 5 bytes are refused for a 4-byte record instead of
  // being cut or spilling into the next one.
  EXPECT_FALSE(f.write(0, byteVector("ABCD"), &err));
  EXPECT_EQ(err.code, FileErrc::BadRecordNumber);
  EXPECT_FALSE(f.write(1, byteVector("ABCDE"), &err));
  EXPECT_EQ(err.code, FileErrc::BadRecordLength);
  // The lock must be given up here, or the read-only open that follows would be refused as in use.
  f.close();

  RecordFile ro = RecordFile::open(dir.file("T.DAT"), 4, RecordFile::Mode::ReadOnly);
  EXPECT_FALSE(ro.write(1, byteVector("ABCD"), &err));
  EXPECT_TRUE(err);
  EXPECT_EQ(ro.count(), 0);

  // A record length of 0 is rejected at the open, as no record position or count could be worked
  // out from it.
  RecordFile::open(dir.file("T.DAT"), 0, RecordFile::Mode::ReadOnly, &err);
  EXPECT_EQ(err.code, FileErrc::BadRecordLength);
}

TEST(RecordFileTest, OpenFailuresByMode) {
  TempFolder dir;
  ::mkdir(dir.file("SUB").c_str(), 0777);
  dir.write("RO.DAT", "ABCD");
  ::chmod(dir.file("RO.DAT").c_str(), 0444);
  // The same path can fail differently by mode, so each row names its mode. A missing file and a
  // missing folder give different errors, and a file marked read-only counts as in use for writing
  // but opens for reading.
  struct Case {
    const char* name;
    RecordFile::Mode mode;
    FileErrc expected;
  } cases[] = {
      {"MISSING.DAT", RecordFile::Mode::ReadWriteExisting, FileErrc::FileNotFound},
      {"MISSING.DAT", RecordFile::Mode::ReadOnly, FileErrc::FileNotFound},
      {"NOFOLDER/X.DAT", RecordFile::Mode::ReadWrite, FileErrc::PathNotFound},
      {"SUB", RecordFile::Mode::ReadWrite, FileErrc::PathAccess},
      {"SUB", RecordFile::Mode::ReadOnly, FileErrc::PathAccess},
      // The read-only mark holds even for a privileged user.
      {"RO.DAT", RecordFile::Mode::ReadWrite, FileErrc::InUse},
      {"RO.DAT", RecordFile::Mode::ReadOnly, FileErrc::None},
  };
  for (const Case& c : cases) {
    FileError err;
    RecordFile f = RecordFile::open(dir.file(c.name), 4, c.mode, &err);
    EXPECT_EQ(err.code, c.expected) << c.name << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(f.isOpen(), c.expected == FileErrc::None) << c.name;
  }
  // The two refused opens must not have created the file they looked for.
  EXPECT_FALSE(dir.exists("MISSING.DAT"));
}

// The lock has to work between two opens of one process. Record locks taken with fcntl's F_SETLK
// would not do, as they never conflict within the process that owns them.
TEST(RecordFileLockTest, SecondOpenInTheSameProcessIsInUse) {
  TempFolder dir;
  std::string path = dir.file("KVGL.TRN");
  RecordFile first = RecordFile::open(path, 52, RecordFile::Mode::ReadWrite);
  ASSERT_TRUE(first.isOpen());
  // The descriptor must not leak into programs we start, or they would hold the lock.
  EXPECT_NE(::fcntl(first.fd(), F_GETFD) & FD_CLOEXEC, 0);

  // A read-only open is refused as well, so the lock is exclusive and not shared among readers.
  for (auto mode : {RecordFile::Mode::ReadWrite, RecordFile::Mode::ReadOnly}) {
    FileError err;
    RecordFile second = RecordFile::open(path, 52, mode, &err);
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(err.number(), 70);
  }
  EXPECT_EQ(testExclusiveOpen(path).code, FileErrc::InUse);

  // After the move, destroying or reusing the first object must not matter to the lock; only
  // closing the new owner frees the file.
  RecordFile moved = std::move(first);  // the lock travels with the open
  EXPECT_EQ(testExclusiveOpen(path).code, FileErrc::InUse);
  moved.close();
  EXPECT_FALSE(testExclusiveOpen(path));
  EXPECT_TRUE(RecordFile::open(path, 52, RecordFile::Mode::ReadWrite).isOpen());
}

// Runs `child` in a forked process and returns its exit status.
template <typename F>
int inChild(F child) {
  pid_t pid = ::fork();
  // _exit ends the child without running destructors or the rest of the test program, so the
  // parent's temporary folder is not removed from under it. An exit status carries 8 bits, enough
  // for the error numbers used here.
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordFileLockTest, LocksHoldAcrossProcesses) {
  TempFolder dir;
  std::string path = dir.file("KVAP.VND");

  // We hold it: another process is refused.
  {
    RecordFile held = RecordFile::open(path, 190, RecordFile::Mode::ReadWrite);
    ASSERT_TRUE(held.isOpen());
    // The child inherits the held open through fork, yet its own fresh open of the path must still
    // be refused.
    int seen = inChild([&] {
      FileError err;
      RecordFile::open(path, 190, RecordFile::Mode::ReadOnly, &err);
      return err.number();
    });
    EXPECT_EQ(seen, 70);
  }

  // Another process holds it: we are refused until it has ended.
  int ready[2];
  // Two pipes fix the order of events: the child reports on the first once it holds the lock, then
  // waits on the second until the parent has made its checks.
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    // Opened after the fork, so the parent has no share in this descriptor and the lock belongs to
    // the child alone.
    RecordFile held = RecordFile::open(path, 190, RecordFile::Mode::ReadWrite);
    char c = held.isOpen() ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child has reported, so the checks below cannot run before the lock is taken.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(testExclusiveOpen(path).code, FileErrc::InUse);
  FileError err;
  EXPECT_FALSE(RecordFile::open(path, 190, RecordFile::Mode::ReadWrite, &err).isOpen());
  EXPECT_EQ(err.code, FileErrc::InUse);
  ASSERT_EQ(::write(release[1], "x", 1), 1);
  ::waitpid(pid, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  // The child has been waited for by now, and its end closed its descriptors, which releases the
  // lock without an explicit close.
  EXPECT_TRUE(RecordFile::open(path, 190, RecordFile::Mode::ReadWrite).isOpen());
}

// A file the program holds is replaced whole without the lock ever lapsing, and a replacement
// that cannot be made leaves it as it was.
TEST(RecordFileLockTest, ReplacedContentStaysHeld) {
  TempFolder dir;
  const std::string path = dir.file("KVAP.INV");
  dir.write("KVAP.INV", "old!old!");
  ::chmod(path.c_str(), 0640);
  RecordFile held = RecordFile::open(path, 4, RecordFile::Mode::ReadWrite);
  ASSERT_TRUE(held.isOpen());
  // 12 bytes replace 8, so the count goes from 2 records to 3. The path, the permissions and the
  // lock must stay as they were.
  ASSERT_FALSE(held.replaceContent(byteVector("new1new2new3")));
  EXPECT_EQ(dir.read("KVAP.INV"), "new1new2new3");
  EXPECT_EQ(held.count(), 3);
  EXPECT_EQ(held.path(), path);
  EXPECT_EQ(testExclusiveOpen(path).code, FileErrc::InUse);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.entryCount(), 1);  // no temporary file left
  std::vector<std::uint8_t> rec(4);
  // Written through the same object but read back by name, which shows that it now works on the
  // file standing at the path and not on the replaced one.
  ASSERT_TRUE(held.write(3, byteVector("last")));
  EXPECT_EQ(dir.read("KVAP.INV"), "new1new2last");

  // The folder gone: nothing can be written beside the file, which keeps what it held.
  ::unlink(path.c_str());
  ::rmdir(dir.path().c_str());
  // The file's name is gone, but the open descriptor keeps its content alive, so the failed
  // replacement can be checked by reading through the object.
  EXPECT_TRUE(held.replaceContent(byteVector("lost")));
  ASSERT_TRUE(held.read(1, rec));
  EXPECT_EQ(std::string(rec.begin(), rec.end()), "new1");
  EXPECT_EQ(held.count(), 3);
}

// A name that did not exist must not exist afterwards, and files that did exist keep their
// content. A read-only mark makes the test report 70, the number for a file in use, until the mark
// is cleared.
TEST(TestExclusiveOpenTest, LeavesNothingBehindAndKeepsExistingFiles) {
  TempFolder dir;
  EXPECT_FALSE(testExclusiveOpen(dir.file("KVPR.EMP")));
  EXPECT_EQ(dir.entryCount(), 0);

  // An existing file, empty or not, is the user's: the test never removes it.
  dir.write("EMPTY.DAT", "");
  dir.write("FULL.DAT", "data");
  EXPECT_FALSE(testExclusiveOpen(dir.file("EMPTY.DAT")));
  EXPECT_FALSE(testExclusiveOpen(dir.file("FULL.DAT")));
  EXPECT_TRUE(dir.exists("EMPTY.DAT"));
  EXPECT_EQ(dir.read("FULL.DAT"), "data");

  ::chmod(dir.file("FULL.DAT").c_str(), 0444);
  EXPECT_TRUE(isMarkedReadOnly(dir.file("FULL.DAT")));
  EXPECT_EQ(testExclusiveOpen(dir.file("FULL.DAT")).number(), 70);
  ASSERT_TRUE(clearReadOnlyMark(dir.file("FULL.DAT")));
  EXPECT_FALSE(isMarkedReadOnly(dir.file("FULL.DAT")));
  EXPECT_FALSE(testExclusiveOpen(dir.file("FULL.DAT")));
  EXPECT_EQ(testExclusiveOpen(dir.file("NOFOLDER/X.DAT")).number(), 76);
  // Only the two files made by the test remain, so neither the failed nor the successful tries
  // added one.
  EXPECT_EQ(dir.entryCount(), 2);
}

}  // namespace
}  // namespace brisko
