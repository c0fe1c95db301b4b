// Starts KVGL (beside this program) headless on a full year's ledger folder and reports the
// time from the start of the process until its main window answers a menu command, and the
// process's peak resident memory at that point. Run: bench_ledger_start [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ledger_folder_generator.h"
#include "bench/program_start_run.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string kvgl = brisko::bench::programBeside("KVGL");
  if (kvgl.empty()) return 1;
  const std::string work = brisko::bench::makeStartWorkFolder("ledger_start");
  const brisko::bench::LedgerFolder folder = brisko::bench::writeLedgerFolder(work + "data/");
  std::printf("folder: %d transactions, %d accounts, %llu bytes\n", folder.transactions, folder.accounts,
              static_cast<unsigned long long>(folder.bytes));
  // The "Where am I?" message is the first thing the program can show once it is ready.
  const bool ran = brisko::bench::printStartRuns(
      kvgl, folder.path, work, runs, {.menuPath = "File/Where am I?", .readyText = "Accounting Period"});
  fs::remove_all(work);
  return ran ? 0 : 1;
}
