// Starts Brisko32 (beside this program) headless on the benchmarks' full-size client folder,
// every program's files in it: the ledger's year (32,760 transactions, 2,000 accounts) with a
// budget for every account, payables (32,760 records, 4,600 vendors), payroll (500 employees, a
// year of weekly paychecks), receivables (2,000 customers, 100 periods) and 5,000 entered names.
// The six programs stand in its program folder, as installed, so that the menu reads their
// versions. Reports the time from the start of the process until the window, the folder heading
// its list, is idle, with the process's peak resident memory. Run: bench_menu_start [runs]
#include <filesystem>
#include <string>

#include "bench/budget_load/budget_folder_generator.h"
#include "bench/labels/labels_file_generator.h"
#include "bench/ledger_folder_generator.h"
#include "bench/payables/payables_folder_generator.h"
#include "bench/payroll/payroll_folder_generator.h"
#include "bench/program_start_run.h"
#include "bench/receivables/receivables_folder_generator.h"

int main(int argc, char** argv) {
  using namespace brisko::bench;
  namespace fs = std::filesystem;
  const auto write = [](const std::string& data) {
    const std::string programs = (fs::path(data).parent_path().parent_path() / "programs").string() + "/";
    for (const char* program : {"KVGL", "KVBUDGET", "KVAP", "KVPR", "KVAR", "KVLBL"}) {
      const std::string built = programBeside(program);
      if (!built.empty()) fs::create_symlink(built, programs + program);
    }
    writeLedgerFolder(data);
    writeBudgetFiles(data);
    writePayablesFolder(data);
    writePayrollFolder(data);
    writeReceivablesFolder(data, programs);
    writeLabelsFile(data);
    return std::string("every program's files of one client, the six programs in the program folder");
  };
  // The menu has no command that answers with a message of its own once the list is filled;
  // the script's mark, reached once the window is idle, stands for one.
  return startBenchmark(argc, argv, "Brisko32", write, {.menuPath = "", .readyText = "mark"});
}
