// The quarter's 941 on the full-size payroll folder (500 employees, a year of 26,000 weekly
// paychecks): the last quarter's checks found, the year's totals worked out at the quarter's
// end, and the return (pages 1 and 2) and its liability schedule printed on the recording
// surface, as the report screen runs them with "Quarter" chosen. Prints each beside a floor
// measured in the same run on the same bytes: reading KVPR.PRC and writing the recorded pages.
// Run: bench_payroll_941 [runs]
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_steps.h"
#include "bench/ledger_folder_generator.h"
#include "bench/payroll/payroll_folder_generator.h"
#include "bench/print_recording.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/tax_form_run.h"
#include "runtime/day_date.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::payroll;
using namespace brisko::bench;

// The semiweekly question answered yes, every notice passed.
struct Answers : ReportDialogs {
  std::string askInput(const shell::InputRequest&) override { return ""; }
  int showMessage(const std::string&, int, int, bool) override { return 1; }
  void beep() override {}
};

// The entries dialog left as the figures fill it; the entries kept in the work folder.
struct EntriesIo : TaxFormIo {
  explicit EntriesIo(std::string folder) : folder_(std::move(folder)) {}
  void editForm941(TaxFormInfoRec&) override {}
  void editForm940(TaxFormInfoRec&) override {}
  TaxFormInfoPlace entriesPlace() override { return {folder_, folder_}; }
  void showFileError(const FileError&) override { fail("the 941 entries could not be kept"); }

 private:
  std::string folder_;
};

struct FormRun {
  double ms = 0;
  int quarterChecks = 0;
};

// One report of the report screen with the last quarter chosen: rptType 0 the return, 1 its
// liability schedule.
FormRun timeForm(PayrollStore& s, const std::string& work, int rptType, RecordedPages& pages) {
  const Clock::time_point start = Clock::now();
  const std::vector<DayNumber> endings = periodEndings(s, PeriodKind::Quarter);
  const CheckRange range = periodChecks(s, PeriodKind::Quarter, endings.back());
  ReportState r;
  r.FirstCheck = range.first;
  r.LastCheck = range.last;
  if (!CalcBalances(r, s, range.first, range.last)) fail("the totals were not worked out");
  Answers answers;
  EntriesIo io(work);
  ReportRun run{s, r, answers, {}};
  run.kind = PeriodKind::Quarter;
  run.today = dayNumberOf(2006, 1, 20);
  pages.clear();
  startRecordedJob("KVPR Reports");
  P941(run, rptType, io);
  endRecordedJob();
  if (ReportRun::aborted()) fail("the 941 run stopped");
  return {msSince(start), range.last - range.first + 1};
}

double timeFloor(const std::string& data, const RecordedPages& pages, const std::string& out) {
  const Clock::time_point start = Clock::now();
  const std::vector<std::uint8_t> prc = readAll(data + "KVPR.PRC");
  writeUnsynced(out, pages.bytes());
  return prc.empty() ? 0 : msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string work = makeTempFolder("payroll_941");
  fs::create_directory(work + "runtime");
  fs::permissions(work + "runtime", fs::perms::owner_all);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", (work + "runtime").c_str(), 1);
  QApplication app(argc, argv);
  const std::string data = work + "data/";
  fs::create_directories(data);
  const PayrollFolder folder = writePayrollFolder(data);
  std::printf("folder: %d employees, %d weekly paychecks\n", folder.employees, folder.checks);
  useProgramShell(shell::ProgramKind::Payroll, data, "KVPR.CFG");
  PayrollStore s;
  if (LoadAllData(s, data, {}).status != LoadStatus::Loaded) fail("the payroll folder did not load");

  RecordedPages pages;
  recordPrinting(pages);
  for (const auto& [rptType, name] : {std::pair{0, "941 (pages 1 and 2)"}, std::pair{1, "941-B schedule"}}) {
    FormRun form;
    const double ms = bestOf(runs, [&] {
      form = timeForm(s, work, rptType, pages);
      return form.ms;
    });
    const double floor = bestOf(runs, [&] { return timeFloor(data, pages, work + "pages.txt"); });
    std::printf("%s of the last quarter (%d checks): %.1f ms, %d pages of %zu lines (floor %.1f ms, %.1fx; aim "
                "under 1 s)\n",
                name, form.quarterChecks, ms, pages.pages(), pages.lines.size(), floor, ms / floor);
  }
  stopRecording();
  s.PrcFile.close();
  fs::remove_all(work);
  return 0;
}
