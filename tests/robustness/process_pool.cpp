/*
 * Runs queued programs as parallel child processes and reports how each ended through a callback.
 * submit only queues; wait starts children up to the limit, polls them, kills those past their
 * deadline or found to have run away, and calls back after reaping. Between fork and exec the
 * child sets up its own output, folder, limits and rights, so this process keeps its own. There
 * are no locks: submit, dropQueued and wait share the queue and belong on one thread.
 */
#include "tests/robustness/process_pool.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

extern char** environ;

namespace brisko::robustness {

namespace {

// Root passes file permissions through two capabilities; the child drops them for good, from
// its bounding and inheritable sets too, so that the program it becomes has neither.
void dropPermissionOverride() {
  if (::geteuid() != 0) return;
  // For root, execve rebuilds the permitted set from the inheritable and bounding sets, so
  // clearing only the current sets would be undone there.
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return;
  // Version 3 spreads the sets over two 32-bit words; these capabilities are numbers 1 and 2, so
  // the mask is 0xFFFFFFF9 and only data[0] changes.
  const std::uint32_t keep = ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  data[0].effective &= keep;
  data[0].permitted &= keep;
  data[0].inheritable &= keep;
  ::syscall(SYS_capset, &header, data);
}

[[noreturn]] void becomeChild(const ProcessSpec& spec, char* const argv[], char* const envp[]) {
  ::setpgid(0, 0);
  // Opened before chdir, so a relative path counts from the parent's folder, and before the rights
  // are dropped.
  const int out = ::open(spec.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  if (in >= 0) ::dup2(in, 0);
  if (!spec.workingFolder.empty() && ::chdir(spec.workingFolder.c_str()) != 0) ::_exit(127);
  const rlimit size{spec.maxFileBytes, spec.maxFileBytes};
  ::setrlimit(RLIMIT_FSIZE, &size);
  const rlimit core{0, 0};
  ::setrlimit(RLIMIT_CORE, &core);
  dropPermissionOverride();
  ::execve(spec.executable.c_str(), argv, envp);
  // Reached only when execve fails; the parent then sees exit code 127, with started still true.
  const char message[] = "cannot start the program\n";
  (void)!::write(2, message, sizeof message - 1);
  ::_exit(127);
}

}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& set,
                                         const std::vector<std::string>& unset) {
  std::vector<std::string> env;
  auto dropped = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    if (std::find(unset.begin(), unset.end(), name) != unset.end()) return true;
    return std::any_of(set.begin(), set.end(), [&name](const auto& kv) { return kv.first == name; });
  };
  for (char** e = environ; *e; ++e) {
    if (!dropped(*e)) env.emplace_back(*e);
  }
  // A name in both lists ends up set, since this comes after the dropping.
  for (const auto& [name, value] : set) env.push_back(name + "=" + value);
  return env;
}

void ProcessPool::submit(ProcessSpec spec, std::function<void(const ProcessEnd&)> done) {
  queue_.push_back({std::move(spec), std::move(done)});
}

std::vector<ProcessSpec> ProcessPool::dropQueued() {
  std::vector<ProcessSpec> dropped;
  for (Job& job : queue_) dropped.push_back(std::move(job.spec));
  queue_.clear();
  return dropped;
}

void ProcessPool::startNext() {
  Job job = std::move(queue_.front());
  queue_.pop_front();
  // The pointers refer to strings inside job, which must stay in place until the fork.
  std::vector<char*> argv;
  argv.push_back(job.spec.executable.data());
  for (std::string& a : job.spec.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : job.spec.env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) becomeChild(job.spec, argv.data(), envp.data());
  // With no child to wait for, the callback runs at once and nothing enters running_.
  if (pid < 0) {
    ProcessEnd end;
    end.started = false;
    job.done(end);
    return;
  }
  ::setpgid(pid, pid);  // also here, so that a kill right away reaches the group
  running_.push_back(
      {pid, std::chrono::steady_clock::now() + job.spec.limit, std::move(job.spec.runaway), std::move(job.done)});
}

void ProcessPool::wait() {
  auto nextLook = std::chrono::steady_clock::now();
  while (!queue_.empty() || !running_.empty()) {
    const bool look = std::chrono::steady_clock::now() >= nextLook;
    if (look) nextLook = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (!queue_.empty() && static_cast<int>(running_.size()) < parallel_) startNext();
    bool anyEnded = false;
    for (std::size_t i = 0; i < running_.size();) {
      Running& r = running_[i];
      int status = 0;
      ProcessEnd end;
      pid_t got = ::waitpid(r.pid, &status, WNOHANG);
      if (got == 0 && look && r.runaway) end.runaway = r.runaway();
      // The negative pid addresses the whole group. The blocking waitpid then reaps the child, and
      // status still tells if it had just ended by itself.
      if (got == 0 && (std::chrono::steady_clock::now() > r.deadline || !end.runaway.empty())) {
        ::kill(-r.pid, SIGKILL);
        got = ::waitpid(r.pid, &status, 0);
        end.timedOut = true;
      }
      if (got == 0) {
        ++i;
        continue;
      }
      ::kill(-r.pid, SIGKILL);  // whatever the program left running in its group
      if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
      if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
      // r refers into running_, so the callback is moved out before the erase. The next child then
      // slides into slot i, so i is not advanced.
      auto done = std::move(r.done);
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      anyEnded = true;
      done(end);
    }
    // After an end the loop goes straight round to fill the free place, also with jobs a callback
    // has just submitted.
    if (!anyEnded) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace brisko::robustness
