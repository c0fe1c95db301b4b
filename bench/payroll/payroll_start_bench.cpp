// Starts KVPR (beside this program) headless on the full-size payroll folder, 500 employees
// and a year of 26,000 weekly paychecks, and reports the time from the start of the process
// until its main window answers a menu command, with the process's peak resident memory.
// Run: bench_payroll_start [runs]
#include <string>

#include "bench/payroll/payroll_folder_generator.h"
#include "bench/program_start_run.h"

int main(int argc, char** argv) {
  using namespace brisko::bench;
  const auto write = [](const std::string& data) {
    const PayrollFolder folder = writePayrollFolder(data);
    return std::to_string(folder.employees) + " employees, " + std::to_string(folder.checks) + " paychecks, " +
           std::to_string(folder.bytes) + " bytes";
  };
  // The start warns that the tax tables are not this year's; the new-year question needs the
  // paychecks loaded, and No leaves everything as it was.
  return startBenchmark(argc, argv, "KVPR", write,
                        {.menuPath = "File/Start a New Year",
                         .readyText = "Start a New Year?",
                         .answer = "No",
                         .before = "otherwise answer Continue\n"});
}
