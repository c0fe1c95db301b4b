// Another process that takes something (a lock, an open data file) and keeps it until told to
// end: how tests show what a second program sees while the first holds a file.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace brisko::testing {

class HoldingChild {
 public:
  // Runs `take` in a forked child; the child keeps what it took until end() or destruction.
  explicit HoldingChild(const std::function<bool()>& take) {
    int ready[2];
    int finish[2];
    if (::pipe(ready) != 0 || ::pipe(finish) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(finish[1]);
      const char status = take() ? 'y' : 'n';
      (void)!::write(ready[1], &status, 1);
      char c;
      (void)!::read(finish[0], &c, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    finish_ = finish[1];
    char status = 0;
    took_ = ::read(ready[0], &status, 1) == 1 && status == 'y';
    ::close(ready[0]);
  }
  ~HoldingChild() { end(); }
  HoldingChild(const HoldingChild&) = delete;
  HoldingChild& operator=(const HoldingChild&) = delete;

  // Whether `take` succeeded in the child.
  bool took() const { return took_; }
  void end() {
    if (pid_ <= 0) return;
    ::close(finish_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int finish_ = -1;
  bool took_ = false;
};

}  // namespace brisko::testing
