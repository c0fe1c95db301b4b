// A stand-in for a suite program in the menu's tests, copied into a test's program folder under
// a program's name. It carries the build's version marker and, started as <path>:
//   - writes its arguments, one a line, to <path>.args (whole, by a rename);
//   - when <path>.hold names a lock (e.g. KVAP), leaves a process behind that holds that
//     program's single-instance lock, writes its id to <path>.holder and waits to be ended.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/system/instance_lock.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWhole(const std::string& path, const std::string& text) {
  std::ofstream(path + ".tmp") << text;
  std::rename((path + ".tmp").c_str(), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = argv[0];
  std::string args;
  for (int i = 1; i < argc; ++i) args += std::string(argv[i]) + "\n";

  std::string lock = readAll(self + ".hold");
  while (!lock.empty() && (lock.back() == '\n' || lock.back() == ' ')) lock.pop_back();
  if (!lock.empty()) {
    int ready[2];
    if (::pipe(ready) != 0) return 1;
    const pid_t holder = ::fork();
    if (holder < 0) return 1;
    if (holder == 0) {
      brisko::system::InstanceLock held(lock);
      held.tryAcquire();
      writeWhole(self + ".holder", std::to_string(::getpid()));
      const char one = 1;
      if (::write(ready[1], &one, 1) != 1) return 1;
      for (;;) ::pause();  // until the test ends it
    }
    char one = 0;
    if (::read(ready[0], &one, 1) != 1) return 1;
  }
  writeWhole(self + ".args", args);
  return 0;
}
