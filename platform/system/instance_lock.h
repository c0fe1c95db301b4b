// A lock that one process at a time holds under a name, for "only one copy runs" tests:
// a lock file per name in the user's runtime folder, held with flock. The system drops the
// lock when the holding process ends, however it ends; programs it starts do not inherit it.
#pragma once

#include <string>

namespace brisko::system {

class InstanceLock {
 public:
  enum class Result {
    Acquired,       // this object holds the name now
    HeldElsewhere,  // another holder has it (another process, or another lock object)
    Failed,         // no lock file could be made; nothing is known about other holders
  };

  // A lock on `name` in `folder`, the user's runtime folder when `folder` is empty.
  explicit InstanceLock(const std::string& name, const std::string& folder = {});
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock without waiting; Acquired again when this object already holds it.
  Result tryAcquire();
  bool held() const { return fd_ >= 0; }
  void release();
  // The lock file; "" when there is no runtime folder.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace brisko::system
