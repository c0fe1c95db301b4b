/*
 * Works out the lines of the income statement and the balance sheet in a pass over the chart. Each
 * account's amount is added into running level totals, the line's figures are read back from them,
 * and then the account's level and those below are cleared. That order of add, read and clear is
 * what makes the subtotals come out. An account that will not print still adds its amount and
 * still gets a line, with printed false.
 */
#include "ledger/reports/statement_lines.h"

#include "ledger/reports/report_figures.h"

namespace brisko::ledger {

namespace {

// Both bounds are strict: raw 50 and raw -50 count as nothing to show, raw 51 shows.
bool shows(Currency c) { return c > Currency::fromRaw(50) || c < Currency::fromRaw(-50); }

}  // namespace

std::vector<IncomeLine> incomeStatementLines(std::span<const LedgerCoaRec> chart, const ReportData& data,
                                             const LedgerCfgRec& cfg, bool percents) {
  const auto count = static_cast<std::int32_t>(chart.size());
  auto acc = [&](std::int32_t j) -> const LedgerCoaRec& { return chart[static_cast<std::size_t>(j - 1)]; };
  std::int32_t d = 1;
  while (d <= count && acc(d).AccountType < 3) ++d;

  Currency p, q;
  if (percents) {
    // The bases need the whole income before the first line, so the type 3 accounts are summed in
    // a pass of their own.
    Currency incomeCurrent, incomeClosing;
    for (std::int32_t j = d; j <= count; ++j) {
      if (acc(j).AccountType != 3) continue;
      incomeCurrent += data.CurrentActivity[static_cast<std::size_t>(j)];
      incomeClosing += data.closing(j);
    }
    p = percentBase(incomeCurrent);
    q = percentBase(incomeClosing);
  }

  std::vector<IncomeLine> lines;
  LevelTotals current, ytd;
  for (std::int32_t j = d; j <= count && acc(j).AccountType != 1; ++j) {
    const LedgerCoaRec& a = acc(j);
    IncomeLine line;
    line.position = j;
    const int level = a.TotalLevel;
    current.add(level, data.CurrentActivity[static_cast<std::size_t>(j)]);
    ytd.add(level, data.closing(j));
    Currency cur = current.at(level), y = ytd.at(level);
    if (a.AccountType % 2 == 1) {  // income and profits print positive
      cur = -cur;
      y = -y;
    }
    current.clearThrough(level);
    ytd.clearThrough(level);
    line.current = cur;
    line.ytd = y;
    line.printed = level > 0 && (cfg.PrintZeroBalances == 1 || a.TitleType != 0 || shows(y) || shows(cur));
    if (line.printed) {
      if (!cur.isZero() || level > 3) {
        line.columns[2] = cur;
        if (percents) line.columns[3] = percentOf(cur, p, kCurrentPercentOverflow);
      }
      if (!y.isZero() || level > 3) {
        line.columns[4] = y;
        if (percents) line.columns[5] = percentOf(y, q, kYtdPercentOverflow);
      }
      if (percents && !a.PriorYearPct.isZero()) line.columns[6] = a.PriorYearPct;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<BalanceLine> balanceSheetLines(std::span<const LedgerCoaRec> chart, const ReportData& data,
                                           const LedgerCfgRec& cfg) {
  const auto count = static_cast<std::int32_t>(chart.size());
  auto acc = [&](std::int32_t j) -> const LedgerCoaRec& { return chart[static_cast<std::size_t>(j - 1)]; };
  std::int32_t first = 1;
  while (first <= count && acc(first).AccountType != 1) ++first;

  std::vector<BalanceLine> lines;
  LevelTotals totals;
  int n = 1;  // the level of the last printed line
  for (std::int32_t i = first; i <= count && acc(i).AccountType < 3; ++i) {
    const LedgerCoaRec& a = acc(i);
    BalanceLine line;
    line.position = i;
    int level = a.TotalLevel;
    Currency amount;
    if (a.TitleType == 5) {
      // With assets of 1,550.00, payables of -200.00 and equity of -750.00, level 5 holds 600.00,
      // so the amount is -600.00. Adding it brings level 5 to zero, and the type 2 sign prints the
      // line as 600.00.
      amount = -totals.at(5);  // what makes the sheet balance: the year's profit or loss
      level = n == 1 ? 1 : 2;
    } else if (a.TitleType == 0) {
      amount = data.closing(i);
    }
    totals.add(level, amount);
    line.printed = level > 0 && (cfg.PrintZeroBalances == 1 || a.TitleType > 0 || shows(amount));
    if (line.printed) {
      line.blankBefore = n > 2;
      n = level;
      // Subtotals of level 4 and above share the third and last column: further right they
      // would print off the page.
      if (n >= 4) {
        totals.at(3) = totals.at(n);
        n = 3;
      }
      // An amount that differs from its subtotal goes one column to the left: 50.00 at level 2
      // after 100.00 at level 1 shows 50.00 in column 1 and 150.00 in column 2.
      if (amount != totals.at(n)) totals.at(n - 1) = amount;
      const std::int64_t sign = a.AccountType == 2 ? -1 : 1;
      for (int k = 1; k <= n; ++k) {
        if (shows(totals.at(k))) line.columns[static_cast<std::size_t>(k)] = totals.at(k) * sign;
      }
      line.lastColumn = n;
      line.underline = totals.at(n) * sign;
    }
    // Clears by the account's own level, not by n, so a level 4 line also empties level 4 after
    // its figure was lent to column 3.
    totals.clearThrough(level);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace brisko::ledger
