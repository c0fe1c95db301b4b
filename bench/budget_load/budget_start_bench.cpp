// Starts KVBUDGET (beside this program) headless on the full-size ledger folder (32,760
// transactions, 2,000 accounts) with a budget for every account, and reports the time from
// the start of the process until its main window answers a menu command, with the process's
// peak resident memory. Run: bench_budget_start [runs]
#include <string>

#include "bench/budget_load/budget_folder_generator.h"
#include "bench/ledger_folder_generator.h"
#include "bench/program_start_run.h"

int main(int argc, char** argv) {
  using namespace brisko::bench;
  const auto write = [](const std::string& data) {
    const LedgerFolder folder = writeLedgerFolder(data);
    const std::size_t budgets = writeBudgetFiles(data);
    return std::to_string(folder.transactions) + " transactions, " + std::to_string(folder.accounts) +
           " accounts, " + std::to_string(budgets) + " budget records";
  };
  // The About box reads nothing more; it shows once the window takes commands.
  return startBenchmark(argc, argv, "KVBUDGET", write,
                        {.menuPath = "Help/About (Version Info)", .readyText = "Version"});
}
