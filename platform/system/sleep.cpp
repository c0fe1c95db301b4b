/*
 * Sleeps through nanosleep, which writes the unslept time back so that a signal does not shorten
 * the wait.
 */
#include "platform/system/sleep.h"

#include <errno.h>
#include <time.h>

namespace brisko::system {

void sleepMilliseconds(int ms) {
  if (ms <= 0) return;
  // 1500 ms becomes 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a full second or
  // more.
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void sleepSeconds(int seconds) {
  if (seconds > 0) sleepMilliseconds(seconds * 1000);
}

}  // namespace brisko::system
