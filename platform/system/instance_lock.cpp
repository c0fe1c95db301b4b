#include "platform/system/instance_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/special_folders.h"

namespace brisko::system {

namespace {

// The name becomes one file name inside the folder, whatever characters it holds.
std::string lockFileName(const std::string& name) {
  std::string file = name.empty() ? "_" : name;
  for (char& c : file) {
    if (c == '/' || c == '\0') c = '_';
  }
  return file + ".lock";
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name, const std::string& folder) {
  const std::string dir = folder.empty() ? runtimeFolder() : folder;
  if (!dir.empty()) path_ = dir + (dir.back() == '/' ? "" : "/") + lockFileName(name);
}

InstanceLock::~InstanceLock() { release(); }

InstanceLock::Result InstanceLock::tryAcquire() {
  if (held()) return Result::Acquired;
  if (path_.empty()) return Result::Failed;
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
  }
  // The file stays in place when released: removing it would let two processes lock two
  // different files of the same name.
  fd_ = fd;
  return Result::Acquired;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace brisko::system
