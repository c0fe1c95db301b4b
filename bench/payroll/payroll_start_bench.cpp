// Starts KVPR (beside this program) headless on the full-size payroll folder, 500 employees
// and a year of 26,000 weekly paychecks, and reports the time from the start of the process
// until its main window answers a menu command, with the process's peak resident memory.
// Run: bench_payroll_start [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/payroll/payroll_folder_generator.h"
#include "bench/program_start_run.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string kvpr = brisko::bench::programBeside("KVPR");
  if (kvpr.empty()) return 1;
  const std::string work = brisko::bench::makeStartWorkFolder("payroll_start");
  const brisko::bench::PayrollFolder folder = brisko::bench::writePayrollFolder(work + "data/");
  std::printf("folder: %d employees, %d paychecks, %llu bytes\n", folder.employees, folder.checks,
              static_cast<unsigned long long>(folder.bytes));
  // The start warns that the tax tables are not this year's; the new-year question needs the
  // paychecks loaded, and No leaves everything as it was.
  const bool ran = brisko::bench::printStartRuns(kvpr, folder.path, work, runs,
                                                 {.menuPath = "File/Start a New Year",
                                                  .readyText = "Start a New Year?",
                                                  .answer = "No",
                                                  .before = "otherwise answer Continue\n"});
  fs::remove_all(work);
  return ran ? 0 : 1;
}
