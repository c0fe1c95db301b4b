// Reads a full-size ledger folder the way the ledger loads it and compares the time with
// reading the same files' bytes alone. Prints the best of several runs of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/ledger_folder_generator.h"
#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_files.h"
#include "formats/ledger/ledger_trn.h"
#include "runtime/record_file.h"

namespace brisko::bench {
namespace {

constexpr int kRuns = 50;

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> readFile(const std::string& folder, LedgerFile file,
                                   std::size_t recordLength) {
  const std::string path = folder + ledgerFileName(LedgerYearSet::Current, file);
  RecordFile f = RecordFile::open(path, recordLength, RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> bytes;
  if (!f.isOpen() || !f.readAll(bytes)) throw std::runtime_error("cannot read " + path);
  return bytes;
}

struct Totals {
  std::uint64_t bytes = 0;
  std::int32_t live = 0;
  std::size_t accounts = 0;
  Currency sum;
};

Totals readRaw(const std::string& folder) {
  Totals t;
  t.bytes += readFile(folder, LedgerFile::Cfg, LedgerCfgRec::kLength).size();
  t.bytes += readFile(folder, LedgerFile::Coa, LedgerCoaRec::kLength).size();
  t.bytes += readFile(folder, LedgerFile::Trn, LedgerTrnRec::kLength).size();
  return t;
}

// Configuration and chart as the loader keeps them; the transactions one record at a
// time through one record variable, as the ledger's screens and reports read them.
Totals readAndDecode(const std::string& folder, bool trnIntoArray) {
  Totals t;
  const auto cfgBytes = readFile(folder, LedgerFile::Cfg, LedgerCfgRec::kLength);
  LedgerCfgRec cfg = LedgerCfgRec::fromBytes(upgradeLedgerCfg(cfgBytes));

  const auto coaBytes = readFile(folder, LedgerFile::Coa, LedgerCoaRec::kLength);
  const std::size_t chartCount = coaBytes.size() / LedgerCoaRec::kLength;
  std::vector<LedgerCoaRec> chart(chartCount + 51);
  for (std::size_t i = 0; i < chartCount; ++i) {
    chart[i + 1].decode(
        ConstBytes(coaBytes).subspan(i * LedgerCoaRec::kLength, LedgerCoaRec::kLength));
  }

  const auto trnBytes = readFile(folder, LedgerFile::Trn, LedgerTrnRec::kLength);
  const std::int64_t records = static_cast<std::int64_t>(trnBytes.size() / LedgerTrnRec::kLength);
  const PeriodScan scan = scanPeriodTable(cfg.PeriodBreaks, cfg.CurrentPeriod, records, true);
  if (scan.damaged) throw std::runtime_error("generated period table reads as damaged");
  std::vector<LedgerTrnRec> all(trnIntoArray ? static_cast<std::size_t>(scan.trnCount) : 0);
  LedgerTrnRec one;
  for (std::int32_t n = 0; n < scan.trnCount; ++n) {
    LedgerTrnRec& rec = trnIntoArray ? all[static_cast<std::size_t>(n)] : one;
    rec.decode(ConstBytes(trnBytes).subspan(static_cast<std::size_t>(n) * LedgerTrnRec::kLength,
                                            LedgerTrnRec::kLength));
    t.sum += rec.Amount;
  }
  t.bytes = cfgBytes.size() + coaBytes.size() + trnBytes.size();
  t.live = scan.trnCount;
  t.accounts = chartCount;
  return t;
}

double millisOf(const std::function<void()>& step) {
  const auto start = Clock::now();
  step();
  const std::chrono::duration<double, std::milli> took = Clock::now() - start;
  return took.count();
}

// Best time of each step over kRuns rounds; the steps take turns within a round so that
// a busy moment of the machine does not fall on one of them only.
std::vector<double> bestMillis(const std::vector<std::function<void()>>& steps) {
  std::vector<double> best(steps.size(), 1e300);
  for (int round = 0; round < kRuns; ++round) {
    for (std::size_t i = 0; i < steps.size(); ++i) best[i] = std::min(best[i], millisOf(steps[i]));
  }
  return best;
}

// Removes the generated folder however the run ends.
struct TempFolder {
  std::string path;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

int run() {
  const TempFolder temp{makeTempFolder("brisko-bench-ledger-")};
  const std::string& folder = temp.path;
  const LedgerFolder made = writeLedgerFolder(folder);

  // Checks that the timed code really read what was written.
  const Totals check = readAndDecode(folder, false);
  if (check.live != made.transactions ||
      check.accounts != static_cast<std::size_t>(made.accounts) || check.bytes != made.bytes ||
      !check.sum.isZero()) {
    std::fprintf(stderr, "decoded folder does not match the generated one\n");
    return 1;
  }

  Totals sink;
  const std::vector<double> best = bestMillis({
      [&] { sink.bytes += readRaw(folder).bytes; },
      [&] { sink.sum += readAndDecode(folder, false).sum; },
      [&] { sink.sum += readAndDecode(folder, true).sum; },
  });
  const double raw = best[0], decoded = best[1], intoArray = best[2];

  std::printf("ledger folder: %d transactions in %d periods, %d accounts, %llu bytes\n",
              made.transactions, lastUsedPeriod(made.breaks), made.accounts,
              static_cast<unsigned long long>(made.bytes));
  std::printf("best of %d runs\n", kRuns);
  std::printf("read raw bytes:                  %8.3f ms\n", raw);
  std::printf("read and decode:                 %8.3f ms  ratio %.2f (target <= 3.00)\n", decoded,
              decoded / raw);
  std::printf("read and decode into an array:   %8.3f ms  ratio %.2f\n", intoArray,
              intoArray / raw);
  return sink.bytes == 0 ? 1 : 0;
}

}  // namespace
}  // namespace brisko::bench

int main() {
  try {
    return brisko::bench::run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_ledger_decode: %s\n", e.what());
    return 1;
  }
}
