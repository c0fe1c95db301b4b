/*
 * Checks how opening a data file treats whatever stands at its path. The first test crosses each
 * kind of non-plain entry with each opener, gives every pair its own temporary folder, and expects
 * the same error and an untouched entry. The second opens and reads an ordinary file, looks at the
 * flags left on the descriptor, and makes sure a missing file is told apart from a non-plain one.
 */
#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "runtime/atomic_write.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

using testing::TempFolder;

// Every way the suite opens a data file, against everything but a plain file in its place:
// each is refused as damage at once (a FIFO never blocks, a device is never read) and the
// thing in the file's place is left as it was.
TEST(RegularFileTest, AnythingButAPlainFileIsRefusedWithoutBlockingOrChange) {
  struct Kind {
    const char* name;
    std::function<void(const std::string&)> make;
    std::filesystem::file_type type;
  };
  const std::vector<Kind> kinds = {
      {"folder", [](const std::string& p) { ::mkdir(p.c_str(), 0777); }, std::filesystem::file_type::directory},
      {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }, std::filesystem::file_type::fifo},
      {"link to /dev/zero", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); },
       std::filesystem::file_type::character},
  };
  const std::uint8_t content[] = {'n', 'e', 'w'};
  // Each opener boils its call down to the FileError it gave, so one set of checks serves them
  // all.
  struct Opener {
    const char* name;
    std::function<FileError(const std::string&)> open;
  };
  const std::vector<Opener> openers = {
      {"read only", [](const std::string& p) {
         FileError err;
         RecordFile::open(p, 3, RecordFile::Mode::ReadOnly, &err);
         return err;
       }},
      {"read and write", [](const std::string& p) {
         FileError err;
         RecordFile::open(p, 3, RecordFile::Mode::ReadWrite, &err);
         return err;
       }},
      {"existing", [](const std::string& p) {
         FileError err;
         RecordFile::open(p, 3, RecordFile::Mode::ReadWriteExisting, &err);
         return err;
       }},
      {"exclusive test", [](const std::string& p) { return testExclusiveOpen(p); }},
      {"atomic rewrite", [&content](const std::string& p) { return atomicRewrite(p, content); }},
      {"unlocked read", [](const std::string& p) {
         std::vector<std::uint8_t> out;
         FileError err = readRegularFile(p, out);
         // Bytes in `out` mean something was read, so an empty error goes back and the
         // isNotPlainFile check below fails.
         return out.empty() ? err : FileError{};
       }},
      {"created for writing", [](const std::string& p) {
         FileError err;
         const int fd = openRegularFile(p, O_WRONLY | O_CREAT | O_TRUNC, 0666, &err);
         // A descriptor that does come back is closed, so a failing case does not leak it into the
         // next.
         if (fd >= 0) ::close(fd);
         return err;
       }},
  };
  for (const Kind& kind : kinds) {
    for (const Opener& opener : openers) {
      TempFolder dir;
      const std::string path = dir.file("KVGL.CFG");
      kind.make(path);
      // No other process holds the FIFO's far end, so an opener that waited for one would hang the
      // test here.
      const FileError err = opener.open(path);
      EXPECT_TRUE(isNotPlainFile(err)) << kind.name << ", " << opener.name << ": " << err.text;
      EXPECT_EQ(err.number(), 75) << kind.name << ", " << opener.name;
      // status() follows links, so the link case is judged by its target, a character device.
      EXPECT_EQ(std::filesystem::status(path).type(), kind.type) << kind.name << ", " << opener.name;
      EXPECT_EQ(dir.entryCount(), 1) << kind.name << ", " << opener.name;  // no temporary file left
    }
  }
}

TEST(RegularFileTest, APlainFileOpensBlockingAndReadsWhole) {
  TempFolder dir;
  dir.write("KVGL.CFG", std::string(70000, 'x'));
  FileError err;
  const int fd = openRegularFile(dir.file("KVGL.CFG"), O_RDWR, 0, &err);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(err);
  // Later reads and writes must block as usual, so O_NONBLOCK may not remain set on the
  // descriptor.
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  // Close-on-exec keeps the descriptor from leaking into a program started by this process.
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  ::close(fd);
  std::vector<std::uint8_t> out;
  EXPECT_FALSE(readRegularFile(dir.file("KVGL.CFG"), out));
  EXPECT_EQ(out.size(), 70000u);
  // A path with nothing at it is an ordinary "not found", which callers must be able to tell from
  // damage.
  EXPECT_EQ(readRegularFile(dir.file("MISSING.CFG"), out).code, FileErrc::FileNotFound);
  EXPECT_FALSE(isNotPlainFile(readRegularFile(dir.file("MISSING.CFG"), out)));
}

}  // namespace
}  // namespace brisko
