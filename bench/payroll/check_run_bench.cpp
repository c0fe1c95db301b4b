// The payroll check run on a full year of weekly paychecks: 500 employees, 26,000 checks in
// KVPR.PRC, the last week's 500 numbered and "printed" (the printing itself left out: the
// pages go to a surface that records nothing). Prints the year's totals for the period plus
// the run, beside a floor measured in the same run on the same bytes: reading KVPR.PRC and
// writing the week's records back in place, synced once.
// Run: bench_payroll_check_run [runs]
#include <algorithm>
#include <chrono>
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
#include "bench/record_writer.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/reports/check_run.h"
#include "payroll/reports/report_state.h"
#include "runtime/day_date.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::payroll;
using namespace brisko::bench;

constexpr int kEmployees = 500;
constexpr int kWeeks = 52;
constexpr int kChecks = kEmployees * kWeeks;

std::int32_t employeeKey(int i) { return 100000000 + i * 7919; }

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

void writePaychecks(const std::string& path) {
  std::vector<PayrollPrcRec> checks(static_cast<std::size_t>(kChecks));
  for (int w = 0; w < kWeeks; ++w) {
    for (int e = 0; e < kEmployees; ++e) {
      PayrollPrcRec& c = checks[static_cast<std::size_t>(w * kEmployees + e)];
      const std::int64_t gross = 40000 + 137 * e;
      c.EmployeeKey = employeeKey(e);
      c.CheckDate = dayNumberOf(2006, 1, 6) + 7 * w;
      c.CheckPayPeriods = 52;
      c.CheckNumber = w == kWeeks - 1 ? "" : std::to_string(1000 + w * kEmployees + e);
      c.Hours = 40;
      c.Amounts[kGrossPay] = Currency::fromCents(gross);
      c.Amounts[kSocSec] = Currency::fromCents(gross * 62 / 1000);
      c.Amounts[kMedicare] = Currency::fromCents(gross * 145 / 10000);
      c.Amounts[kNetPay] = Currency::fromCents(gross * 8 / 10);
    }
  }
  writeRecordFile(path, checks);
}


void freshCopy(const std::string& source, const std::string& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(source, folder + "KVPR.PRC");
}

double timeCheckRun(const std::string& source, const std::string& folder, int* printed, double* totalsMs) {
  freshCopy(source, folder);
  PayrollStore s;
  s.EmpCount = kEmployees;
  GrowEmpArray(s);
  for (int e = 0; e < kEmployees; ++e) {
    PayrollEmpRec& emp = s.EmpArray[static_cast<std::size_t>(e + 1)];
    emp.EmployeeKey = employeeKey(e);
    emp.EmpName = "Employee   " + std::to_string(e);
    emp.EmpPayPeriods = 52;
  }
  if (OpenDataFiles(s, folder).status != LoadStatus::Loaded) {
    std::fprintf(stderr, "KVPR.PRC did not open\n");
    std::exit(1);
  }
  const Clock::time_point start = Clock::now();
  ReportState r;
  r.FirstCheck = kChecks - kEmployees + 1;
  r.LastCheck = kChecks;
  if (!CalcBalances(r, s, r.FirstCheck, r.LastCheck)) std::exit(1);
  *totalsMs = msSince(start);
  SilentIo io;
  const CheckRunResult result = CheckRun(s, r, io);
  const double ms = msSince(start);
  if (result.aborted || readCheck(s, kChecks).CheckNumber.rfind("10500", 0) != 0) {
    std::fprintf(stderr, "the run did not number the week\n");
    std::exit(1);
  }
  *printed = result.printed;
  s.PrcFile.close();
  return ms;
}

double timeFloor(const std::string& source, const std::string& folder) {
  freshCopy(source, folder);
  const Clock::time_point start = Clock::now();
  std::ifstream in(folder + "KVPR.PRC", std::ios::binary);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  const std::size_t week = static_cast<std::size_t>(kEmployees) * PayrollPrcRec::kLength;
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
  writePaychecks(work + "KVPR.PRC");
  const std::string folder = work + "data/";
  std::printf("folder: %d employees, %d weekly paychecks, the last week's %d to number\n", kEmployees, kChecks,
              kEmployees);
  int printed = 0;
  double totals = 1e300;
  const double run = bestOf(runs, [&] {
    double t = 0;
    const double ms = timeCheckRun(work + "KVPR.PRC", folder, &printed, &t);
    totals = std::min(totals, t);
    return ms;
  });
  const double floor = bestOf(runs, [&] { return timeFloor(work + "KVPR.PRC", folder); });
  std::printf("year totals and check run of %d checks: %.1f ms, of it the totals %.1f ms (floor %.1f ms, %.1fx; aim "
              "under 1 s)\n",
              printed, run, totals, floor, run / floor);
  fs::remove_all(work);
  return 0;
}
