// Starts KVGL (beside this program) headless on a full year's ledger folder and reports the
// time from the start of the process until its main window answers a menu command, and the
// process's peak resident memory at that point. Run: bench_ledger_start [runs]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ledger_folder_generator.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// VmHWM of the process in kB, 0 when it cannot be read.
long peakKilobytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

struct Run {
  double ms = -1;
  long peakKb = 0;
};

Run startOnce(const fs::path& kvgl, const std::string& data, const fs::path& work) {
  const fs::path log = work / "dialogs.log";
  fs::remove(log);
  const fs::path script = work / "ready.script";
  // The "Where am I?" message is the first thing the program can show once it is ready.
  std::ofstream(script) << "menu \"File/Where am I?\"\nanswer enter\ntimeout 60\n";
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("BRISKO_PROGRAM_DIR", (work / "programs").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("BRISKO_UI_SCRIPT", script.c_str(), 1);
    setenv("BRISKO_DIALOG_LOG", log.c_str(), 1);
    execl(kvgl.c_str(), "KVGL", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  for (int waited = 0; waited < 60000; ++waited) {
    if (fileText(log).find("Accounting Period") != std::string::npos) {
      run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      run.peakKb = peakKilobytes(pid);
      break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) return run;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid, SIGKILL);  // no exit road: the folder stays as generated
  waitpid(pid, nullptr, 0);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path kvgl = fs::read_symlink("/proc/self/exe").parent_path() / "KVGL";
  if (!fs::exists(kvgl)) {
    std::fprintf(stderr, "KVGL not found beside this program (%s)\n", kvgl.c_str());
    return 1;
  }
  const std::string work = brisko::bench::makeTempFolder("ledger_start");
  fs::create_directories(fs::path(work) / "data");
  fs::create_directories(fs::path(work) / "programs");
  fs::create_directories(fs::path(work) / "runtime");
  fs::permissions(fs::path(work) / "runtime", fs::perms::owner_all);
  const brisko::bench::LedgerFolder folder = brisko::bench::writeLedgerFolder(work + "data/");
  std::printf("folder: %d transactions, %d accounts, %llu bytes\n", folder.transactions, folder.accounts,
              static_cast<unsigned long long>(folder.bytes));
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    const Run run = startOnce(kvgl, folder.path, work);
    if (run.ms < 0) {
      std::fprintf(stderr, "run %d: KVGL never became ready (log: %s)\n", i + 1,
                   fileText(fs::path(work) / "dialogs.log").c_str());
      fs::remove_all(work);
      return 1;
    }
    std::printf("run %d: ready after %.1f ms, peak memory %ld kB\n", i + 1, run.ms, run.peakKb);
    if (i == 0) std::printf("  it said: %s", fileText(fs::path(work) / "dialogs.log").c_str());
    times.push_back(run.ms);
    peak = std::max(peak, run.peakKb);
  }
  std::sort(times.begin(), times.end());
  std::printf("start to ready: median %.1f ms, best %.1f ms (aim: under 500 ms); peak memory %.1f MB\n",
              times[times.size() / 2], times.front(), static_cast<double>(peak) / 1024.0);
  fs::remove_all(work);
  return 0;
}
