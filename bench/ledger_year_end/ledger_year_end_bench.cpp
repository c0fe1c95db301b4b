// KVGL's year end on the full-size year (32,760 transactions in twelve periods, 2,000
// accounts), closed in its last period: the accounts the chart lacks looked for, the recurring
// entries of the last period collected, the new chart worked out, and the prior-year set and the
// new year switched in at once. Prints the time beside a floor measured in the same run on the
// same bytes: reading KVGL.TRN, KVGL.COA and KVGL.CFG and writing each twice, synced.
// Run: bench_ledger_year_end [runs]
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
#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_trn.h"
#include "ledger/period_recurring.h"
#include "ledger/period_state.h"
#include "ledger/period_trn_source.h"
#include "ledger/year_close.h"
#include "ledger/year_switch.h"
#include "runtime/record_file.h"
#include "shell/chart_store.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::ledger;
using namespace brisko::bench;


template <typename Rec>
std::vector<Rec> recordsOf(const std::vector<std::uint8_t>& raw) {
  std::vector<Rec> out;
  out.reserve(raw.size() / Rec::kLength);
  for (std::size_t off = 0; off + Rec::kLength <= raw.size(); off += Rec::kLength) {
    out.push_back(Rec::fromBytes(ConstBytes(raw).subspan(off, Rec::kLength)));
  }
  return out;
}

template <typename Rec>
std::vector<std::uint8_t> bytesOf(const std::vector<Rec>& records) {
  std::vector<std::uint8_t> out(records.size() * Rec::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(Bytes(out).subspan(i * Rec::kLength, Rec::kLength));
  return out;
}


// The year end as the Start a New Year command works it out, in the year's last period, the
// retained earnings the chart's first entry account of type 2.
double timeYearEnd(const std::string& source, const std::string& folder, std::size_t* carried) {
  copyFolder(source, folder);
  const Clock::time_point start = Clock::now();
  shell::Chart chart;
  bool damaged = false;
  if (shell::readChartFile(folder, chart, damaged) || damaged) fail("the chart did not load");
  const std::vector<std::uint8_t> cfgRaw = readAll(folder + "KVGL.CFG");
  const LedgerCfgRec cfg = LedgerCfgRec::fromBytes(ConstBytes(cfgRaw));
  const int cp = cfg.CurrentPeriod;
  const int used = usedPeriods(cfg.PeriodBreaks);
  RecordFile file = RecordFile::open(folder + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
  // The program's open file read once for the checks before the close.
  std::vector<std::uint8_t> year;
  if (!file.readAll(year)) fail("KVGL.TRN did not read");
  const MemoryTrnSource trn(recordsOf<LedgerTrnRec>(year));
  const std::int32_t closed = cfg.PeriodBreaks[cp];
  if (!accountsMissingFromChart(chart, trn, closed).empty()) fail("the chart lacks accounts");
  int retained = 0;
  for (int k = 1; k <= chart.ChartCount && retained == 0; ++k) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(k)];
    if (a.AccountType == 2 && a.isEntryAccount()) retained = k;
  }
  if (retained == 0) fail("no account for retained earnings");
  const std::vector<LedgerTrnRec> recurring = CollectRecurringEntries(trn, cfg.PeriodBreaks, cp).entries;
  if (archiveYear(trn, closed) != 2006) fail("the year is not 2006");

  const MemoryTrnSource old(recordsOf<LedgerTrnRec>(readAll(folder + "KVGL.TRN")));
  const YearClose close = closeYear(chart, old, closed, retained);
  file.close();
  std::vector<LedgerCoaRec> oldChart(chart.ChartAccounts.begin() + 1, chart.ChartAccounts.begin() + 1 + chart.ChartCount);
  LedgerCfgRec priorCfg = cfg;
  for (int p = cp + 1; p <= 16; ++p) priorCfg.PeriodBreaks[p] = 0;
  const NewYearTable table = splitPeriodTable(cfg.PeriodBreaks, cp, used);
  LedgerCfgRec next = cfg;
  next.PeriodBreaks = table.breaks;
  next.CurrentPeriod = static_cast<std::int16_t>(std::max(table.currentPeriod, 1));
  MemoryTrnSource current;
  LedgerPeriods state{next.PeriodBreaks, next.CurrentPeriod, 0};
  CopyRecurringEntries(current, state, recurring);
  next.PeriodBreaks = state.breaks;
  std::vector<std::uint8_t> nextRaw = cfgRaw;
  next.encode(nextRaw);
  std::vector<std::uint8_t> priorRaw = cfgRaw;
  priorCfg.encode(priorRaw);
  std::vector<FileChange> changes;
  changes.push_back({"PRKVGL.TRN", bytesOf(old.records)});
  changes.push_back({"PRKVGL.COA", bytesOf(oldChart)});
  changes.push_back({"PRKVGL.CFG", priorRaw});
  changes.push_back({"KVGL.TRN", bytesOf(current.records)});
  changes.push_back({"KVGL.COA", bytesOf(close.accounts)});
  changes.push_back({"KVGL.CFG", nextRaw});
  if (switchFiles(folder, changes)) fail("the year was not switched");
  const double ms = msSince(start);
  *carried = current.records.size();
  return ms;
}

double timeFloor(const std::string& source, const std::string& folder) {
  copyFolder(source, folder);
  const Clock::time_point start = Clock::now();
  for (const char* name : {"KVGL.TRN", "KVGL.COA", "KVGL.CFG"}) {
    const std::vector<std::uint8_t> bytes = readAll(folder + name);
    writeSynced(folder + "PR" + name, bytes);
    writeSynced(folder + name + ".NEW", bytes);
  }
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string work = makeTempFolder("ledger_year_end");
  const std::string data = work + "data/";
  const std::string scratch = work + "scratch/";
  fs::create_directories(data);
  const LedgerFolder ledger = writeLedgerFolder(data);
  std::printf("folder: %d transactions in %d periods, %d accounts\n", ledger.transactions, 12, ledger.accounts);
  std::size_t carried = 0;
  const double yearEnd = bestOf(runs, [&] { return timeYearEnd(data, scratch, &carried); });
  const double floor = bestOf(runs, [&] { return timeFloor(data, scratch); });
  std::printf("year end, %zu recurring entries carried: %.1f ms (floor %.1f ms, %.1fx; aim at most 5x)\n", carried,
              yearEnd, floor, yearEnd / floor);
  fs::remove_all(work);
  return 0;
}
