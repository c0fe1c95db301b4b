// Starts KVGL (beside this program) headless on a full year's ledger folder and reports the
// time from the start of the process until its main window answers a menu command, and the
// process's peak resident memory at that point. Run: bench_ledger_start [runs]
#include <string>

#include "bench/ledger_folder_generator.h"
#include "bench/program_start_run.h"

int main(int argc, char** argv) {
  using namespace brisko::bench;
  const auto write = [](const std::string& data) {
    const LedgerFolder folder = writeLedgerFolder(data);
    return std::to_string(folder.transactions) + " transactions, " + std::to_string(folder.accounts) + " accounts, " +
           std::to_string(folder.bytes) + " bytes";
  };
  // The "Where am I?" message is the first thing the program can show once it is ready.
  return startBenchmark(argc, argv, "KVGL", write,
                        {.menuPath = "File/Where am I?", .readyText = "Accounting Period"});
}
