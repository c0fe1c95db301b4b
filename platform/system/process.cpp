#include "platform/system/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace brisko::system {

namespace {

// argv for posix_spawn, built before any fork so the child only reads it.
class Argv {
 public:
  Argv(const std::string& program, const std::vector<std::string>& args) {
    strings_.reserve(args.size() + 1);
    strings_.push_back(program);
    strings_.insert(strings_.end(), args.begin(), args.end());
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  char* const* get() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// Spawn attributes that give the new program default signal handling and an empty mask,
// whatever our own process has set up.
class CleanAttributes {
 public:
  explicit CleanAttributes(bool newSession) {
    posix_spawnattr_init(&attr_);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (newSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr_, flags);
  }
  ~CleanAttributes() { posix_spawnattr_destroy(&attr_); }
  CleanAttributes(const CleanAttributes&) = delete;
  CleanAttributes& operator=(const CleanAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

// Waits for a child; its exit code, or -1 when it did not exit normally.
int waitExitCode(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs and waits: the exit code, or -1. *startError gets the errno of a failed start, else 0.
int run(const std::string& program, const std::vector<std::string>& args, std::string* output,
        int* startError = nullptr) {
  if (startError != nullptr) *startError = program.empty() ? ENOENT : 0;
  if (program.empty()) return -1;
  Argv argv(program, args);
  CleanAttributes attr(false);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeFds[2] = {-1, -1};
  if (output != nullptr) {
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  }
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, attr.get(), argv.get(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    ::close(pipeFds[1]);
    if (rc == 0) {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
          output->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          break;
        }
      }
    }
    ::close(pipeFds[0]);
  }
  if (rc != 0) {
    if (startError != nullptr) *startError = rc;
    return -1;
  }
  return waitExitCode(pid);
}

// An argument that begins with "-" would be taken as an option by the opener.
std::string asOpenerArgument(const std::string& pathOrUrl) {
  return !pathOrUrl.empty() && pathOrUrl[0] == '-' ? "./" + pathOrUrl : pathOrUrl;
}

}  // namespace

bool spawnDetached(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  Argv argv(program, args);
  CleanAttributes attr(true);
  // A short-lived middle process starts the program and exits at once, so the program is
  // handed to init and never waits as a zombie for us to reap it.
  const pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv.get()[0], nullptr, attr.get(), argv.get(), environ);
    ::_exit(rc == 0 ? 0 : 127);
  }
  return waitExitCode(middle) == 0;
}

int runAndWait(const std::string& program, const std::vector<std::string>& args) {
  return run(program, args, nullptr);
}

int runToEnd(const std::string& program, const std::vector<std::string>& args) {
  int startError = 0;
  run(program, args, nullptr, &startError);
  return startError;
}

int runAndRead(const std::string& program, const std::vector<std::string>& args,
               std::string& output) {
  output.clear();
  return run(program, args, &output);
}

std::string openCommand() {
  const char* custom = std::getenv("BRISKO_OPEN_COMMAND");
  return custom != nullptr && *custom != '\0' ? custom : "xdg-open";
}

bool openWithDesktop(const std::string& pathOrUrl) {
  if (pathOrUrl.empty()) return false;
  return spawnDetached(openCommand(), {asOpenerArgument(pathOrUrl)});
}

bool openDocumentAndWait(const std::string& path) {
  if (path.empty()) return false;
  return runAndWait(openCommand(), {asOpenerArgument(path)}) == 0;
}

}  // namespace brisko::system
