// The year's forms on the full-size payroll folder (500 employees, a year of 26,000 weekly
// paychecks), printed on the recording surface:
// - the quarter's 941: the last quarter's checks found, the year's totals worked out at the
//   quarter's end, and the return (pages 1 and 2) and its liability schedule, as the report
//   screen runs them with "Quarter" chosen;
// - the year's W-2s of every employee, two up on plain paper, as the W-2 screen's run prints
//   them: the year's data read and summed, then each employee's amounts and forms.
// Prints each beside a floor measured in the same run on the same bytes: reading KVPR.PRC
// (and KVPR.EMP for the W-2s) and writing the recorded pages.
// Run: bench_payroll_forms [runs]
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
#include "library/entry/person_name.h"
#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/tax_form_run.h"
#include "payroll/reports/w2_paper_forms.h"
#include "payroll/reports/w2_run.h"
#include "shell/report_output.h"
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

// The W-2 run's dialogs and job on the recording printer: the copy type asked for plain paper
// answered with Copy A; a message (none is due on a sound folder) ends the benchmark.
class RecordedW2Io : public W2RunIo {
 public:
  bool selectPrinter() override { return true; }
  bool startJob() override {
    startRecordedJob("KVPR W-2/W-3 Printing");
    return true;
  }
  int printerResolution() override { return PRNRES(); }
  std::string askInput(const shell::InputRequest&, bool) override { return "0"; }
  int showMessage(const std::string& text, int, int, bool) override {
    fail("the W-2 run said: " + text);
  }
  bool aborted() override { return shell::reportOutput().AbortPrint != 0; }
  void status(const std::string&) override {}
  void enableControls(bool) override {}
  void endPage() override { PRNENDPAGE(); }
  void endJob() override { PRNENDDOC(); }
};

struct W2Run {
  double ms = 0;
  int employees = 0;
};

// The W-2 screen opened on the folder (the year read, the boxes built) and "Print" clicked with
// all employees, two up, plain paper.
W2Run timeW2s(const std::string& data, const PayrollCfgRec& cfg, RecordedPages& pages) {
  pages.clear();
  const Clock::time_point start = Clock::now();
  W2Showing sh;
  sh.year = readW2Data(data);
  if (!sh.year.found || sh.year.error) fail("the W-2 year was not read");
  sh.boxes = buildW2Boxes(cfg);
  sh.allocTips.assign(static_cast<std::size_t>(sh.year.empCount) + 2, Currency());
  const NameParser parse = [](std::string& full, std::string& first, std::string& middle, std::string& last) {
    PARSENAME(full, first, middle, last);
  };
  W2RunChoice choice;
  choice.mode = kW2All;
  choice.twoUp = true;
  choice.plainPaper = true;
  RecordedW2Io io;
  W2PaperForms forms(parse);
  PrintW2Run(io, forms, sh, cfg, choice, parse, false);
  if (shell::reportOutput().AbortPrint != 0) fail("the W-2 run stopped");
  return {msSince(start), sh.year.empCount};
}

double timeW2Floor(const std::string& data, const RecordedPages& pages, const std::string& out) {
  const Clock::time_point start = Clock::now();
  const std::size_t read = readAll(data + "KVPR.PRC").size() + readAll(data + "KVPR.EMP").size();
  writeUnsynced(out, pages.bytes());
  return read > 0 ? msSince(start) : 0;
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
  // The W-2 screen saves the program's data as it opens: the paycheck file is closed.
  s.PrcFile.close();
  W2Run w2;
  const double w2ms = bestOf(runs, [&] {
    w2 = timeW2s(data, s.Cfg, pages);
    return w2.ms;
  });
  const double w2Floor = bestOf(runs, [&] { return timeW2Floor(data, pages, work + "pages.txt"); });
  std::printf("W-2s of %d employees, two up on plain paper: %.1f ms, %d pages of %zu lines (floor %.1f ms, %.1fx; "
              "aim under 1 s)\n",
              w2.employees, w2ms, pages.pages(), pages.lines.size(), w2Floor, w2ms / w2Floor);
  stopRecording();
  fs::remove_all(work);
  return 0;
}
