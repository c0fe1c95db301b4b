#include "runtime/atomic_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "runtime/regular_file.h"

namespace brisko {

namespace {

// Closes a descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, reporting the error a delayed write may surface only here.
  int release() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool writeAll(int fd, ConstBytes content) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new temporary file beside `path`; returns its descriptor or -1.
int createTemp(const std::string& path, mode_t mode, std::string* tempPath) {
  std::string folder = folderOf(path);
  std::string base = path.substr(folder.size());
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    *tempPath = folder + "." + base + "." + suffix + ".tmp";
    int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

FileError rewrite(const std::string& path, ConstBytes content, bool ownerOnly) {
  // Hold the old file's lock throughout, so no program is working on it meanwhile.
  // Only a plain file is replaced: a FIFO in its place would block the open, and anything
  // but a file there is damage the user is told of, not something to paper over.
  FileError openErr;
  Fd old(openRegularFile(path, O_RDONLY, 0, &openErr));
  mode_t mode = 0666;
  if (old.get() >= 0) {
    struct stat st {};
    if (::fstat(old.get(), &st) == 0) mode = st.st_mode & 07777;
    // A file nobody may write to is marked read-only; replacing it would defeat the mark.
    if ((mode & 0222) == 0) return fileErrorFromErrno(EACCES);
    if (::flock(old.get(), LOCK_EX | LOCK_NB) != 0) return fileErrorFromErrno(errno);
  } else if (openErr.code != FileErrc::FileNotFound) {
    return openErr;
  }

  std::string tempPath;
  Fd temp(createTemp(path, ownerOnly ? 0600 : mode, &tempPath));
  if (temp.get() < 0) return fileErrorFromErrno(errno == ENOENT ? ENOTDIR : errno);  // no folder
  auto fail = [&tempPath](int err) {
    ::unlink(tempPath.c_str());
    return fileErrorFromErrno(err);
  };
  if (!writeAll(temp.get(), content)) return fail(errno);
  if (ownerOnly) mode = 0600;
  if ((old.get() >= 0 || ownerOnly) && ::fchmod(temp.get(), mode) != 0) return fail(errno);  // despite umask
  if (::fsync(temp.get()) != 0) return fail(errno);
  if (temp.release() != 0) return fail(errno);
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail(errno);

  std::string folder = folderOf(path);
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems cannot sync a folder; the rename itself has already happened.
  if (dir.get() >= 0 && ::fsync(dir.get()) != 0 && errno != EINVAL) return fileErrorFromErrno(errno);
  return {};
}

}  // namespace

FileError writeNewFileSynced(const std::string& path, ConstBytes content, mode_t mode) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fileErrorFromErrno(errno);
  Fd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (out.get() < 0) return fileErrorFromErrno(errno);
  if (!writeAll(out.get(), content) || ::fsync(out.get()) != 0 || out.release() != 0) {
    const int err = errno;
    ::unlink(path.c_str());
    return fileErrorFromErrno(err);
  }
  return {};
}

FileError atomicRewrite(const std::string& path, ConstBytes content) { return rewrite(path, content, false); }

FileError atomicRewritePrivate(const std::string& path, ConstBytes content) { return rewrite(path, content, true); }

}  // namespace brisko
