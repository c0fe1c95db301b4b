/*
 * Answers the programs' start-up calls, mostly with fixed results; only SETMUTEX touches the
 * shared state.
 */
#include "library/frame/startup_calls.h"

#include <memory>

#include "library/frame/library_state.h"
#include "platform/system/instance_lock.h"
#include "platform/system/sleep.h"

using brisko::system::InstanceLock;

std::int32_t TESTDLL(std::int16_t version) { return version < 75 ? -1 : 0; }

bool SETMUTEX(std::string& name) {
  auto& locks = libraryState().instanceLocks;
  auto lock = std::make_unique<InstanceLock>(name);
  for (const auto& held : locks) {
    // Comparing paths finds a name this process already holds, so it isn't locked a second time.
    if (held->path() == lock->path()) return true;
  }
  switch (lock->tryAcquire()) {
    case InstanceLock::Result::Acquired:
      // Moving the lock into the state keeps it past this call.
      locks.push_back(std::move(lock));
      return true;
    case InstanceLock::Result::HeldElsewhere:
      return false;
    case InstanceLock::Result::Failed:
      break;
  }
  return true;
}

void SPEEDSETTINGS(std::int32_t) {}

std::int32_t ISNT() { return -1; }

void DELAY(std::int16_t seconds) { brisko::system::sleepSeconds(seconds); }
