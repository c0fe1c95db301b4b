/*
 * Prints two income statements through BudgetOutput, one with period and year-to-date figures and
 * one with a column per period. Both walk the chart rows from FirstIncomeRow, add each row's
 * amounts to running totals for its level and those above, take the total of its own level as its
 * figures, then clear that level and those below. Row order therefore matters: a total row sums
 * what came since the last row of its level or higher. Pages decides before each row whether a
 * heading is due and reports progress.
 */
#include "budget/statements.h"

#include <algorithm>
#include <array>

#include "budget/table_index.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

constexpr int kLevels = 10;
// A row's level as the statements accumulate it: outside 0..9 it is 9.
int levelOf(const LedgerCoaRec& a) { return totalLevel(a); }

// The underline of a title row: drawn on the printer, characters in the text.
void underline(BudgetOutput& out, int x, int lead, char ch, int printX, int printWidth) {
  if (out.toPrinter()) {
    out.DrawUnderline(printX, printWidth, ch);
    return;
  }
  out.PrintTextAt(x, std::string(at(lead), ' ') + std::string(at(std::max(0, out.RuleWidth - 20)), ch));
}

// The page control both statements share: when a heading block is due, and the progress label.
class Pages {
 public:
  Pages(BudgetOutput& out, const BudgetTables& t, std::string progressText)
      : out_(out), t_(t), text_(std::move(progressText)) {}

  void newCopy() { page_ = 0; }

  // Before row j: true when its heading block is to be printed; on the printer the page for it
  // is ready then (a new page after the first, its number from page 2).
  bool headingDue(int j, const LedgerCoaRec& row) {
    // Off the printer only this answer counts: no page is started and page_ stays 0. A row of
    // TitleType 4 forces a new page on the printer alone.
    const bool due = j == t_.FirstIncomeRow || out_.LinesLeftOnPage() < 5 || (out_.toPrinter() && row.TitleType == 4);
    if (!due || !out_.toPrinter()) return due;
    // page_ is 0 at the start of each copy, so no page is started here; endCopy has already moved
    // on from the copy before.
    if (page_ > 0) out_.NextPrinterPage();
    ++page_;
    out_.progress(text_ + "Page " + std::to_string(page_));
    out_.MoveToPageTop();
    if (page_ >= 2) out_.PrintPageNumber(page_);
    return true;
  }

  // After row j: every tenth row the share done, off the printer.
  void rowDone(int j) const {
    if (out_.toPrinter() || (j - t_.FirstIncomeRow) % 10 != 0) return;
    const int rows = std::max(1, t_.RowCount - t_.FirstIncomeRow + 1);
    out_.progress(text_ + std::to_string((j - t_.FirstIncomeRow) * 100 / rows) + " %");
  }

 private:
  BudgetOutput& out_;
  const BudgetTables& t_;
  std::string text_;
  int page_ = 0;
};

void endCopy(BudgetOutput& out, int copy, int copies) {
  out.EndReportLine();
  out.PrintReportFooter();
  if (copy + 1 < copies) out.NextPrinterPage();
}

}  // namespace

std::string comparisonName(bool budgeted) { return budgeted ? "Budgeted" : "Prior Year"; }

void PrintBudgetStatement(BudgetOutput& out, const BudgetTables& t, const StatementRun& run) {
  if (out.AbortPrint != 0) return;
  const bool printer = out.toPrinter();
  // Columns count back from the right edge R in steps of W; the extra 750 on c2 to c4 sets the
  // period figures apart from the year-to-date ones. In text c4 is 9300 and c5 11700, a step of
  // 2400 where the others are 1650.
  const int R = printer ? out.RightEdge : 15000, W = printer ? 1000 : 1650;
  const int c1 = 720, c2 = R - 5 * W - 750, c3 = R - 4 * W - 750, c4 = R - 3 * W - 750, c5 = R - 2 * W, c6 = R - W,
            c7 = R;
  if (!printer) out.RuleWidth = (2 * kReportTwipsPerCol + 14280) / kReportTwipsPerCol;
  const std::string name = comparisonName(run.budgeted);
  const int k = run.selectedPeriod;
  const int copies = std::max(1, run.copies);
  Pages pages(out, t, "Preparing " + run.caption + " ... ");
  for (int copy = 0; copy < copies; ++copy) {
    std::array<std::array<Currency, 4>, kLevels> acc{};  // period actual, comparison, YTD actual, comparison
    bool printed = false;
    pages.newCopy();
    // When FirstIncomeRow is not above 0 no row is read, but the copy still gets its footer.
    for (int j = t.FirstIncomeRow; t.FirstIncomeRow > 0 && j <= t.RowCount; ++j) {
      if (pages.headingDue(j, t.ChartRows[at(j)])) {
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
        out.PrintTitleRule(false);
        // Keeps a title row right after the heading from getting a blank line first.
        printed = false;
      }
      if (out.aborted()) return;
      const LedgerCoaRec& row = t.ChartRows[at(j)];
      const int level = levelOf(row);
      const bool odd = isOddType(row);
      const Slots& actual = t.ActualRows[at(j)];
      const Slots& comparison = (*run.comparison)[at(j)];
      Currency ytdActual, ytdComparison;
      // Slot 0 counts towards the year to date here, while the annual statement's period loops
      // start at 1.
      for (int m = 0; m <= k; ++m) {
        ytdActual += actual[at(m)];
        ytdComparison += comparison[at(m)];
      }
      // A budget for an odd type is taken to have the opposite sign to its actual figure, so it is
      // turned before adding; a prior year figure is added as it stands. An actual of -500 and a
      // budget of 600 accumulate as -500 and -600, then print as 500 and 600 with a variance of
      // -100.
      const bool subtract = odd && run.budgeted;
      const std::array<Currency, 4> add = {actual[at(k)], subtract ? -comparison[at(k)] : comparison[at(k)], ytdActual,
                                           subtract ? -ytdComparison : ytdComparison};
      // Rows of 100 and 250 at level 1, then a row without amounts at level 4, give 100, 250 and
      // 350. The clearing below stops at the row's own level, so level 5 still holds 350 for a
      // later total.
      for (int L = level; L < kLevels; ++L) {
        for (int f = 0; f < 4; ++f) acc[at(L)][at(f)] += add[at(f)];
      }
      std::array<Currency, 4> fig = acc[at(level)];
      if (odd) {
        for (Currency& f : fig) f = -f;
      }
      for (int L = 0; L <= level; ++L) acc[at(L)].fill(Currency());
      // A level 0 row is not printed, but its amounts stay in levels 1 to 9 and show in the next
      // row above level 0.
      if (level <= 0) {
        pages.rowDone(j);
        continue;
      }
      const bool anyFigure = !fig[0].isZero() || !fig[1].isZero() || !fig[2].isZero() || !fig[3].isZero();
      // The totals are already updated, so a row left out here still counts in them.
      if (!anyFigure && !run.includeZeroBalances && row.TitleType <= 0) {
        pages.rowDone(j);
        continue;
      }
      if (printed && row.TitleType != 0) out.EndReportLine();
      out.PrintTextAt(c1, row.Description);
      const Currency periodVariance = fig[0] - fig[1], ytdVariance = fig[2] - fig[3];
      auto amount = [&](int x, Currency value, Currency blankWhenZero, bool percent) {
        // Up to level 3 a zero leaves the column blank; from level 4 it is printed. In a
        // percentage column the variance decides, not the ratio.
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
        underline(out, c1, 27, row.TitleType == 2 ? '_' : '=', 4752, 6797);
      }
      out.EndReportLine();
      printed = true;
      pages.rowDone(j);
    }
    endCopy(out, copy, copies);
  }
  out.progress("");
}

void PrintAnnualStatement(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, int kind) {
  if (out.AbortPrint != 0) return;
  const bool printer = out.toPrinter();
  const int P = std::clamp(run.periods, 1, kMaxBudgetPeriods);
  // Actual and variance columns stop at the selected period; the comparison fills all P periods.
  const int n = kind == 2 ? P : std::min(run.selectedPeriod, P);
  const int x1 = printer ? out.PrinterOffsetX : 720, xT = printer ? out.RightEdge : 21000, S = printer ? 8240 : 16480;
  const int g = S / P;
  // In text with 12 periods g is 1373, so the first column ends at 4374 and the last at 19477,
  // which leaves room for the total at xT.
  auto columnEnd = [&](int i) { return xT - (P + 1 - i) * g - 150; };
  if (!printer) out.RuleWidth = (2 * kReportTwipsPerCol + 20280) / kReportTwipsPerCol;
  const std::string name = comparisonName(run.budgeted);
  const int copies = std::max(1, run.copies);
  Pages pages(out, t, "Preparing " + run.caption + " ... ");
  for (int copy = 0; copy < copies; ++copy) {
    std::array<std::array<Currency, kBudgetSlots>, kLevels> acc{};
    pages.newCopy();
    for (int j = t.FirstIncomeRow; t.FirstIncomeRow > 0 && j <= t.RowCount; ++j) {
      if (pages.headingDue(j, t.ChartRows[at(j)])) {
        out.PrintCentred(trimText(run.company));
        out.PrintCentred(kind == 1 ? "Actual" : kind == 2 ? name : "Variance from " + name);
        if (kind != 3) out.PrintCentred("Statement of Income and Expense");
        if (kind != 2) out.PrintCentred(trimText(run.dateText));
        out.EndReportLine();
        // One less because the loop steps before it prints. With 12 periods and a first month of 7
        // the headings run 7 to 12, then 1 to 6.
        int q = run.firstPeriodMonth - 1;
        for (int i = 1; i <= P; ++i) {
          q = q + 1 > P ? 1 : q + 1;
          out.PrintRightAt(columnEnd(i), trimText(t.PeriodHeadings[at(std::clamp(q, 1, kMaxPeriodHeadings))]));
        }
        out.PrintRightAt(xT, "Total");
        out.EndReportLine();
        out.PrintTitleRule(printer);
      }
      if (out.aborted()) return;
      const LedgerCoaRec& row = t.ChartRows[at(j)];
      const int level = levelOf(row);
      const std::int64_t s = isOddType(row) ? -1 : 1;
      const Slots& actual = t.ActualRows[at(j)];
      const Slots& comparison = (*run.comparison)[at(j)];
      for (int m = 1; m <= n; ++m) {
        // Same sign rule as in PrintBudgetStatement: an actual of -500 against a budget of 600
        // adds a variance of 100, which s turns into -100 for printing.
        const Currency compared = run.budgeted ? comparison[at(m)] * s : comparison[at(m)];
        Currency add;
        if (kind == 1) {
          add = actual[at(m)];
        } else if (kind == 2) {
          add = compared;
        } else if (m <= t.LastDataPeriod) {
          // Past LastDataPeriod add stays zero, so a comparison figure alone does not show up as a
          // variance.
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
      if (level <= 0) {
        pages.rowDone(j);
        continue;
      }
      std::string description = ltrimText(row.Description);
      if (printer) {
        // Shortened until it leaves room for the first period's amount.
        const int D = P > 1 ? g : columnEnd(1) - x1;
        const int room = D + 2050 - out.TextWidthOf(formatNumber(roundWhole(v[1]), "#,##0;(#,##0)"));
        while (!description.empty() && out.TextWidthOf(description) > room) description.pop_back();
      } else {
        // With 12 periods the first amount belongs to column 28, and the widest, "(99,999,999)",
        // starts at column 20; 19 characters keep one blank before it.
        description = description.substr(0, 19);
      }
      out.PrintTextAt(x1, description);
      // Up to level 3 the amounts are left out only when all are zero; one non-zero period prints
      // the zeros beside it too.
      if (level > 3 || anyValue) {
        for (int m = 1; m <= n; ++m) out.PrintAmountAt(columnEnd(m), v[at(m)], false);
      }
      // Periods of 100 and -100 cancel, so a row up to level 3 then shows both amounts but no
      // total.
      if (!total.isZero() || level > 3) out.PrintAmountAt(xT, total, false);
      if (row.TitleType == 2 || row.TitleType == 3) {
        out.EndReportLine();
        underline(out, x1, 20, row.TitleType == 2 ? '_' : '=', 2393, 9079);
      }
      out.EndReportLine();
      pages.rowDone(j);
    }
    endCopy(out, copy, copies);
  }
  out.progress("");
}

}  // namespace brisko::budget
