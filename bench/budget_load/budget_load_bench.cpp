// KVBUDGET's load (configuration, chart, budgets, period table, a full year of transactions)
// on bench's full-size ledger folder with a budget for every account, as the program runs it
// at start-up. Prints the fastest and the median of the runs. Run: bench_budget_load [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/budget_load/budget_folder_generator.h"
#include "bench/ledger_folder_generator.h"
#include "budget/budget_loader.h"

namespace fs = std::filesystem;
using namespace brisko;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string folder = bench::makeTempFolder("budget_load");
  const bench::LedgerFolder ledger = bench::writeLedgerFolder(folder);

  const std::size_t budgets = bench::writeBudgetFiles(folder);
  std::printf("folder: %d transactions, %d accounts, %zu budget records\n", ledger.transactions, ledger.accounts,
              budgets);

  std::vector<double> seconds;
  int periods = 0;
  for (int i = 0; i < runs; ++i) {
    std::vector<std::uint8_t> cfg;
    budget::BudgetTables tables;
    budget::BudgetLoadHooks hooks;
    hooks.saveConfig = [&] {
      std::ofstream(folder + "KVBUDGET.CFG", std::ios::binary)
          .write(reinterpret_cast<const char*>(cfg.data()), static_cast<std::streamsize>(cfg.size()));
      return FileError{};
    };
    hooks.goOnWithLaterData = [](int) { return true; };
    const auto start = std::chrono::steady_clock::now();
    const budget::BudgetLoad load = budget::loadBudgetData(folder, cfg, tables, hooks);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (load.outcome != budget::BudgetLoad::Outcome::Loaded) {
      std::fprintf(stderr, "the load failed\n");
      return 1;
    }
    periods = tables.LastDataPeriod;
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("periods read: %d\n", periods);
  std::printf("load: fastest %.4f s, median %.4f s over %d runs (aim: under 0.3 s)\n", seconds.front(),
              seconds[seconds.size() / 2], runs);
  fs::remove_all(folder);
  return 0;
}
