// Blocking waits for the few places that pause on purpose.
#pragma once

namespace brisko::system {

// Sleeps the whole number of seconds, resuming after signals; 0 or less returns at once.
void sleepSeconds(int seconds);
// The same for milliseconds.
void sleepMilliseconds(int ms);

}  // namespace brisko::system
