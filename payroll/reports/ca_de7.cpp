/*
 * Prints California's annual DE 7 reconciliation as a single page. Wages subject to each tax are
 * summed over the employees with their per-employee limits, multiplied by percentage rates, and
 * rounded to cents only then, so that line H is the sum of the amounts as printed. The figures
 * rest on year totals, which are recalculated first unless the run already covers a year. Two
 * values may come from the user: an unemployment rate the configuration lacks, and the payments
 * already made.
 */
#include "payroll/entry/decimal.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/state_form_parts.h"
#include "payroll/reports/state_wage_reports.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

constexpr std::int64_t kWageLimit = 7000;

Currency cents(Decimal d) { return d.cents().toCurrency(); }

// The rate of the last employer tax row named SUI... or SUT...; 0 when none is.
Decimal unemploymentRate(const PayrollCfgRec& c) {
  Decimal rate;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string name = upperText(trimText(c.EmployerTaxName[i])).substr(0, 3);
    if (name == "SUI" || name == "SUT") rate = Decimal::fromFloat(c.EmployerTaxRate[i]);
  }
  return rate;
}

// A typed number, 0 when the text is none.
Decimal typedNumber(const std::string& text) {
  const std::optional<Currency> c = Currency::parse(trimText(text));
  return c ? Decimal::fromCurrency(*c) : Decimal();
}

}  // namespace

void PCADE7(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  // For any other kind of period the totals are rebuilt from all checks on file, 1 to CheckCount.
  if (run.kind != PeriodKind::Year) {
    CalcBalances(r, s, 1, s.CheckCount);
    r.BalancesCurrent = false;  // the next run totals the chosen period again
  }
  shell::ShowProgress(0.01, "CA DE7");
  Decimal uiRate = unemploymentRate(c);
  if (uiRate == Decimal()) {
    shell::InputRequest ask;
    ask.prompt = "Enter your CA Unemployment Rate\nas a percentage.";
    ask.maxLength = 30;
    uiRate = typedNumber(run.ask.askInput(ask));
    // A typed zero and text that is no number both arrive here as zero, and a form without a rate
    // is not printed.
    if (uiRate == Decimal()) return ReportRun::abort();
  }
  const int sdi = firstSlotOfType(c, kDedSdiTax);
  Decimal sdiLimit, sdiRate;
  if (sdi >= 0) {
    const float limit = c.DedSlotLimit[static_cast<std::size_t>(sdi)];
    // A slot limit of 1e13 or more means no limit; the largest Decimal then lets minOf return the
    // full gross pay.
    sdiLimit = limit >= 1e13f ? Decimal(Decimal::kLargest) : Decimal::fromFloat(limit);
    sdiRate = Decimal::fromFloat(c.DedSlotRate[static_cast<std::size_t>(sdi)]);
  }
  const int stateWh = firstSlotOfType(c, kDedStateWh);

  const CivilDate ending = civilDateOf(run.periodEnding());
  const DayNumber yearEnd = dayNumberOf(ending.year, 12, 31);
  StateForm form(run, "DE7");
  form.startFont();
  form.firstPage();
  form.at(4, 864, "DE 7", true);
  form.at(4, 3744, "EDD 02053", true);
  form.bold(6, 8352, "B0070101");
  form.at(8, 864, "YEAR");
  form.at(9, 864, "ENDED " + dateText(yearEnd));
  form.at(9, 3744, "DUE " + dateText(yearEnd + 1));
  form.at(9, 5904, "DELINQUENT " + dateText(weekdayOrMonday(yearEnd + 31)));
  form.at(9, 10656, std::to_string(ending.year));
  form.at(12, 8928, groupedId(c.StateId, "## #### #"));
  form.employerLines(16);
  form.at(24, 2160, groupedId(c.FederalId, "## ######"));
  // Row 0 holds the total of all employees, which is how line C uses it. A row beyond the table
  // reads as zero.
  const auto total = [&r](int e, std::size_t k) {
    return static_cast<std::size_t>(e) < r.EmpYearTotals.size() ? r.EmpYearTotals[static_cast<std::size_t>(e)][k]
                                                                 : Currency();
  };
  form.at(29, 864, "C. TOTAL WAGES PAID THIS YEAR");
  form.at(29, 8640, FormAmount(total(0, kGrossPay)));
  form.at(31, 864, "D. UNEMPLOYMENT INSURANCE");
  form.startFont(8, 8);
  form.at(31.2, 4752, "(Wages up to $" + std::to_string(kWageLimit) + ")");
  form.startFont();

  Decimal ui, ett, sdiWages, pit;
  const Decimal limit(kWageLimit);
  for (int e = 1; e <= s.EmpCount; ++e) {
    if (e % 10 == 0) {
      shell::ShowProgress(static_cast<double>(e) / s.EmpCount, "");
      if (ReportRun::aborted()) return;
    }
    const Decimal g = Decimal::fromCurrency(total(e, kGrossPay));
    // The limit applies to each employee, not to the sum: gross pays of 9000 and 5000 give 7000 +
    // 5000 = 12000. Flag 0 takes an employee out of the UI wages but not out of the training tax
    // wages below.
    if (!TestEmpFlag(s, e, 0)) ui += minOf(g, limit);
    ett += minOf(g, limit);
    if (sdi >= 0 && !TestEmpFlag(s, e, 4 + sdi)) sdiWages += minOf(g, sdiLimit);
    if (stateWh >= 0) pit += Decimal::fromCurrency(total(e, static_cast<std::size_t>(kDedSlot0 + stateWh)));
  }
  // Rates are percentages, hence the division: 12000 of wages at a rate of 3.4 give 12000 * 3.4 /
  // 100 = 408.00.
  const Decimal hundred(100);
  const Decimal ettRate = Decimal::fromScaled(1, 1);
  const Currency uiAmount = cents(ui * uiRate / hundred), ettAmount = cents(ett * ettRate / hundred),
                 sdiAmount = cents(sdiWages * sdiRate / hundred), pitAmount = cents(pit);
  const auto rateText = [](Decimal rate) { return formatNumber(rate.toCurrency(), "0.00") + "%"; };
  struct Row {
    int line;
    Decimal rate;
    Decimal wages;
    Currency amount;
    const char* next;  // the title two lines below
  };
  for (const Row& row : {Row{33, uiRate, ui, uiAmount, "E. EMPLOYMENT TRAINING TAX"},
                         Row{37, ettRate, ett, ettAmount, "F. DISABILITY INSURANCE"},
                         Row{43, sdiRate, sdiWages, sdiAmount, nullptr}}) {
    form.at(row.line, 1872, rateText(row.rate));
    form.at(row.line, 4176, FormAmount(cents(row.wages)));
    form.at(row.line, 8640, FormAmount(row.amount));
    if (row.next) form.at(row.line + 2, 864, row.next);
  }
  const Currency h = uiAmount + ettAmount + sdiAmount + pitAmount;
  form.at(50, 864, "G. CALIFORNIA PIT WITHHELD");
  form.at(50, 8640, FormAmount(pitAmount));
  form.at(53, 864, "H. SUBTOTAL");
  form.at(53, 8640, FormAmount(h));
  shell::ShowProgress(1, "");
  shell::InputRequest ask;
  ask.prompt = "Enter your contributions and withholding paid for the year (Line I).";
  // Accepting the proposed amount leaves line J at zero; an answer that is no number counts as
  // nothing paid, so J equals H.
  ask.defaultText = formatNumber(h, "0.00");
  ask.maxLength = 30;
  const Currency paid = cents(typedNumber(run.ask.askInput(ask)));
  form.at(55, 864, "I. LESS: PREVIOUS PAYMENTS");
  form.at(55, 8640, FormAmount(paid));
  form.at(57, 864, "J. TOTAL TAXES DUE OR OVERPAID");
  form.at(57, 8640, FormAmount(h - paid));
  form.declaration(8, true);
}

}  // namespace brisko::payroll
