// The payroll check run on the full-size payroll folder: 500 employees, 26,000 weekly checks in
// KVPR.PRC, the last week's 500 numbered and "printed" (the printing itself left out: the
// pages go to a surface that records nothing). Prints the year's totals for the period plus
// the run, beside a floor measured in the same run on the same bytes: reading KVPR.PRC and
// writing the week's records back in place, synced once.
// Run: bench_payroll_check_run [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_steps.h"
#include "bench/ledger_folder_generator.h"
#include "bench/payroll/payroll_folder_generator.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/reports/check_run.h"
#include "payroll/reports/report_state.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::payroll;
using namespace brisko::bench;

// Answers every question yes and prints nothing.
struct SilentIo : CheckRunIo {
  std::string askStartNumber(const std::string&) override { return "10001"; }
  bool selectPrinter() override { return true; }
  void loadLogo() override {}
  bool progress(double) override { return true; }
  bool askStubs() override { return true; }
  bool startPage(bool) override { return true; }
  void printMicrFace(std::int32_t) override {}
  void printCheck(const PayrollPrcRec&, int, const EmpTotals&) override {}
  void endPage() override {}
  void endDocument(bool) override {}
  void warnNumberWrapped() override {}
  void reportWriteError(const FileError&) override {
    std::fprintf(stderr, "a check number could not be written\n");
    std::exit(1);
  }
};

// A fresh copy of the generated folder, loaded as the program loads it.
void loadCopy(const std::string& source, const std::string& folder, PayrollStore& s) {
  copyFolder(source, folder);
  if (LoadAllData(s, folder, {}).status != LoadStatus::Loaded) fail("the payroll folder did not load");
}

double timeCheckRun(const PayrollFolder& source, const std::string& folder, int* printed, double* totalsMs) {
  PayrollStore s;
  loadCopy(source.path, folder, s);
  const Clock::time_point start = Clock::now();
  ReportState r;
  r.FirstCheck = source.checks - source.unnumbered + 1;
  r.LastCheck = source.checks;
  if (!CalcBalances(r, s, r.FirstCheck, r.LastCheck)) fail("the totals were not worked out");
  *totalsMs = msSince(start);
  SilentIo io;
  const CheckRunResult result = CheckRun(s, r, io);
  const double ms = msSince(start);
  if (result.aborted || readCheck(s, source.checks).CheckNumber != std::to_string(10000 + source.unnumbered)) {
    fail("the run did not number the week");
  }
  *printed = result.printed;
  s.PrcFile.close();
  return ms;
}

double timeFloor(const PayrollFolder& source, const std::string& folder) {
  copyFolder(source.path, folder);
  const Clock::time_point start = Clock::now();
  std::ifstream in(folder + "KVPR.PRC", std::ios::binary);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  const std::size_t week = static_cast<std::size_t>(source.unnumbered) * PayrollPrcRec::kLength;
  const int fd = ::open((folder + "KVPR.PRC").c_str(), O_WRONLY);
  if (fd < 0 || ::pwrite(fd, bytes.data() + bytes.size() - week, week, static_cast<off_t>(bytes.size() - week)) !=
                    static_cast<ssize_t>(week) ||
      ::fsync(fd) != 0) {
    std::exit(1);
  }
  ::close(fd);
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string work = makeTempFolder("payroll_check_run");
  const std::string folder = work + "data/";
  fs::create_directories(work + "source");
  const PayrollFolder source = writePayrollFolder(work + "source/");
  std::printf("folder: %d employees, %d weekly paychecks, the last week's %d to number\n", source.employees,
              source.checks, source.unnumbered);
  int printed = 0;
  double totals = 1e300;
  const double run = bestOf(runs, [&] {
    double t = 0;
    const double ms = timeCheckRun(source, folder, &printed, &t);
    totals = std::min(totals, t);
    return ms;
  });
  const double floor = bestOf(runs, [&] { return timeFloor(source, folder); });
  std::printf("year totals and check run of %d checks: %.1f ms, of it the totals %.1f ms (floor %.1f ms, %.1fx; aim "
              "under 1 s)\n",
              printed, run, totals, floor, run / floor);
  fs::remove_all(work);
  return 0;
}
