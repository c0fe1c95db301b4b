// Runs programs as child processes, several at a time, each under a time limit. A child runs
// in its own process group, which is killed whole when the limit passes; its output goes to a
// file; it cannot write files past a size limit (a runaway writer dies with SIGXFSZ) and leaves
// no core file. Run as root, the child gives up its right to read and write past file
// permissions, so that an unreadable file or a read-only folder is what it is for a user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace brisko::robustness {

struct ProcessSpec {
  std::string executable;
  std::vector<std::string> args;
  std::vector<std::string> env;  // the whole environment, "NAME=value"
  std::string outputFile;        // stdout and stderr
  std::string workingFolder;     // the child's current folder; empty: this process's
  std::chrono::milliseconds limit{60000};
  std::uint64_t maxFileBytes = 256ull << 20;
  // Looked at now and then while the child runs: a non-empty answer says why it has run away
  // (the same dialog shown over and over, say), and the child is killed as if out of time.
  std::function<std::string()> runaway;
};

struct ProcessEnd {
  bool timedOut = false;  // killed when the limit passed, or when it ran away
  std::string runaway;    // why it was found to have run away
  int signal = 0;         // the signal that ended it, 0 when it exited
  int exitCode = 0;
  bool started = true;
};

class ProcessPool {
 public:
  explicit ProcessPool(int parallel) : parallel_(parallel < 1 ? 1 : parallel) {}
  ProcessPool(const ProcessPool&) = delete;
  ProcessPool& operator=(const ProcessPool&) = delete;

  // `done` runs in this process when the child has ended; it may submit more.
  void submit(ProcessSpec spec, std::function<void(const ProcessEnd&)> done);
  // Runs until every submitted child, and every child submitted meanwhile, has ended.
  void wait();
  // Drops the children not started yet, returned for what was made ready for them; those
  // running go on to their end.
  std::vector<ProcessSpec> dropQueued();

 private:
  struct Job {
    ProcessSpec spec;
    std::function<void(const ProcessEnd&)> done;
  };
  struct Running {
    pid_t pid;
    std::chrono::steady_clock::time_point deadline;
    std::function<std::string()> runaway;
    std::function<void(const ProcessEnd&)> done;
  };
  void startNext();

  int parallel_;
  std::deque<Job> queue_;
  std::vector<Running> running_;
};

// The environment of this process as "NAME=value" texts, with `set` laid over it and the names
// in `unset` left out.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& set,
                                         const std::vector<std::string>& unset);

}  // namespace brisko::robustness
