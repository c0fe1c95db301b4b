/*
 * Keeps a file of fixed-length records open under an exclusive flock and maps record n to the byte
 * offset (n - 1) * record length. openLocked settles creation, the write-permission test and the
 * lock before a descriptor is handed out, for RecordFile::open and testExclusiveOpen alike. Reads
 * and writes pass explicit offsets to pread and pwrite, so no file position carries over between
 * calls. The descriptor stands for both the open state and the lock: -1 is closed, a move hands it
 * on, and replaceContent swaps it for one that is already locked.
 */
#include "runtime/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "runtime/regular_file.h"

namespace brisko {

namespace {

// Callers may pass null. Successful calls also come here with an empty error, which clears one
// left from an earlier call.
void setError(FileError* err, FileError value) {
  if (err != nullptr) *err = std::move(value);
}

// To be called right after the failing system call, before another one can change errno.
FileError errnoError() { return fileErrorFromErrno(errno); }

// Loops because pread may deliver less than asked or be interrupted. True with *got below len
// means the file ended; false is a read error, with *got still counting the bytes that arrived.
bool preadAll(int fd, std::uint8_t* buf, std::size_t len, off_t offset, std::size_t* got) {
  std::size_t done = 0;
  while (done < len) {
    ssize_t n = ::pread(fd, buf + done, len - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *got = done;
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  *got = done;
  return true;
}

bool pwriteAll(int fd, const std::uint8_t* buf, std::size_t len, off_t offset) {
  std::size_t done = 0;
  while (done < len) {
    ssize_t n = ::pwrite(fd, buf + done, len - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file nobody may write to stands for the read-only attribute. Checked by hand
// because permission bits do not stop a privileged user, and the attribute always did.
bool hasNoWritePermission(const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Opens and locks `path`; returns the fd or -1 with *err set. *created tells whether
// this call made the file.
int openLocked(const std::string& path, RecordFile::Mode mode, bool* created, FileError* err) {
  *created = false;
  int access = mode == RecordFile::Mode::ReadOnly ? O_RDONLY : O_RDWR;
  int fd = openRegularFile(path, access, 0, err);
  if (fd < 0 && errno == ENOENT && mode == RecordFile::Mode::ReadWrite) {
    // O_EXCL makes *created true only if this call really made the file. Without it, the loser of
    // a race could later unlink a file made by another program.
    fd = openRegularFile(path, access | O_CREAT | O_EXCL, 0666, err);
    if (fd >= 0) {
      *created = true;
    } else if (errno == EEXIST) {
      fd = openRegularFile(path, access, 0, err);  // someone made it meanwhile
    } else if (errno == ENOENT) {
      *err = fileErrorFromErrno(ENOTDIR);  // creating failed: the folder is missing
      return -1;
    }
  }
  if (fd < 0) return -1;
  struct stat st {};
  int statusErrno = 0;
  if (::fstat(fd, &st) != 0) {
    statusErrno = errno;
  } else if (access == O_RDWR && hasNoWritePermission(st)) {
    statusErrno = EACCES;
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // LOCK_NB makes a held lock an error at once instead of a wait.
    statusErrno = errno;
  }
  // The three checks share one exit that uses the saved errno, since unlink and close may
  // overwrite it. A file made by this call is removed again.
  if (statusErrno != 0) {
    if (*created) ::unlink(path.c_str());
    ::close(fd);
    *err = fileErrorFromErrno(statusErrno);
    return -1;
  }
  return fd;
}

}  // namespace

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock now
// held here.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    // Gives up the file held so far, and its lock. The self-assignment test matters because this
    // would otherwise close the very file being kept.
    close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    path_ = std::move(other.path_);
  }
  return *this;
}

RecordFile::~RecordFile() { close(); }

RecordFile RecordFile::open(const std::string& path, std::size_t recordLength, Mode mode,
                            FileError* err) {
  RecordFile file;
  // Zero is refused here because count() divides by the record length.
  if (recordLength == 0) {
    setError(err, {FileErrc::BadRecordLength, "Bad record length"});
    return file;
  }
  bool created = false;
  FileError openErr;
  int fd = openLocked(path, mode, &created, &openErr);
  if (fd < 0) {
    setError(err, std::move(openErr));
    return file;
  }
  file.fd_ = fd;
  file.recordLength_ = recordLength;
  file.path_ = path;
  setError(err, {});
  return file;
}

std::uint64_t RecordFile::sizeBytes() const {
  struct stat st {};
  // Zero also stands for a closed file or a failed fstat, not just an empty file.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

std::int64_t RecordFile::count() const {
  return static_cast<std::int64_t>(sizeBytes() / recordLength_);
}

bool RecordFile::read(std::int64_t n, Bytes out) const {
  // Cleared first so that a refused call leaves zeros too. The size of out, not the record length,
  // sets how much is read, so a short buffer gets just the head of the record.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  if (fd_ < 0 || n < 1) return false;
  std::size_t got = 0;
  off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
  bool ok = preadAll(fd_, out.data(), out.size(), offset, &got);
  if (got < out.size()) std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), 0);
  return ok && got == out.size();
}

bool RecordFile::canWriteAt(std::int64_t n, FileError* err) const {
  if (fd_ < 0) {
    setError(err, fileErrorFromErrno(EBADF));
    return false;
  }
  if (n < 1) {
    setError(err, {FileErrc::BadRecordNumber, "Bad record number"});
    return false;
  }
  // The open mode is not tested here; on a file opened read-only the error comes from pwrite
  // itself.
  return true;
}

bool RecordFile::write(std::int64_t n, ConstBytes rec, FileError* err) {
  if (!canWriteAt(n, err)) return false;
  if (rec.size() > recordLength_) {
    setError(err, {FileErrc::BadRecordLength, "Bad record length"});
    return false;
  }
  // Writing past the end leaves a gap that reads as zeros: record 5 written to a file of two makes
  // 3 and 4 zero records.
  off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
  bool ok;
  if (rec.size() == recordLength_) {
    ok = pwriteAll(fd_, rec.data(), rec.size(), offset);
  } else {
    // A short record still takes its whole slot, so the file stays a whole number of records.
    std::vector<std::uint8_t> full(recordLength_, 0);
    std::copy(rec.begin(), rec.end(), full.begin());
    ok = pwriteAll(fd_, full.data(), full.size(), offset);
  }
  if (!ok) {
    setError(err, errnoError());
    return false;
  }
  setError(err, {});
  return true;
}

bool RecordFile::writeRecords(std::int64_t n, ConstBytes records, FileError* err) {
  if (!canWriteAt(n, err)) return false;
  // An empty run passes this test and writes nothing.
  if (recordLength_ == 0 || records.size() % recordLength_ != 0) {
    setError(err, {FileErrc::BadRecordLength, "Bad record length"});
    return false;
  }
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
  // A failure partway can leave the first part of the run already written.
  if (!pwriteAll(fd_, records.data(), records.size(), offset)) {
    setError(err, errnoError());
    return false;
  }
  setError(err, {});
  return true;
}

bool RecordFile::readAll(std::vector<std::uint8_t>& out) const {
  out.clear();
  if (fd_ < 0) return false;
  out.resize(sizeBytes());
  std::size_t got = 0;
  bool ok = preadAll(fd_, out.data(), out.size(), 0, &got);
  // Cut to what was really read, in case the file ended early or the read failed. A partial last
  // record is kept.
  out.resize(got);
  return ok;
}

bool RecordFile::resize(std::int64_t count, FileError* err) {
  if (fd_ < 0 || count < 0) {
    setError(err, fileErrorFromErrno(fd_ < 0 ? EBADF : EINVAL));
    return false;
  }
  // Added records read as zeros. A partial record at the end is cut off when count is the number
  // of whole records.
  off_t length = static_cast<off_t>(count) * static_cast<off_t>(recordLength_);
  while (::ftruncate(fd_, length) != 0) {
    if (errno == EINTR) continue;
    setError(err, errnoError());
    return false;
  }
  setError(err, {});
  return true;
}

bool RecordFile::flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

FileError RecordFile::replaceContent(ConstBytes content) {
  if (fd_ < 0) return fileErrorFromErrno(EBADF);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return errnoError();
  const std::size_t slash = path_.rfind('/');
  // Keeps its slash, so "data/X.DAT" gives "data/" and "X.DAT". The temporary file goes into the
  // same folder because a rename cannot cross file systems.
  const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
  const std::string base = path_.substr(folder.size());
  std::random_device random;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    temp = folder + "." + base + "." + suffix + ".tmp";
    fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    // Only a name already taken is worth another random suffix; other errors would repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return errnoError();
  // Takes the error as an argument so that errno is read before close and unlink can change it.
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fileErrorFromErrno(err);
  };
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno);
  if (!pwriteAll(fd, content.data(), content.size(), 0)) return fail(errno);
  // The mode is set again because the umask may have cut it at creation. The sync comes before the
  // rename so that the name cannot point to unwritten content after a crash.
  if (::fchmod(fd, st.st_mode & 07777) != 0 || ::fsync(fd) != 0) return fail(errno);
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail(errno);
  ::close(fd_);
  fd_ = fd;
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    // Some file systems cannot sync a folder; the rename itself has already happened.
    const int rc = ::fsync(dir);
    const int err = errno;
    ::close(dir);
    if (rc != 0 && err != EINVAL) return fileErrorFromErrno(err);
  }
  return {};
}

void RecordFile::close() {
  if (fd_ >= 0) {
    ::close(fd_);  // closing the last descriptor releases the lock
    // Makes a second close harmless, which the destructor relies on after an explicit close.
    fd_ = -1;
  }
}

FileError testExclusiveOpen(const std::string& path) {
  bool created = false;
  FileError err;
  int fd = openLocked(path, RecordFile::Mode::ReadWrite, &created, &err);
  if (fd < 0) return err;
  // Unlink while still holding the lock so nobody can grab the empty file in between.
  if (created) ::unlink(path.c_str());
  ::close(fd);
  return {};
}

bool isMarkedReadOnly(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && hasNoWritePermission(st);
}

bool clearReadOnlyMark(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  // Adds just the owner's write bit and keeps the others: 0444 becomes 0644.
  return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

}  // namespace brisko
