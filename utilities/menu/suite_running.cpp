/*
 * Probes each program's instance lock in turn and stops at the first one held elsewhere; other
 * results count as not running.
 */
#include "utilities/menu/suite_running.h"

#include "platform/system/instance_lock.h"

namespace brisko::menu {

bool IsSuiteWindowOpen() {
  for (const char* prefix : {"KVGL", "KVBUDGET", "KVAP", "KVPR", "KVAR", "KVLBL", "KVCONV"}) {
    system::InstanceLock lock(prefix);
    if (lock.tryAcquire() == system::InstanceLock::Result::HeldElsewhere) return true;
  }
  return false;
}

}  // namespace brisko::menu
