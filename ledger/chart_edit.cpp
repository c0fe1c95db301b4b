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

const std::array<const char*, 9> kAccountTypeItems = {
    "1 - Assets",          "2 - Liabilities & Equity", "3 - Income (Sales)",
    "4 - Cost of Sales",   "5 - Gross Profit",         "6 - Operating Expenses",
    "7 - Other Income",    "8 - Other Expenses",       "9 - Net Profit"};
const std::array<const char*, 6> kTitleTypeItems = {
    "0 - Entry Account",
    "1 - Title Account",
    "2 - Title Acct. with Single Underline",
    "3 - Title Acct. with Double Underline",
    "4 - Page Break",
    "5 - Balance Sheet Profit Account"};

bool ChartSource::read(std::int32_t n, LedgerCoaRec& rec) const {
  if (n < 1 || n > chart_.ChartCount) return false;
  rec = chart_.ChartAccounts[static_cast<std::size_t>(n)];
  return true;
}

bool ChartSource::write(std::int32_t n, const LedgerCoaRec& rec) {
  if (n < 1 || n > chart_.ChartCount) return false;
  const bool renumbered = padAccount(chart_.ChartAccounts[static_cast<std::size_t>(n)].Account) !=
                          padAccount(rec.Account);
  chart_.AccountBuffer = rec;
  const shell::StoreResult r = StoreAccount(chart_, dataPath_, n, renumbered ? 2 : 0, renumbered);
  placed_ = r.position;
  error_ = r.error;
  return !r.error;
}

bool ChartSource::insert(std::int32_t /*n*/, const LedgerCoaRec& rec) {
  chart_.AccountBuffer = rec;
  const shell::StoreResult r = StoreAccount(chart_, dataPath_, 0, 0, true);
  placed_ = r.position;
  error_ = r.error;
  return !r.error;
}

bool ChartSource::remove(std::int32_t n) {
  if (n < 1 || n > chart_.ChartCount) return false;
  chart_.ChartAccounts.erase(chart_.ChartAccounts.begin() + n);
  --chart_.ChartCount;
  error_ = SaveAccountFile(chart_, dataPath_);
  return !error_;
}

ChartRowTexts chartRowTexts(const LedgerCoaRec& a, const std::optional<Currency>& balance) {
  ChartRowTexts t;
  t[1] = rtrimText(a.Account);
  t[2] = std::to_string(a.AccountType);
  t[3] = std::to_string(a.TotalLevel);
  t[4] = std::to_string(a.TitleType);
  const Currency limit = Currency::fromCents(99999);
  t[5] = (a.PriorYearPct > limit || a.PriorYearPct < -limit) ? ">>>>>>"
                                                            : formatNumber(a.PriorYearPct, "0.00");
  t[6] = rtrimText(a.Description);
  if (balance) t[7] = a.isEntryAccount() ? formatNumber(*balance, "0.00") : "    *";
  return t;
}

ChartBoxTexts chartBoxTexts(const LedgerCoaRec& a) {
  const ChartRowTexts row = chartRowTexts(a, std::nullopt);
  ChartBoxTexts b;
  for (std::size_t i = 1; i <= 6; ++i) b[i] = row[i];
  b[5] = formatNumber(a.PriorYearPct, "0.00");
  return b;
}

LedgerCoaRec accountFromBoxes(const ChartBoxTexts& boxes, LedgerCoaRec base) {
  base.Account = padAccount(boxes[1]);
  base.AccountType = static_cast<std::int16_t>(val(boxes[2]));
  base.TotalLevel = static_cast<std::int16_t>(val(boxes[3]));
  base.TitleType = static_cast<std::int16_t>(val(boxes[4]));
  base.PriorYearPct = Currency::fromDouble(val(boxes[5])).roundedToCents();
  base.Description = fixedText(boxes[6], 27);
  return base;
}

std::string totalLevelText(const std::string& typed) {
  return typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9' ? typed : "0";
}

CodeCheck validateCode(const shell::Chart& chart, const std::string& typed, int editing) {
  if (trimText(typed).empty()) return CodeCheck::Blank;
  const std::string key = padAccount(typed);
  for (int i = 1; i <= chart.ChartCount; ++i) {
    if (i != editing && padAccount(chart.ChartAccounts[static_cast<std::size_t>(i)].Account) == key) {
      return CodeCheck::Exists;
    }
  }
  return CodeCheck::Ok;
}

std::string codeCheckMessage(CodeCheck check) {
  switch (check) {
    case CodeCheck::Blank:
      return "Account number cannot be blank";
    case CodeCheck::Exists:
      return "Account number already exists";
    case CodeCheck::Ok:
      break;
  }
  return "";
}

std::vector<Currency> chartBalances(const shell::Chart& chart, const TrnSource& trn,
                                    const PeriodBreaks& breaks, int currentPeriod, bool ytd) {
  std::vector<Currency> out(static_cast<std::size_t>(chart.ChartCount) + 1);
  std::unordered_map<std::string, std::size_t> index;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    index.emplace(padAccount(a.Account), static_cast<std::size_t>(i));
    if (ytd) {
      out[static_cast<std::size_t>(i)] = a.BalanceForward;
      out[0] += a.BalanceForward;
    }
  }
  if (currentPeriod < 1 || currentPeriod > kLedgerMaxPeriods) return out;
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
    std::filesystem::remove(findDataFile(dataPath, name), ec);
  }
  cfg.CurrentPeriod = 1;
  for (int p = 0; p <= kLedgerMaxPeriods; ++p) cfg.PeriodBreaks[p] = 0;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    a.PriorYearPct = Currency{};
    a.BalanceForward = Currency{};
  }
}

}  // namespace brisko::ledger
