/*
 * Derives one budget record from each account in the chart already in the folder, then writes the
 * budget file and a configuration with automatic backup set to 0.
 */
#include "bench/budget_load/budget_folder_generator.h"

#include <vector>

#include "bench/bench_client.h"
#include "bench/bench_steps.h"
#include "bench/record_writer.h"
#include "budget/budget_cfg.h"
#include "budget/budget_dat_rec.h"
#include "budget/budget_tables.h"
#include "formats/ledger/ledger_coa.h"
#include "runtime/bytes.h"

namespace brisko::bench {

std::size_t writeBudgetFiles(const std::string& folder) {
  const std::vector<std::uint8_t> chart = readAll(folder + "KVGL.COA");
  std::vector<budget::BudgetDatRec> budgets;
  // A trailing partial record is left out, and an unreadable chart gives no budgets, because
  // readAll then returns no bytes.
  for (std::size_t i = 0; i + LedgerCoaRec::kLength <= chart.size(); i += LedgerCoaRec::kLength) {
    budget::BudgetDatRec b;
    b.Account = LedgerCoaRec::fromBytes(ConstBytes(chart).subspan(i, LedgerCoaRec::kLength)).Account;
    // Slots 1 to 12 get 100 to 1200 units, 7800 together, and must be filled before totalBudgetRow
    // works on the row.
    for (int k = 1; k <= 12; ++k) b.Slot[static_cast<std::size_t>(k)] = Currency::fromUnits(100 * k);
    budget::totalBudgetRow(b, 12);
    budgets.push_back(b);
  }
  writeRecordFile(folder + "KVBUDGET.DAT", budgets);
  std::vector<std::uint8_t> cfg = budget::newBudgetCfg();
  putI16(Bytes(cfg), budget::cfg_at::AutoBackup, 0);
  putText(Bytes(cfg), budget::cfg_at::CompanyName, 32, kClientName);
  writeBytesFile(folder + "KVBUDGET.CFG", cfg);
  return budgets.size();
}

}  // namespace brisko::bench
