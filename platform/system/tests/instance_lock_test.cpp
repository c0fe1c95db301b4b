/*
 * Checks who may hold a lock name and when it becomes free: across processes, between two objects
 * of one process, and after starting another program. The cross-process test needs LockingChild, a
 * real second process, because the lock must also vanish when its holder ends without releasing
 * it. The other tests cover the lock file's name, the default folder and a folder that is missing.
 */
#include "platform/system/instance_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/system/process.h"
#include "platform/testing/holding_child.h"
#include "platform/testing/temp_folder.h"

namespace brisko::system {
namespace {

using Result = InstanceLock::Result;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;

// A child process that holds the lock until told to end.
class LockingChild : public brisko::testing::HoldingChild {
 public:
  LockingChild(const std::string& name, const std::string& folder)
      : HoldingChild([name, folder] {
          // Kept for the child's life: it ends with _exit, which runs no destructors.
          static InstanceLock* lock = new InstanceLock(name, folder);
          // The result is what the parent later reads through acquired().
          return lock->tryAcquire() == Result::Acquired;
        }) {}
  bool acquired() const { return took(); }
};

TEST(InstanceLockTest, HeldByAnotherProcessUntilItEnds) {
  TempFolder dir;
  LockingChild child("KVGL", dir.path());
  // Without this the next check could pass or fail for the wrong reason, as nobody might hold the
  // name.
  ASSERT_TRUE(child.acquired());

  InstanceLock lock("KVGL", dir.path());
  EXPECT_EQ(lock.tryAcquire(), Result::HeldElsewhere);
  EXPECT_FALSE(lock.held());
  InstanceLock other("KVAP", dir.path());
  EXPECT_EQ(other.tryAcquire(), Result::Acquired);

  child.end();
  // The earlier failed try left the object unheld and reusable, so the same object can simply try
  // again.
  EXPECT_EQ(lock.tryAcquire(), Result::Acquired);
  EXPECT_EQ(lock.tryAcquire(), Result::Acquired);  // holding it already
}

TEST(InstanceLockTest, ReleasedLockIsFreeAgain) {
  TempFolder dir;
  InstanceLock first("KVPR", dir.path());
  // flock belongs to the open file, and each object opens its own, so two objects conflict even
  // inside one process.
  InstanceLock second("KVPR", dir.path());
  ASSERT_EQ(first.tryAcquire(), Result::Acquired);
  EXPECT_EQ(second.tryAcquire(), Result::HeldElsewhere);
  first.release();
  EXPECT_EQ(second.tryAcquire(), Result::Acquired);
}

TEST(InstanceLockTest, ProgramsWeStartDoNotKeepOurLock) {
  TempFolder dir;
  InstanceLock lock("KVAR", dir.path());
  ASSERT_EQ(lock.tryAcquire(), Result::Acquired);
  // The program is still sleeping when the lock is released below. Had it inherited the
  // descriptor, the lock would stay held until it ended.
  ASSERT_TRUE(spawnDetached("sleep", {"1"}));
  lock.release();
  InstanceLock next("KVAR", dir.path());
  EXPECT_EQ(next.tryAcquire(), Result::Acquired);
}

TEST(InstanceLockTest, NameStaysOneFileInTheFolder) {
  TempFolder dir;
  InstanceLock lock("../x/KV", dir.path());
  // Slashes become "_" but dots stay, so "../x/KV" cannot leave the folder; dir.path() already
  // ends in "/".
  EXPECT_EQ(lock.path(), dir.path() + ".._x_KV.lock");
  EXPECT_EQ(lock.tryAcquire(), Result::Acquired);
}

TEST(InstanceLockTest, DefaultsToTheRuntimeFolder) {
  TempFolder dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());
  InstanceLock lock("KVBUDGET");
  EXPECT_EQ(lock.path(), dir.path() + "KVBUDGET.lock");
  EXPECT_EQ(lock.tryAcquire(), Result::Acquired);
}

TEST(InstanceLockTest, MissingFolderFails) {
  // Opening the lock file can create the file but not its folders, so this is Failed and not
  // HeldElsewhere.
  InstanceLock lock("KVGL", "/nonexistent/folder");
  EXPECT_EQ(lock.tryAcquire(), Result::Failed);
}

}  // namespace
}  // namespace brisko::system
