#include "budget/statements.h"

#include <algorithm>
#include <array>

#include "runtime/text.h"

namespace brisko::budget {

namespace {

constexpr int kLevels = 10;
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A row's level as the statements accumulate it: outside 0..9 it is 9.
int levelOf(const LedgerCoaRec& a) { return totalLevel(a); }

void underline(ReportText& out, int x, int lead, char ch) {
  out.PrintTextAt(x, std::string(at(lead), ' ') + std::string(at(std::max(0, out.RuleWidth - 20)), ch));
}

}  // namespace

std::string comparisonName(bool budgeted) { return budgeted ? "Budgeted" : "Prior Year"; }

void PrintBudgetStatement(ReportText& out, const BudgetTables& t, const StatementRun& run) {
  constexpr int R = 15000, W = 1650;
  constexpr int c1 = 720, c2 = R - 5 * W - 750, c3 = R - 4 * W - 750, c4 = R - 3 * W - 750, c5 = R - 2 * W,
                c6 = R - W, c7 = R;
  out.RuleWidth = (2 * kReportTwipsPerCol + 14280) / kReportTwipsPerCol;
  const std::string name = comparisonName(run.budgeted);
  const int k = run.selectedPeriod;
  for (int copy = 0; copy < std::max(1, run.copies); ++copy) {
    std::array<std::array<Currency, 4>, kLevels> acc{};  // period actual, comparison, YTD actual, comparison
    bool printed = false;
    for (int j = t.FirstIncomeRow; t.FirstIncomeRow > 0 && j <= t.RowCount; ++j) {
      if (j == t.FirstIncomeRow || out.LinesLeftOnPage() < 5) {
        out.PrintCentred(trimText(run.company));
        out.PrintCentred("Statement of Income and Expense");
        out.PrintCentred(trimText(run.dateText));
        out.EndReportLine();
        if (run.showPercent) out.PrintRightAt(c4, "% of");
        out.PrintRightAt(c5, "Y-T-D");
        out.PrintRightAt(c6, "Y-T-D");
        out.PrintRightAt(c7, run.showPercent ? "YTD % of" : "Y-T-D");
        out.EndReportLine();
        out.PrintTextAt(c1, "Account");
        out.PrintRightAt(c2, run.periodName);
        out.PrintRightAt(c3, name);
        out.PrintRightAt(c4, run.showPercent ? name : "Variance");
        out.PrintRightAt(c5, "Actual");
        out.PrintRightAt(c6, name);
        out.PrintRightAt(c7, run.showPercent ? name : "Variance");
        out.EndReportLine();
        out.PrintTitleRule();
        printed = false;
      }
      const LedgerCoaRec& row = t.ChartRows[at(j)];
      const int level = levelOf(row);
      const bool odd = isOddType(row);
      const Slots& actual = t.ActualRows[at(j)];
      const Slots& comparison = (*run.comparison)[at(j)];
      Currency ytdActual, ytdComparison;
      for (int m = 0; m <= k; ++m) {
        ytdActual += actual[at(m)];
        ytdComparison += comparison[at(m)];
      }
      const bool subtract = odd && run.budgeted;
      const std::array<Currency, 4> add = {actual[at(k)], subtract ? -comparison[at(k)] : comparison[at(k)], ytdActual,
                                           subtract ? -ytdComparison : ytdComparison};
      for (int L = level; L < kLevels; ++L) {
        for (int f = 0; f < 4; ++f) acc[at(L)][at(f)] += add[at(f)];
      }
      std::array<Currency, 4> fig = acc[at(level)];
      if (odd) {
        for (Currency& f : fig) f = -f;
      }
      for (int L = 0; L <= level; ++L) acc[at(L)].fill(Currency());
      if (level <= 0) continue;
      const bool anyFigure = !fig[0].isZero() || !fig[1].isZero() || !fig[2].isZero() || !fig[3].isZero();
      if (!anyFigure && !run.includeZeroBalances && row.TitleType <= 0) continue;
      if (printed && row.TitleType != 0) out.EndReportLine();
      out.PrintTextAt(c1, row.Description);
      const Currency periodVariance = fig[0] - fig[1], ytdVariance = fig[2] - fig[3];
      auto amount = [&](int x, Currency value, Currency blankWhenZero, bool percent) {
        if (blankWhenZero.isZero() && level <= 3) return;
        out.PrintAmountAt(x, value, percent);
      };
      amount(c2, fig[0], fig[0], false);
      amount(c3, fig[1], fig[1], false);
      amount(c4, run.showPercent ? RatioOf(fig[0], fig[1]) : periodVariance, periodVariance, run.showPercent);
      amount(c5, fig[2], fig[2], false);
      amount(c6, fig[3], fig[3], false);
      amount(c7, run.showPercent ? RatioOf(fig[2], fig[3]) : ytdVariance, ytdVariance, run.showPercent);
      if (row.TitleType == 2 || row.TitleType == 3) {
        if (anyFigure) out.EndReportLine();
        underline(out, c1, 27, row.TitleType == 2 ? '_' : '=');
      }
      out.EndReportLine();
      printed = true;
    }
    out.EndReportLine();
    out.PrintReportFooter(run.footer, run.today, run.dateFmt);
  }
}

void PrintAnnualStatement(ReportText& out, const BudgetTables& t, const StatementRun& run, int kind) {
  const int P = std::clamp(run.periods, 1, kMaxBudgetPeriods);
  const int n = kind == 2 ? P : std::min(run.selectedPeriod, P);
  constexpr int x1 = 720, xT = 21000, S = 16480;
  const int g = S / P;
  auto columnEnd = [&](int i) { return xT - (P + 1 - i) * g - 150; };
  out.RuleWidth = (2 * kReportTwipsPerCol + 20280) / kReportTwipsPerCol;
  const std::string name = comparisonName(run.budgeted);
  for (int copy = 0; copy < std::max(1, run.copies); ++copy) {
    std::array<std::array<Currency, kBudgetSlots>, kLevels> acc{};
    for (int j = t.FirstIncomeRow; t.FirstIncomeRow > 0 && j <= t.RowCount; ++j) {
      if (j == t.FirstIncomeRow || out.LinesLeftOnPage() < 5) {
        out.PrintCentred(trimText(run.company));
        out.PrintCentred(kind == 1 ? "Actual" : kind == 2 ? name : "Variance from " + name);
        if (kind != 3) out.PrintCentred("Statement of Income and Expense");
        if (kind != 2) out.PrintCentred(trimText(run.dateText));
        out.EndReportLine();
        int q = run.firstPeriodMonth - 1;
        for (int i = 1; i <= P; ++i) {
          q = q + 1 > P ? 1 : q + 1;
          out.PrintRightAt(columnEnd(i), trimText(t.PeriodHeadings[at(std::clamp(q, 1, kMaxPeriodHeadings))]));
        }
        out.PrintRightAt(xT, "Total");
        out.EndReportLine();
        out.PrintTitleRule();
      }
      const LedgerCoaRec& row = t.ChartRows[at(j)];
      const int level = levelOf(row);
      const std::int64_t s = isOddType(row) ? -1 : 1;
      const Slots& actual = t.ActualRows[at(j)];
      const Slots& comparison = (*run.comparison)[at(j)];
      for (int m = 1; m <= n; ++m) {
        const Currency compared = run.budgeted ? comparison[at(m)] * s : comparison[at(m)];
        Currency add;
        if (kind == 1) {
          add = actual[at(m)];
        } else if (kind == 2) {
          add = compared;
        } else if (m <= t.LastDataPeriod) {
          add = actual[at(m)] - compared;
        }
        for (int L = level; L < kLevels; ++L) acc[at(L)][at(m)] += add;
      }
      std::vector<Currency> v(at(n + 1));
      Currency total;
      bool anyValue = false;
      for (int m = 1; m <= n; ++m) {
        v[at(m)] = acc[at(level)][at(m)] * s;
        total += v[at(m)];
        anyValue = anyValue || !v[at(m)].isZero();
      }
      for (int L = 0; L <= level; ++L) acc[at(L)].fill(Currency());
      if (level <= 0) continue;
      out.PrintTextAt(x1, ltrimText(row.Description).substr(0, 19));
      if (level > 3 || anyValue) {
        for (int m = 1; m <= n; ++m) out.PrintAmountAt(columnEnd(m), v[at(m)], false);
      }
      if (!total.isZero() || level > 3) out.PrintAmountAt(xT, total, false);
      if (row.TitleType == 2 || row.TitleType == 3) {
        out.EndReportLine();
        underline(out, x1, 20, row.TitleType == 2 ? '_' : '=');
      }
      out.EndReportLine();
    }
    out.EndReportLine();
    out.PrintReportFooter(run.footer, run.today, run.dateFmt);
  }
}

}  // namespace brisko::budget
