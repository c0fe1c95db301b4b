/*
 * Opens data files and lets only regular ones through, judging the type by fstat on the opened
 * descriptor, so the file checked is the file used. readRegularFile gets its descriptor from
 * openRegularFile and owns it until the read has ended. Failures travel as a FileError, and
 * openRegularFile also sets errno on each failing path.
 */
#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brisko {

namespace {

constexpr const char* kNotPlainFile = "Not a plain file";

FileError notPlainFile() { return {FileErrc::PathAccess, kNotPlainFile}; }

}  // namespace

int openRegularFile(const std::string& path, int flags, mode_t mode, FileError* err) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    const int openErrno = errno;
    // A folder opened for writing, or a FIFO without a reader opened for writing.
    if (err) *err = openErrno == EISDIR || openErrno == ENXIO ? notPlainFile() : fileErrorFromErrno(openErrno);
    errno = openErrno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // The close below may change errno, so the cause is kept aside and put back before returning.
    const int statErrno = errno;
    ::close(fd);
    if (err) *err = fileErrorFromErrno(statErrno);
    errno = statErrno;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (err) *err = notPlainFile();
    errno = EINVAL;
    return -1;
  }
  // A caller that asked for O_NONBLOCK keeps it; otherwise only that bit is taken out of the
  // status flags.
  if ((flags & O_NONBLOCK) == 0) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
      const int fcntlErrno = errno;
      ::close(fd);
      if (err) *err = fileErrorFromErrno(fcntlErrno);
      errno = fcntlErrno;
      return -1;
    }
  }
  if (err) *err = {};
  return fd;
}

bool isNotPlainFile(const FileError& err) {
  return err.code == FileErrc::PathAccess && err.text == kNotPlainFile;
}

FileError readRegularFile(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  FileError err;
  const int fd = openRegularFile(path, O_RDONLY, 0, &err);
  if (fd < 0) return err;
  // Sized once from the file's length: growing by chunks copied the bytes over and over.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal that interrupts the read has moved no bytes, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = fileErrorFromErrno(errno);
      out.clear();
      break;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return err;
}

}  // namespace brisko
