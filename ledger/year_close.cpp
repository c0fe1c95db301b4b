/*
 * Works out the figures of a year close from a chart and a transaction source, changing neither
 * and returning the results as values. Records are matched to accounts by padded account text, and
 * chart positions count from 1, with 0 for not found. The close adds the records to the opening
 * balances, then walks the chart in order to carry balances, derive percentages and post the
 * year's result. The other functions supply what a caller needs around it, such as the account to
 * offer or the table of a split year.
 */
#include "ledger/year_close.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "ledger/trn_entry.h"
#include "runtime/day_date.h"
#include "runtime/text.h"

namespace brisko::ledger {

// Stops at the first gap: breaks of 40, 75, 0, 90 give 2. The limit is tested before the slot is
// read.
int usedPeriods(const PeriodBreaks& breaks) {
  int n = 0;
  while (n < kLedgerMaxPeriods && breaks[n + 1] >= 1) ++n;
  return n;
}

std::string splitWarning(int current, int used) {
  return "WARNING:\nYou are about to split the current year into two parts.\n\n\nIf you choose 'Yes', the first " +
         std::to_string(current) + " period(s) will become the 'prior' year, and the remaining " +
         std::to_string(used - current) +
         " period(s) will become the first period(s) of the new year.  This is only appropriate when a new year "
         "was not started at the proper time.\n\nIf you are not trying to split the current year into two parts, "
         "choose 'No', and return to period " +
         std::to_string(used) + " before changing years.";
}

std::string defaultRetainedEarnings(const shell::Chart& chart) {
  int last = 0;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    if (chart.ChartAccounts[static_cast<std::size_t>(i)].AccountType == 2) last = i;
  }
  for (int i = last; i >= 1; --i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    if (a.AccountType != 2) continue;
    const std::string d = upperText(ltrimText(a.Description));
    if (d.rfind("RETA", 0) == 0 || d.rfind("BALA", 0) == 0) return trimText(a.Account);
  }
  return "";
}

int retainedEarningsPosition(const shell::Chart& chart, const std::string& typed) {
  const int i = findChartAccount(chart, padAccount(typed));
  return i > 0 && chart.ChartAccounts[static_cast<std::size_t>(i)].isEntryAccount() ? i : 0;
}

namespace {

std::unordered_map<std::string, std::size_t> chartIndex(const shell::Chart& chart) {
  std::unordered_map<std::string, std::size_t> index;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    // emplace keeps the first entry, so a duplicated account collects its amounts at its earliest
    // position.
    index.emplace(padAccount(chart.ChartAccounts[static_cast<std::size_t>(i)].Account), static_cast<std::size_t>(i));
  }
  return index;
}

}  // namespace

std::vector<MissingAccount> accountsMissingFromChart(const shell::Chart& chart, const TrnSource& trn,
                                                     std::int32_t last) {
  const auto index = chartIndex(chart);
  std::map<std::string, Currency> totals;
  LedgerTrnRec rec;
  // Counted once: on a file each count is a system call.
  const std::int32_t end = std::min(last, trn.recordCount());
  for (std::int32_t n = 1; n <= end; ++n) {
    if (!trn.read(n, rec)) continue;
    const std::string key = padAccount(rec.Account);
    // An account whose entries cancel out to zero is still listed, and the ordered map returns the
    // accounts sorted.
    if (!index.count(key)) totals[key] += rec.Amount;
  }
  std::vector<MissingAccount> out;
  for (const auto& [account, total] : totals) out.push_back({account, total});
  return out;
}

YearClose closeYear(const shell::Chart& chart, const TrnSource& trn, std::int32_t last, int retained) {
  const auto index = chartIndex(chart);
  const std::size_t count = static_cast<std::size_t>(chart.ChartCount);
  // Slot 0 stays unused so that indexes equal chart positions.
  std::vector<Currency> closing(count + 1);
  for (std::size_t i = 1; i <= count; ++i) closing[i] = chart.ChartAccounts[i].BalanceForward;
  LedgerTrnRec rec;
  // Counted once: on a file each count is a system call.
  const std::int32_t end = std::min(last, trn.recordCount());
  for (std::int32_t n = 1; n <= end; ++n) {
    if (!trn.read(n, rec)) continue;
    const auto it = index.find(padAccount(rec.Account));
    if (it != index.end()) closing[it->second] += rec.Amount;
  }

  YearClose out;
  // The year's income: the type-3 accounts right after the last type-2 one.
  std::size_t lastEquity = 0;
  for (std::size_t i = 1; i <= count; ++i) {
    if (chart.ChartAccounts[i].AccountType == 2) lastEquity = i;
  }
  Currency income;
  for (std::size_t i = lastEquity + 1; lastEquity > 0 && i < count && chart.ChartAccounts[i].AccountType == 3; ++i) {
    income += closing[i];
  }
  // Credits are negative, so the sign is turned: closings that sum to -50000 give a base of 500.
  out.incomeBase = (-income) / Currency::fromUnits(100);

  std::array<Currency, 10> level{};
  for (std::size_t i = 1; i <= count; ++i) {
    LedgerCoaRec a = chart.ChartAccounts[i];
    if (a.AccountType == 1 || a.AccountType == 2) {
      a.BalanceForward = closing[i];
    } else if (a.AccountType >= 3 && a.AccountType <= 9) {
      const int l = std::clamp<int>(a.TotalLevel, 0, 9);
      // Running totals: an account adds to its own level and those above, takes the total at its
      // own level, then clears that level and those below. Level-0 accounts of 30 and 20 read 30
      // and 20, and a level-1 line with no amount after them reads 50.
      for (int k = l; k <= 9; ++k) level[static_cast<std::size_t>(k)] += closing[i];
      Currency value = level[static_cast<std::size_t>(l)];
      if (a.AccountType % 2 == 1) value = -value;
      for (int k = 0; k <= l; ++k) level[static_cast<std::size_t>(k)] = Currency{};
      // With the base of 500, a type-3 value of -20000 is turned to 20000 and gives 40. A base of
      // zero or less gives 0 and avoids the division.
      a.PriorYearPct = out.incomeBase > Currency{} ? value / out.incomeBase : Currency{};
      a.BalanceForward = Currency{};
      out.result += closing[i];
    }
    out.accounts.push_back(a);
  }
  // Position 0 leaves the result unposted, in out.result only.
  if (retained >= 1 && static_cast<std::size_t>(retained) <= count) {
    out.accounts[static_cast<std::size_t>(retained) - 1].BalanceForward += out.result;
  }
  return out;
}

// Breaks 30, 55, 80 closed in period 1 of 3 give 25, 50 and current period 2. Closing in the last
// used period gives an empty table and current period 0.
NewYearTable splitPeriodTable(const PeriodBreaks& old, int current, int used) {
  NewYearTable t;
  const std::int16_t closed = old[current];
  for (int f = current + 1; f <= used && old[f] > 0; ++f) {
    t.breaks[f - current] = static_cast<std::int16_t>(old[f] - closed);
  }
  t.currentPeriod = std::max(0, used - current);
  return t;
}

int archiveYear(const TrnSource& trn, std::int32_t last) {
  const std::int32_t n = std::min<std::int32_t>({last, 50, trn.recordCount()});
  if (n < 1) return 0;
  long long sum = 0;
  int count = 0;
  LedgerTrnRec rec;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!trn.read(i, rec)) continue;
    sum += civilDateOf(rec.TrnDate).year;
    ++count;
  }
  // Integer division drops the fraction: 49 records of 2023 and one of 2024 give 2023. Unreadable
  // records count on neither side.
  return count > 0 ? static_cast<int>(sum / count) : 0;
}

}  // namespace brisko::ledger
