/*
 * Checks, copies and opens single files, giving most outcomes as return codes and telling the user
 * of many failures in a message box. PROGRAMISOPEN and FILELOCKERROR both rest on
 * testExclusiveOpen, which yields an error when a file cannot be had exclusively; the second also
 * tries to cure a read-only mark before it gives up. The copy moves bytes at explicit offsets
 * through the descriptors of two record files and deletes its target when a step fails midway. No
 * state is kept here between calls.
 */
#include "library/paths/file_tests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "library/dialogs/message_box.h"
#include "library/frame/open_files.h"
#include "library/paths/path_text.h"
#include "platform/system/process.h"
#include "runtime/record_file.h"

namespace {

bool isAccessError(const brisko::FileError& e) {
  return e.code == brisko::FileErrc::InUse || e.code == brisko::FileErrc::PathAccess;
}

}  // namespace

std::int32_t FILEEXISTS(const std::string& path) {
  if (path.empty() || path.find('.') == std::string::npos) return 0;
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? -1 : 0;
}

void FLUSHFILE(const std::string& path) {
  brisko::RecordFile::open(path, 1, brisko::RecordFile::Mode::ReadWrite).close();
}

std::uint8_t COPYDATAFILE(const std::string& source, const std::string& destination) {
  // The source is looked at before the old destination is deleted, so a missing source leaves that
  // file alone. st also keeps the times the finished copy receives.
  struct stat st{};
  if (::stat(source.c_str(), &st) != 0) return 255;
  ::unlink(destination.c_str());

  brisko::FileError err;
  auto in = brisko::RecordFile::open(source, 1, brisko::RecordFile::Mode::ReadOnly, &err);
  if (!in.isOpen()) {
    MBPLAINMSG("Error " + std::to_string(err.number()) + " opening:\n" + source);
    return 254;
  }
  auto out = brisko::RecordFile::open(destination, 1, brisko::RecordFile::Mode::ReadWrite, &err);
  if (!out.isOpen()) {
    in.close();
    MBPLAINMSG("Error " + std::to_string(err.number()) + " opening:\n" + destination);
    return 253;
  }
  // A file of 100000 bytes goes as three pieces of 32256 bytes and one of 3232.
  constexpr std::size_t kPiece = 0x7E00;
  std::vector<std::uint8_t> buffer(kPiece);
  // A piece that cannot be read or written, or a copy that does not reach the disk, leaves
  // no half copy behind to be taken for the whole file.
  auto fail = [&] {
    in.close();
    out.close();
    ::unlink(destination.c_str());
    return std::uint8_t{252};  // no diskette drives here, so never the "does not fit" code 251
  };
  for (off_t done = 0;;) {
    const ssize_t n = ::pread(in.fd(), buffer.data(), kPiece, done);
    if (n == 0) break;
    if (n < 0) {
      // done has not moved, so an interrupted read is repeated at the same offset.
      if (errno == EINTR) continue;
      return fail();
    }
    // A short write fails as well: done advances by n, so going on would leave a gap in the copy.
    if (::pwrite(out.fd(), buffer.data(), static_cast<std::size_t>(n), done) != n) return fail();
    done += n;
  }
  // Flushed before the closes, while a failure can still delete the copy and return 252.
  if (!out.flush()) return fail();
  in.close();
  out.close();
  // The copy keeps the source's times and loses any read-only mark.
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::utimensat(AT_FDCWD, destination.c_str(), times, 0);
  ::chmod(destination.c_str(), 0644);
  return 0;
}

void SHOWFILE(const std::string& folder, const std::string& fileName) {
  // A name that starts with "/" is complete already, and folder is then ignored.
  const std::string path = fileName.find('/') == 0 ? fileName : ADDBACKSLASH(folder) + fileName;
  if (!brisko::system::openDocumentAndWait(path)) MBPLAINMSG("Unable to open file");
}

std::int32_t PROGRAMISOPEN(const std::string& dataFolder, std::int32_t which) {
  static const char* const kKeyFiles[] = {"KVPR.PRC", "KVGL.TRN", "KVAP.VND", "KVAR.INV"};
  // Keeps the index inside kKeyFiles; other numbers count as not open, without a message.
  if (which < 0 || which > 3) return 0;
  const std::string name = kKeyFiles[which];
  if (brisko::testExclusiveOpen(ADDBACKSLASH(dataFolder) + name)) {
    MBPLAINMSG("Cannot perform this operation while " + name + " is open.");
    return -1;
  }
  return 0;
}

std::int32_t FILELOCKERROR(const std::string& path) {
  brisko::FileError error = brisko::testExclusiveOpen(path);
  if (error && isAccessError(error)) {
    // A file copied from a CD arrives read-only: clear that and try once more.
    if (brisko::isMarkedReadOnly(path)) brisko::clearReadOnlyMark(path);
    // Tested again even when no mark was cleared, so a file released in the meantime passes.
    error = brisko::testExclusiveOpen(path);
  }
  if (!error) return 0;

  std::string text = "Error opening " + path + "\n\nError: " + std::to_string(error.number());
  if (isAccessError(error)) text += "\nFile may be open, in use, or marked as read-only";
  // Closed before the box waits for its answer, because the caller ends after a result of 1.
  closeAllLibraryFiles();
  std::string title = "Brisko Accounting";
  MBSHOWMSGBOX(text, 9, 3, 0, 0, 0, nullptr, title);
  return 1;
}
