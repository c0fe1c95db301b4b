#include "platform/system/sleep.h"

#include <errno.h>
#include <time.h>

namespace brisko::system {

void sleepSeconds(int seconds) {
  if (seconds <= 0) return;
  timespec left{seconds, 0};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace brisko::system
