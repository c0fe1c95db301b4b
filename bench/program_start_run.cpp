/*
 * Measures the time from fork until a program's dialog log holds an expected text, and the
 * program's peak memory at that moment. startBenchmark locates the program, has the data folder
 * written and calls printStartRuns, which repeats startUntilReady and sums up the runs. Parent and
 * child communicate through files in the work folder: the child gets the paths of script and log
 * from its environment, and the parent polls the log.
 */
#include "bench/program_start_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/ledger_folder_generator.h"

namespace brisko::bench {

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, which the polling relies on until the child has created
// its log.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// VmHWM of the process in kB, 0 when it cannot be read.
long peakKilobytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    // Offset 6 skips "VmHWM:"; strtol passes over the blanks and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace

std::string programBeside(const std::string& name) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / name;
  if (fs::exists(program)) return program.string();
  std::fprintf(stderr, "%s not found beside this program (%s)\n", name.c_str(), program.c_str());
  return {};
}

std::string makeStartWorkFolder(const std::string& prefix) {
  const std::string work = makeTempFolder(prefix);
  for (const char* sub : {"data", "programs", "runtime"}) fs::create_directories(fs::path(work) / sub);
  // Qt expects the XDG runtime directory to be open to its owner alone.
  fs::permissions(fs::path(work) / "runtime", fs::perms::owner_all);
  return work;
}

std::string startLog(const std::string& work) { return fileText(fs::path(work) / "dialogs.log"); }

StartRun startUntilReady(const std::string& program, const std::string& data, const std::string& work,
                         const ReadyCommand& ready) {
  const fs::path dir(work);
  const fs::path log = dir / "dialogs.log";
  // A log left by the previous run would already hold the ready text and end this run at its first
  // poll.
  fs::remove(log);
  const fs::path script = dir / "ready.script";
  std::ofstream out(script);
  out << ready.before;
  if (ready.menuPath.empty()) {
    out << "mark ready\n";
  } else {
    out << "menu \"" << ready.menuPath << "\"\nanswer " << ready.answer << "\n";
  }
  out << "timeout 60\n";
  // Closed before the fork, so the child finds the whole script and inherits no unwritten buffer.
  out.close();
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("BRISKO_PROGRAM_DIR", (dir / "programs").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    setenv("BRISKO_UI_SCRIPT", script.c_str(), 1);
    setenv("BRISKO_DIALOG_LOG", log.c_str(), 1);
    const std::string name = fs::path(program).filename();
    execl(program.c_str(), name.c_str(), data.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit leaves the parent's exit handlers and copied stdio
    // buffers alone.
    _exit(127);
  }
  StartRun run;
  // 120,000 waits of 500 microseconds make at least 60 seconds, the same as the script's timeout.
  for (int waited = 0; waited < 120000; ++waited) {
    if (fileText(log).find(ready.readyText) != std::string::npos) {
      run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // Read before the kill, because an ended process no longer reports its memory.
      run.peakKb = peakKilobytes(pid);
      break;
    }
    // The child has ended and is reaped here, so its pid must not reach the kill below; ms stays
    // -1.
    if (waitpid(pid, nullptr, WNOHANG) == pid) return run;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid, SIGKILL);  // no exit road: the folder stays as generated
  waitpid(pid, nullptr, 0);
  return run;
}

bool printStartRuns(const std::string& program, const std::string& data, const std::string& work, int runs,
                    const ReadyCommand& ready) {
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    const StartRun run = startUntilReady(program, data, work, ready);
    if (run.ms < 0) {
      std::fprintf(stderr, "run %d: %s never became ready (log: %s)\n", i + 1, program.c_str(), startLog(work).c_str());
      return false;
    }
    std::printf("run %d: ready after %.1f ms, peak memory %ld kB\n", i + 1, run.ms, run.peakKb);
    if (i == 0) std::printf("  it said: %s", startLog(work).c_str());
    times.push_back(run.ms);
    peak = std::max(peak, run.peakKb);
  }
  std::sort(times.begin(), times.end());
  // With 5 runs the median is index 2, the middle one; with 4 it is also index 2, the upper of the
  // two middle ones. At least one run is needed.
  std::printf("start to ready: median %.1f ms, best %.1f ms (aim: under 200 ms); peak memory %.1f MB\n",
              times[times.size() / 2], times.front(), static_cast<double>(peak) / 1024.0);
  return true;
}

int startBenchmark(int argc, char** argv, const std::string& program,
                   const std::function<std::string(const std::string& data)>& writeData, const ReadyCommand& ready) {
  // Text that is not a number becomes 0 in atoi and is raised to 1 run.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string path = programBeside(program);
  if (path.empty()) return 1;
  const std::string work = makeStartWorkFolder(program + "_start");
  const std::string data = work + "data/";
  std::printf("folder: %s\n", writeData(data).c_str());
  const bool ran = printStartRuns(path, data, work, runs, ready);
  fs::remove_all(work);
  return ran ? 0 : 1;
}

}  // namespace brisko::bench
