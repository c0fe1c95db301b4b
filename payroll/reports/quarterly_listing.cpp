/*
 * Prints a quarter's wages employee by employee, splitting gross into SUI wages and SUI exempt
 * wages and adding a column for gross plus section 125 when the company has such an income.
 * PQtrListing first finds the slots and column places, then lists the employees of the chosen
 * state who were paid in the quarter. Each row is added to the page sums; closePage prints these
 * and moves them into the grand sums, which the last line prints. The amounts come from
 * EmpQuarterTotals and EmpYearTotals, so CalcBalances has to fill them first.
 */
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/state_wage_reports.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

using shell::PrintAmount;
using shell::PrintAt;
using shell::PrintNewLines;
using shell::PrintRight;

// A SUI limit of this many dollars or more counts as no limit, and PQtrListing compares against it
// again before it cuts a wage.
constexpr std::int64_t kNoSuiLimit = 1000000;

// Gross, retirement, state taxable, state withheld, SUI wages, SUI exempt, gross plus section 125.
using Sums = std::array<Currency, 7>;

// Column 0 is the left edge and 1 the name; amounts stand in 3 to 9. `right` is the last one
// printed, which also places the page number and the end of the printed rule.
struct Layout {
  int col[10] = {};
  int right = 8;
  bool section125 = false;
};

void heading(ReportRun& run, const Layout& l, int page) {
  const PayrollCfgRec& c = run.cfg();
  if (onPrinter()) {
    if (page > 1) shell::PrintNewPage();
    reportPageTop(c);
  }
  reportFont(c, true);
  PrintAt(l.col[0], "QUARTER ENDING: " + run.periodName);
  reportFont(c, false);
  if (onPrinter()) PrintRight(l.col[l.right], "Page " + std::to_string(page));
  PrintNewLines(2);
  PrintAt(l.col[0], "State ID: " + c.StateId);
  PrintNewLines(1);
  PrintAt(l.col[0], c.EmployerName);
  if (!rtrimText(c.TradeName).empty()) {
    PrintNewLines(1);
    PrintAt(l.col[0], c.TradeName);
  }
  PrintNewLines(1);
  PrintAt(l.col[0], c.EmployerAddress);
  PrintNewLines(1);
  PrintAt(l.col[0], c.EmployerCityStateZip);
  PrintNewLines(1);
  struct Title {
    int col;
    const char* lines[4];
  };
  const Title titles[] = {{3, {"", "", "GROSS", "WAGES"}},
                          {4, {"", "", "", "RTRMNT"}},
                          {5, {"", "STATE", "TAXABLE", "WAGES"}},
                          {6, {"", "STATE", "TAX", "WITHHELD"}},
                          {7, {"", "", "SUI", "WAGES"}},
                          {8, {"", "SUI", "EXEMPT", "WAGES"}},
                          {9, {"GROSS", "WAGES", "PLUS", "SECT 125"}}};
  for (int line = 0; line < 4; ++line) {
    for (const Title& t : titles) {
      if (t.col <= l.right && *t.lines[line]) PrintRight(l.col[t.col], t.lines[line]);
    }
    PrintNewLines(1);
  }
}

void rule(const Layout& l, int type) {
  if (onPrinter()) {
    std::string two = "00";
    PRNPRINTLINE(l.col[0], l.col[l.right] + PRNTWPTEXTWIDTH(two) - l.col[0], 0, type);
  } else {
    PrintAt(l.col[0], std::string(108, type == 0 ? '=' : '-'));
  }
  PrintNewLines(1);
}

void sumsLine(const Layout& l, const Sums& t) {
  for (int k = 0; k < 6; ++k) PrintAmount(l.col[3 + k], t[static_cast<std::size_t>(k)]);
  if (l.section125) {
    // Entry 6 differs from entry 0 when section 125 income was added, so the marks point to the
    // note closePage prints.
    if (t[6] != t[0]) {
      PrintAt(l.col[8] + 303, "*");
      PrintAt(l.col[9] + 303, "*");
    }
    PrintAmount(l.col[9], t[6]);
  }
}

}  // namespace

void PQtrListing(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  const int stateWh = firstSlotOfType(c, kDedStateWh);
  const int retirement = firstSlotOfType(c, kDedRetirement);
  int sui = -1;
  // Without a break the last tax named SUI wins; SUTA is looked for only when no slot says SUI,
  // and there the first wins.
  for (int i = 0; i < 4; ++i) {
    if (upperText(trimText(c.EmployerTaxName[static_cast<std::size_t>(i)])) == "SUI") sui = i;
  }
  for (int i = 0; i < 4 && sui < 0; ++i) {
    if (upperText(trimText(c.EmployerTaxName[static_cast<std::size_t>(i)])) == "SUTA") sui = i;
  }
  // A limit of "None", or one in hours, limits no wages.
  Currency limit;
  if (sui >= 0) {
    const float l = c.EmployerTaxLimit[static_cast<std::size_t>(sui)];
    limit = l < 0 || l >= kNoSuiLimit ? Currency::fromUnits(kNoSuiLimit) : currencyOf(l);
  }
  int section125 = -1;
  for (int k = 0; k < 3 && section125 < 0; ++k) {
    const int t = c.OtherIncomeType[static_cast<std::size_t>(k)];
    if (t == kIncomeCafeteria || t == kIncomeSect125) section125 = k;
  }
  Layout l;
  const int x0 = 720 - (onPrinter() ? PRNGETTWPXOFFSET() : 0);
  const int offsets[10] = {0, 1296, 0, 2016, 3312, 4608, 5904, 7200, 8496, 9792};
  for (int i = 0; i < 10; ++i) l.col[i] = x0 + offsets[i];
  l.section125 = section125 >= 0;
  l.right = l.section125 ? 9 : 8;

  shell::ShowProgress(0.01, "Quarterly Listing");
  Sums page{}, grand{};
  int pageNo = 0;
  bool pageHasLines = false, anyListed = false;
  auto closePage = [&] {
    rule(l, 1);
    if (l.section125) {
      PrintRight(l.col[9], "* Includes Section 125");
      PrintNewLines(1);
    }
    PrintNewLines(1);
    PrintAt(l.col[0], "THIS PAGE:");
    sumsLine(l, page);
    for (std::size_t k = 0; k < 7; ++k) grand[k] += page[k];
    page = {};
    PrintNewLines(1);
    pageHasLines = false;
  };
  for (int i = 1; i <= s.EmpCount; ++i) {
    if (i % 5 == 0) {
      shell::ShowProgress(static_cast<double>(i) / s.EmpCount, "");
      if (ReportRun::aborted()) return;
    }
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(i)];
    const bool ofState = !run.otherState(e);
    const EmpTotals q = static_cast<std::size_t>(i) < r.EmpQuarterTotals.size() ? r.EmpQuarterTotals[static_cast<std::size_t>(i)] : EmpTotals{};
    const Currency g = q[kGrossPay];
    // Currency counts ten thousandths, so raw 10 is a tenth of a cent: a gross at or below it,
    // negative ones included, is not listed.
    const bool listed = ofState && g.raw() > 10;
    // Page 1 opens even if nobody is listed. After closePage the next heading waits for another
    // listed employee, so a full last page is not followed by an empty one.
    if (pageNo == 0 || (listed && !pageHasLines && pageNo > 0 && anyListed)) {
      heading(run, l, ++pageNo);
      rule(l, 0);
    }
    if (listed) {
      anyListed = true;
      pageHasLines = true;
      // CalcBalances keeps the three other incomes from entry 11 on, after the pay amounts.
      const Currency s125 = section125 >= 0 ? q[static_cast<std::size_t>(11 + section125)] : Currency();
      reportFont(c, true);
      PrintAt(l.col[0], ssnText(e.EmployeeKey));
      PrintAt(l.col[1], run.empName(i));
      reportFont(c, false);
      PrintNewLines(1);
      Sums t{};
      t[0] = g;
      PrintAmount(l.col[3], g);
      if (retirement >= 0) {
        t[1] = q[static_cast<std::size_t>(kDedSlot0 + retirement)];
        PrintAmount(l.col[4], t[1]);
      }
      if (stateWh >= 0) {
        // Retirement lowers the state taxable wages except for PA: 3000 gross with 150 retirement
        // gives 2850, in PA 3000.
        t[2] = retirement >= 0 && rtrimText(e.StateTable) != "PA" ? g - t[1] : g;
        PrintAmount(l.col[5], t[2]);
        t[3] = q[static_cast<std::size_t>(kDedSlot0 + stateWh)];
        if (e.flag(4 + stateWh)) {
          PrintRight(l.col[6], "EXEMPT");
        } else {
          PrintAmount(l.col[6], t[3]);
        }
      }
      const auto star = [&](int col) {
        if (s125.raw() > 0) PrintAt(l.col[col] + 303, "*");
      };
      if (e.flag(0)) {
        PrintRight(l.col[7], "EXEMPT");
        t[5] = g + s125;
        PrintAmount(l.col[8], t[5]);
        star(8);
      } else {
        const Currency year = static_cast<std::size_t>(i) < r.EmpYearTotals.size() ? r.EmpYearTotals[static_cast<std::size_t>(i)][kGrossPay] : Currency();
        Currency u = g;
        // The year's gross already includes this quarter, so the part still under the limit is g +
        // limit - year. With a limit of 7000, 8000 for the year and 3000 in the quarter, 2000 are
        // SUI wages and 1000 exempt; at 12000 for the year the result is -2000 and becomes 0.
        if (limit < Currency::fromUnits(kNoSuiLimit) && limit < year) u = g + limit - year;
        if (u.raw() < 0) u = Currency();
        t[4] = u;
        t[5] = g - u + s125;
        PrintAmount(l.col[7], u);
        PrintAmount(l.col[8], t[5]);
      }
      t[6] = g + s125;
      if (l.section125) {
        PrintAmount(l.col[9], t[6]);
        star(9);
      }
      PrintNewLines(2);
      for (std::size_t k = 0; k < 7; ++k) page[k] += t[k];
    }
    // Closing early keeps lines free for the page sums; the text file is not split into pages and
    // closes once, after the loop.
    if (ofState && onPrinter() && shell::LinesLeft() < 10 && pageHasLines) closePage();
  }
  if (pageHasLines) closePage();
  if (anyListed) {
    PrintNewLines(2);
    reportFont(c, true);
    PrintAt(l.col[0], "TOTALS:");
    reportFont(c, false);
    sumsLine(l, grand);
    PrintNewLines(1);
  }
}

}  // namespace brisko::payroll
