// Writes the General Ledger of a full-size folder (a year of 32,760 entries) to the report
// text file and compares the time with decoding the same records alone. Best of several runs.
#include <QtCore/QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/ledger_folder_generator.h"
#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_files.h"
#include "formats/ledger/ledger_trn.h"
#include "ledger/reports/report_run.h"
#include "runtime/record_file.h"
#include "shell/shell_globals.h"

namespace brisko::bench {
namespace {

constexpr int kRuns = 5;
using Clock = std::chrono::steady_clock;

// Keeps the fastest of kRuns calls, since other load on the machine tends to lengthen a run. The
// work is repeated in full, so whatever it accumulates grows with each call.
double bestSeconds(const std::function<void()>& work) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

std::vector<std::uint8_t> readAll(const std::string& path, std::size_t length) {
  RecordFile f = RecordFile::open(path, length, RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> bytes;
  f.readAll(bytes);
  return bytes;
}

int run() {
  const std::string folder = makeTempFolder("ledger_report_bench");
  const LedgerFolder made = writeLedgerFolder(folder);
  const std::string coaPath = folder + ledgerFileName(LedgerYearSet::Current, LedgerFile::Coa);
  const std::string trnPath = folder + ledgerFileName(LedgerYearSet::Current, LedgerFile::Trn);
  const std::string cfgPath = folder + ledgerFileName(LedgerYearSet::Current, LedgerFile::Cfg);

  // These globals are shared by the whole process and are filled before the report runs. Params
  // keeps a pointer; the three fields after it are copied from the same parameters so that they
  // agree.
  shell::ShellGlobals& g = shell::shellGlobals();
  g.Params = &shell::programParams(shell::ProgramKind::Ledger);
  g.ProgramId = g.Params->programId;
  g.TwipsPerCol = g.Params->twipsPerCol;
  g.AmountFmt = g.Params->amountFormat;
  g.DataPath = folder;
  const LedgerCfgRec cfg = LedgerCfgRec::fromBytes(upgradeLedgerCfg(readAll(cfgPath, LedgerCfgRec::kLength)));
  g.Config = shell::ConfigRecord(shell::ProgramKind::Ledger, cfg.encode());

  const auto coaBytes = readAll(coaPath, LedgerCoaRec::kLength);
  std::vector<LedgerCoaRec> chart;
  // Stops before a trailing partial record. The first account lands at index 0 of chart.
  for (std::size_t off = 0; off + LedgerCoaRec::kLength <= coaBytes.size(); off += LedgerCoaRec::kLength) {
    chart.push_back(LedgerCoaRec::fromBytes(ConstBytes(coaBytes).subspan(off, LedgerCoaRec::kLength)));
  }
  RecordFile trn = RecordFile::open(trnPath, LedgerTrnRec::kLength, RecordFile::Mode::ReadOnly);
  std::array<std::uint8_t, LedgerTrnRec::kLength> buf{};
  // Record numbers start at 1. A failed read returns false and leaves e untouched. All calls share
  // buf, so each read overwrites the bytes of the one before.
  const ledger::EntryReader read = [&](std::int32_t r, LedgerTrnRec& e) {
    if (!trn.read(r, Bytes(buf))) return false;
    e.decode(ConstBytes(buf));
    return true;
  };

  // Gathers the amounts of all five baseline runs. Each generated period balances, so it must end
  // at zero, which the exit code checks.
  Currency sum;
  // The baseline uses the same reader that the report is given, so it covers file access as well
  // as decoding.
  const double decode = bestSeconds([&] {
    LedgerTrnRec e;
    for (std::int32_t r = 1; r <= made.transactions; ++r) {
      if (read(r, e)) sum += e.Amount;
    }
  });

  ledger::ReportRunRequest request;
  request.Ticked[ledger::kGeneralLedger] = true;
  // The same record bounds as the baseline loop, 1 to the last transaction.
  request.Range = {1, made.transactions, ledger::PreviewMode::None};
  request.DateTxt = "December 31, 2006";
  std::int32_t lines = 0;
  // Each run sets lines anew, so the count printed is that of the last run.
  const double report = bestSeconds([&] { lines = ledger::runLedgerReports(request, chart, cfg, read).Lines; });

  std::printf("ledger folder: %d transactions, %d accounts\n", made.transactions, made.accounts);
  std::printf("decode records only:            %.3f s\n", decode);
  std::printf("general ledger to Temp.Txt:     %.3f s (%d lines, aim under 0.3 s)\n", report, lines);
  // The error_code overload keeps a failed removal from throwing, so it cannot change the result.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return sum.isZero() ? 0 : 1;
}

}  // namespace
}  // namespace brisko::bench

int main(int argc, char** argv) {
  // Qt expects its application object to exist before code that relies on it; this one lives until
  // run returns.
  QCoreApplication app(argc, argv);
  return brisko::bench::run();
}
