/*
 * Wraps the POSIX calls for finding, reading, writing, renaming and removing files, and reports
 * failures through an optional FileError. Reading takes the whole file in one go under a lock.
 * Writing goes through OutputFile in the order create, append, finish; until finish has run,
 * discard or the destructor removes the file again. writeNewFile performs that sequence for a
 * single buffer.
 */
#include "library/backup/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"

namespace brisko::backup {

namespace {

// Must run before another system call can change errno, which is why errors are recorded ahead of
// close and unlink.
FileError lastError() { return fileErrorFromErrno(errno); }

void setError(FileError* err, FileError e) {
  if (err) *err = std::move(e);
}

}  // namespace

std::optional<std::string> findFile(const std::string& folder, const std::string& name) {
  std::string path = findDataFile(folder.empty() || folder.back() == '/' ? folder : folder + "/", name);
  std::error_code ec;
  // The overload with an error code reports a failed lookup as false instead of throwing.
  if (std::filesystem::is_regular_file(path, ec)) return path;
  return std::nullopt;
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, FileError* err) {
  out.clear();
  FileError openErr;
  int fd = openRegularFile(path, O_RDONLY, 0, &openErr);
  if (fd < 0) {
    setError(err, std::move(openErr));
    return false;
  }
  bool ok = false;
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. Closing the descriptor
  // releases ours.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    setError(err, lastError());
  } else if (struct stat st; ::fstat(fd, &st) != 0) {
    setError(err, lastError());
  } else {
    // The size is fixed here; bytes added to the file later are not read.
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    ok = true;
    while (done < out.size()) {
      ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        setError(err, lastError());
        ok = false;
        break;
      }
      if (n == 0) break;  // shrank while we read: keep what is there
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::create(const std::string& path, FileError* err) {
  // Reusing an object drops the unfinished file it still holds.
  discard();
  FileError openErr;
  fd_ = openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644, &openErr);
  if (fd_ < 0) {
    setError(err, std::move(openErr));
    return false;
  }
  path_ = path;
  return true;
}

bool OutputFile::append(ConstBytes bytes, FileError* err) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop carries on from done; a call interrupted
    // by a signal is repeated.
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      setError(err, lastError());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputFile::finish(FileError* err) {
  bool ok = ::fsync(fd_) == 0;
  if (!ok) setError(err, lastError());
  // The descriptor is closed even after a failed fsync, but the first error is the one reported.
  if (::close(fd_) != 0 && ok) {
    setError(err, lastError());
    ok = false;
  }
  // Marks the object as holding no file, so the destructor leaves the finished one in place.
  fd_ = -1;
  if (!ok) ::unlink(path_.c_str());
  path_.clear();
  return ok;
}

void OutputFile::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
  fd_ = -1;
  path_.clear();
}

bool writeNewFile(const std::string& path, ConstBytes bytes, FileError* err) {
  OutputFile out;
  // The first failing step ends the chain, and the destructor of out then removes what was
  // written.
  return out.create(path, err) && out.append(bytes, err) && out.finish(err);
}

bool renameFile(const std::string& from, const std::string& to, FileError* err) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  setError(err, lastError());
  return false;
}

bool removeFile(const std::string& path, FileError* err) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  setError(err, lastError());
  return false;
}

}  // namespace brisko::backup
