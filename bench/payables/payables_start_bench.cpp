// Starts KVAP (beside this program) headless on a full-size folder, 32,760 records of
// KVAP.INV in twelve periods, 4,600 vendors with their memos and a ledger of 2,000 accounts
// and a full year, and reports the time from the start of the process until its main window
// answers a menu command, with the process's peak resident memory.
// Run: bench_payables_start [runs]
#include <string>

#include "bench/ledger_folder_generator.h"
#include "bench/payables/payables_folder_generator.h"
#include "bench/program_start_run.h"
#include "formats/payables/payables_posting_cfg.h"

using namespace brisko;

int main(int argc, char** argv) {
  const auto write = [](const std::string& data) {
    const bench::LedgerFolder ledger = bench::writeLedgerFolder(data);
    bench::writePayablesFolder(data);
    return std::to_string(kMaxPayablesRecords) + " KVAP.INV records, " + std::to_string(bench::kPayablesVendors) +
           " vendors, " + std::to_string(ledger.accounts) + " accounts, " + std::to_string(ledger.transactions) +
           " ledger transactions";
  };
  // The "Where am I?" message is the first thing the program can show once it is ready.
  return bench::startBenchmark(argc, argv, "KVAP", write,
                               {.menuPath = "File/Where am I?", .readyText = "Accounting Period Number"});
}
