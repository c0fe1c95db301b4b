/*
 * Works out the chart's balance column and empties a ledger year, with no screen involved.
 * chartBalances adds the transactions to their accounts by number, and its result is indexed like
 * the chart, from 1. clearLedgerYear deletes the files that ledgerClearFiles names and resets the
 * chart and configuration in memory only.
 */
#include "ledger/chart_edit.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "ledger/trn_entry.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::ledger {

std::vector<Currency> chartBalances(const shell::Chart& chart, const TrnSource& trn,
                                    const PeriodBreaks& breaks, int currentPeriod, bool ytd) {
  std::vector<Currency> out(static_cast<std::size_t>(chart.ChartCount) + 1);
  std::unordered_map<std::string, std::size_t> index;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    // emplace keeps the first entry, so if a number occurs twice its transactions go to the
    // earlier row.
    index.emplace(padAccount(a.Account), static_cast<std::size_t>(i));
    if (ytd) {
      out[static_cast<std::size_t>(i)] = a.BalanceForward;
      out[0] += a.BalanceForward;
    }
  }
  // An invalid period has no breaks to look up, so only the balances forward, or zeros, come back.
  if (currentPeriod < 1 || currentPeriod > kLedgerMaxPeriods) return out;
  // Each break is the last record of its period. With breaks of 40 for period 2 and 65 for period
  // 3, period 3 reads records 41 to 65, and year to date reads 1 to 65.
  const std::int32_t from = ytd ? 1 : breaks[currentPeriod - 1] + 1;
  const std::int32_t to = std::min<std::int32_t>(breaks[currentPeriod], trn.recordCount());
  LedgerTrnRec rec;
  for (std::int32_t n = from; n <= to; ++n) {
    if (!trn.read(n, rec) || (!ytd && rec.YtdFlag == -1)) continue;
    const auto it = index.find(padAccount(rec.Account));
    if (it == index.end()) continue;
    out[it->second] += rec.Amount;
    out[0] += rec.Amount;
  }
  return out;
}

std::string balanceHeading(int mode, int currentPeriod) {
  if (mode == 1) return "Period " + std::to_string(currentPeriod) + " Balance";
  if (mode == 2) return "YTD Balance";
  return "";
}

std::string titleChangeRefusal(const LedgerCoaRec& account) {
  return "Account " + trimText(account.Account) + " has a balance and cannot be changed to a title account";
}

std::vector<std::string> ledgerClearFiles(const shell::Chart& chart) {
  std::vector<std::string> files = {"KVGL.TRN",  "PRKVGL.TRN", "NKVGL.TRN", "KVAPTOGL.TRN",
                                    "KVGL.REC",  "NKVGL.COA",  "PRKVGL.COA", "KVGL.CFG",
                                    "NKVGL.CFG", "PRKVGL.CFG"};
  for (int i = 1; i <= chart.ChartCount; ++i) {
    // The number becomes part of a file name. The explicit length 3 keeps the NUL among the
    // characters searched for, where a plain literal would stop before it.
    const std::string account = trimText(chart.ChartAccounts[static_cast<std::size_t>(i)].Account);
    // Only a plain name can be a reconciliation of this folder.
    if (account.empty() || account == "." || account == ".." ||
        account.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
      continue;
    }
    files.push_back(account + ".REC");
  }
  return files;
}

void clearLedgerYear(const std::string& dataPath, shell::Chart& chart, LedgerCfgRec& cfg) {
  std::error_code ec;
  for (const std::string& name : ledgerClearFiles(chart)) {
    // The error_code form does not throw, so one file that cannot be deleted does not stop the
    // rest.
    std::filesystem::remove(findDataFile(dataPath, name), ec);
  }
  cfg.CurrentPeriod = 1;
  // With every break at 0, period 1 runs from record 1 to record 0 and is therefore empty.
  for (int p = 0; p <= kLedgerMaxPeriods; ++p) cfg.PeriodBreaks[p] = 0;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    a.PriorYearPct = Currency{};
    a.BalanceForward = Currency{};
  }
}

}  // namespace brisko::ledger
