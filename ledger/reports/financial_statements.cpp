// Income Statement and Balance Sheet, laid out by the chart's types, levels and title types.
#include "ledger/reports/ledger_reports.h"
#include "ledger/reports/report_figures.h"
#include "runtime/bytes.h"
#include "shell/report_output.h"

namespace brisko::ledger {

using shell::PrintAmount;
using shell::PrintAt;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;
using shell::reportOutput;

namespace {

bool printing() { return reportOutput().ToPrinter != 0; }

bool shows(Currency c) { return c > Currency::fromRaw(50) || c < Currency::fromRaw(-50); }

std::string ltrim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

}  // namespace

void LedgerReports::PIncomeStatement() {
  WarnUnknownAccounts(kIncomeStatement, "may");
  const bool percents = cfg_.OmitPercentages != 1;
  // Columns 1..6; 0 where the column does not exist.
  const std::array<std::int32_t, 7> col =
      percents ? std::array<std::int32_t, 7>{0, 720, 5976, 7076, 8876, 9876, RightEdge}
               : std::array<std::int32_t, 7>{0, 1800, 7056, 0, 9956, 0, 0};
  LevelTotals current, ytd;
  const auto count = static_cast<std::int32_t>(chart_.size());
  auto acc = [&](std::int32_t j) -> const LedgerCoaRec& { return chart_[static_cast<std::size_t>(j - 1)]; };
  std::int32_t d = 1;
  while (d <= count && acc(d).AccountType < 3) ++d;

  Currency p, q;
  if (percents) {
    Currency incomeCurrent, incomeClosing;
    for (std::int32_t j = d; j <= count; ++j) {
      if (acc(j).AccountType != 3) continue;
      incomeCurrent += data_.CurrentActivity[static_cast<std::size_t>(j)];
      incomeClosing += data_.closing(j);
    }
    p = percentBase(incomeCurrent);
    q = percentBase(incomeClosing);
  }

  auto heading = [&] {
    PrintCentered(cfg_.CompanyNameHead);
    PrintCentered(cfg_.IncomeHeading1);
    PrintCentered(rtrimText(cfg_.IncomeHeading2) + " " + ltrim(DateTxt));
    PrintNewLines(1);
    const char* top[] = {"", "", "Current", "Current", "Y-T-D", "Y-T-D", "Prior"};
    const char* bottom[] = {"", "", "Amount", "Percent", "Amount", "Percent", "Yr %"};
    for (const char* const* line : {top, bottom}) {
      for (int k = 2; k <= 6; ++k) {
        if (col[static_cast<std::size_t>(k)] != 0) PrintRight(col[static_cast<std::size_t>(k)], line[k]);
      }
      PrintNewLines(1);
    }
  };
  Page page;
  for (std::int32_t j = d; j <= count && acc(j).AccountType != 1; ++j) {
    if (aborted()) return;
    const LedgerCoaRec& a = acc(j);
    if (a.TitleType == 1 || a.TitleType == 4 || a.TitleType == 5) PrintNewLines(1);
    if (a.TitleType == 4 && printing() && page.number > 0) {
      breakPage(page, heading);
    } else {
      pageRule(page, 3, heading);
    }
    if ((j - d) % 10 == 0 && j > d) progress(static_cast<double>(j - d) / (count - d));

    const int level = a.TotalLevel;
    current.add(level, data_.CurrentActivity[static_cast<std::size_t>(j)]);
    ytd.add(level, data_.closing(j));
    Currency cur = current.at(level), y = ytd.at(level);
    if (a.AccountType % 2 == 1) {
      cur = -cur;
      y = -y;
    }
    current.clearThrough(level);
    ytd.clearThrough(level);
    if (level <= 0) continue;
    if (cfg_.PrintZeroBalances != 1 && a.TitleType == 0 && !shows(y) && !shows(cur)) continue;

    PrintAt(col[1], a.Description);
    if (!cur.isZero() || level > 3) {
      PrintAmount(col[2], cur);
      if (percents) {
        if (auto pct = percentOf(cur, p, kCurrentPercentOverflow)) PrintAmount(col[3], *pct);
      }
    }
    if (!y.isZero() || level > 3) {
      PrintAmount(col[4], y);
      if (percents) {
        if (auto pct = percentOf(y, q, kYtdPercentOverflow)) PrintAmount(col[5], *pct);
      }
    }
    if (percents && !a.PriorYearPct.isZero()) PrintAmount(col[6], a.PriorYearPct);
    if (a.TitleType == 2 || a.TitleType == 3) {
      if (!cur.isZero() || !y.isZero()) PrintNewLines(1);
      const char kind = a.TitleType == 2 ? '_' : '=';
      PrintUnderline(kind, col[2], cur);
      PrintUnderline(kind, col[4], y);
    }
    PrintNewLines(1);
  }
  if (aborted()) return;
  PrintFooter(col[1], cfg_.IncomeFooter);
}

void LedgerReports::PBalanceSheet() {
  WarnUnknownAccounts(kBalanceSheet, "may");
  LevelTotals totals;
  const auto count = static_cast<std::int32_t>(chart_.size());
  auto acc = [&](std::int32_t j) -> const LedgerCoaRec& { return chart_[static_cast<std::size_t>(j - 1)]; };
  std::int32_t first = 1;
  while (first <= count && acc(first).AccountType != 1) ++first;
  std::int32_t end = first;
  while (end <= count && acc(end).AccountType < 3) ++end;
  const std::int32_t lines = end - first;

  auto heading = [&] {
    PrintCentered(cfg_.CompanyNameHead);
    PrintCentered(cfg_.BalanceHeading1);
    PrintCentered(rtrimText(cfg_.BalanceHeading2) + " " + ltrim(DateTxt));
    PrintNewLines(1);
  };
  int n = 1;
  Page page;
  for (std::int32_t i = first; i < end; ++i) {
    if (aborted()) return;
    const LedgerCoaRec& a = acc(i);
    int level = a.TotalLevel;
    if (a.TitleType == 4 && page.number > 0) {
      breakPage(page, heading);
    } else {
      pageRule(page, 3, heading);
    }
    if ((i - first) % 10 == 0 && i > first && lines > 1) {
      progress(static_cast<double>(i - first) / (lines - 1));
    }
    Currency amount;
    if (a.TitleType == 5) {
      amount = -totals.at(5);  // what makes the sheet balance: the year's profit or loss
      level = n == 1 ? 1 : 2;
    } else if (a.TitleType == 0) {
      amount = data_.closing(i);
    }
    totals.add(level, amount);
    if (level > 0 && (cfg_.PrintZeroBalances == 1 || a.TitleType > 0 || shows(amount))) {
      if (n > 2) PrintNewLines(1);
      n = level;
      if (n == 4) {
        totals.at(3) = totals.at(4);
        n = 3;
      }
      if (amount != totals.at(n)) totals.at(n - 1) = amount;
      PrintAt(864, a.Description);
      const std::int64_t sign = a.AccountType == 2 ? -1 : 1;
      for (int k = 1; k <= n; ++k) {
        if (shows(totals.at(k))) PrintAmount(2160 * k + 4752, totals.at(k) * sign);
      }
      if (a.TitleType == 2 || a.TitleType == 3) {
        if (!totals.at(n).isZero()) PrintNewLines(1);
        PrintUnderline(a.TitleType == 2 ? '_' : '=', 2160 * n + 4752, totals.at(n) * sign);
      }
      PrintNewLines(1);
    }
    totals.clearThrough(level);
  }
  if (aborted()) return;
  PrintFooter(864, cfg_.BalanceFooter);
}

}  // namespace brisko::ledger
