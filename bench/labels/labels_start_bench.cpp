// Starts KVLBL (beside this program) headless on a full-size folder of the benchmarks' client,
// its own 5,000 entered names beside the payroll's employees and the ledger, and reports the
// time from the start of the process until its window has read the names and takes commands,
// with the process's peak resident memory. Run: bench_labels_start [runs]
#include <string>

#include "bench/labels/labels_file_generator.h"
#include "bench/ledger_folder_generator.h"
#include "bench/payroll/payroll_folder_generator.h"
#include "bench/program_start_run.h"

int main(int argc, char** argv) {
  using namespace brisko::bench;
  const auto write = [](const std::string& data) {
    writeLedgerFolder(data);
    writePayrollFolder(data);
    writeLabelsFile(data);
    return std::string("5000 entered names, 500 employees, the ledger");
  };
  // The entered names are the source the window opens on. It has no menu command that answers
  // with a message, so the script's mark, reached once the window is idle, stands for one.
  return startBenchmark(argc, argv, "KVLBL", write, {.menuPath = "", .readyText = "mark"});
}
