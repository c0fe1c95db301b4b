/*
 * Lays out finished payroll figures as text on the shared report output. The run supplies the
 * settings and the period, the figures supply the amounts, and apart from doubling two taxes for
 * the deposit column nothing is calculated. Pieces of a line are placed by x position until
 * PrintNewLines moves on, so a line must be complete before that call. Quarterly and yearly runs
 * end with the lines of their tax return.
 */
#include "payroll/reports/tax_summary_print.h"

#include "payroll/entry/decimal.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/report_page.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

using shell::PrintAmount;
using shell::PrintAt;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;

int twoChars() { return shell::reportOutput().TwoCharWidth; }

std::string periodText(PeriodKind kind) {
  switch (kind) {
    case PeriodKind::Period: return "For Paychecks Dated ";
    case PeriodKind::Month: return "For Month Ending ";
    case PeriodKind::Quarter: return "For Quarter Ending ";
    case PeriodKind::Year: return "For Year Ending ";
  }
  return {};
}

// Keeps at least two decimals and at most five, so 6.2 becomes "6.20" and 0.028 stays "0.028".
std::string rateNumber(float rate) { return formatNumber(Decimal::fromFloat(rate).toDouble(), "0.00###"); }

// A limit as typed: "7000", "7000.5".
std::string limitText(float limit) {
  std::string t = formatNumber(Decimal::fromFloat(limit).toDouble(), "0.####");
  // A whole limit comes out of the pattern with a bare point, "7000.", which is dropped here.
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

void heading(const ReportRun& run) {
  const PayrollCfgRec& cfg = run.cfg();
  reportPageTop(cfg);
  const std::string period = periodText(run.kind) + run.periodName;
  PrintCentered("PAYROLL TAX SUMMARY");
  // This font setting holds for the period line alone and must be switched back before the
  // employer's lines.
  reportFont(cfg, true);
  PrintCentered(upperText(period));
  reportFont(cfg, false);
  PrintNewLines(1);
  PrintCentered(fixedText(cfg.EmployerName, 32));
  PrintCentered("State ID: " + ltrimText(cfg.StateId));
  PrintCentered("Federal ID: " + ltrimText(cfg.FederalId));
  PrintHeadingRule(run.r);
  PrintAt(0, period);
  PrintNewLines(2);
}

// Fills three columns at 1600, 5200 and 9400. The totals come from the figures and are not added
// up from the rows, so a row added here does not change them.
void depositSection(const PayrollCfgRec& cfg, const TaxSummaryFigures& f) {
  const auto& p = f.period;
  PrintAt(1600 - 3 * twoChars() / 2, "Payroll Checks");
  PrintAt(5200 - 2 * twoChars(), "Employer's Portion");
  PrintAt(9400 - 3 * twoChars(), "Federal 941 Deposit");
  PrintNewLines(2);
  // Places an amount with its label 400 to the right but does not end the line, so several columns
  // can share one.
  auto row = [](int x, Currency amount, const std::string& label) {
    PrintAmount(x, amount);
    PrintAt(x + 400, label);
  };
  row(1600, p[kGrossPay], "Gross Pay");
  PrintNewLines(1);
  row(1600, p[kFederalWh], std::string(AmountColumnTitles[1]));
  row(9400, p[kFederalWh], std::string(AmountColumnTitles[1]));
  PrintNewLines(1);
  // The employer matches both taxes, so 62.00 withheld shows as 62.00, 62.00 and 124.00 across the
  // columns.
  for (std::size_t k : {std::size_t{kSocSec}, std::size_t{kMedicare}}) {
    const std::string title(AmountColumnTitles[k]);
    row(1600, p[k], title);
    row(5200, p[k], title);
    row(9400, p[k] * 2, title);
    PrintNewLines(1);
  }
  for (std::size_t slot = 0; slot < 6; ++slot) {
    const int type = cfg.DedSlotType[slot];
    if (type <= 0) continue;
    const std::string heading = rtrimText(cfg.DedSlotHeading[slot]);
    row(1600, p[kDedSlot0 + slot], heading);
    // Advance EIC is settled with the federal deposit, so this one type of slot is repeated in the
    // deposit column.
    if (type == kDedAdvEic) row(9400, p[kDedSlot0 + slot], heading);
    PrintNewLines(1);
  }
  for (int x : {1600, 5200, 9400}) PrintRight(x, std::string(12, '_'));
  PrintNewLines(1);
  row(1600, f.deductions, "Total Ded.");
  row(5200, f.employerShare, "Total");
  row(9400, f.deposit, "Total");
  PrintNewLines(1);
  row(1600, p[kNetPay], "Net Pay");
  PrintNewLines(3);
  if (f.hasSection125 && !f.section125.isZero()) {
    PrintAt(0, "Section 125 Withholding:  " + formatNumber(f.section125, "0.00"));
    PrintNewLines(2);
  }
}

void employerTaxSection(const PayrollCfgRec& cfg, const TaxSummaryFigures& f) {
  PrintAt(0, "Payroll Tax Summary");
  PrintNewLines(2);
  PrintRight(2450, "Limit");
  PrintRight(3750, "Rate");
  PrintRight(5750, "Taxable Wages");
  PrintRight(7600, "Exempt Wages");
  PrintRight(9400, "Tax");
  PrintNewLines(2);
  bool starred = false;
  for (const TaxRowLine& l : f.rowLines) {
    const auto i = static_cast<std::size_t>(l.row);
    const std::string name = cfg.EmployerTaxName[i];
    PrintRight(1600, rtrimText(name));
    const float limit = cfg.EmployerTaxLimit[i];
    // A limit over 1,000,000 stands for no limit; exactly 1,000,000 would still print as a number.
    PrintRight(2450, limit > 1e6f ? std::string("None") : limitText(limit));
    PrintRight(3750, rateNumber(cfg.EmployerTaxRate[i]) + "%");
    PrintAmount(5750, l.taxable);
    PrintAmount(7600, l.exempt);
    if (l.starred) PrintAt(7600 + 2 * twoChars(), "*");
    PrintAmount(9400, l.tax);
    PrintAt(9800, ltrimText(name));
    PrintNewLines(1);
    starred = starred || l.starred;
  }
  if (starred) {
    PrintAt(7600 + 2 * twoChars(), "* Includes Section 125");
    PrintNewLines(1);
  }
  // An hours row charges dollars per hour instead of a percentage, so 160.5 hours at 0.028 read
  // "160.5 Hrs X $0.028"; it prints no limit or wage columns.
  if (f.hoursRow) {
    const auto i = static_cast<std::size_t>(*f.hoursRow);
    PrintNewLines(1);
    PrintRight(1600, rtrimText(cfg.EmployerTaxName[i]));
    PrintAt(3750, formatNumber(f.hours, "0.##") + " Hrs X $" + rateNumber(cfg.EmployerTaxRate[i]));
    PrintAmount(9400, f.hoursTax);
    PrintAt(9800, ltrimText(cfg.EmployerTaxName[i]));
    PrintNewLines(1);
  }
}

void quarterLines(const TaxSummaryFigures& f) {
  const QuarterLines941& q = f.quarter;
  auto line = [](const char* no, const char* label, const std::string& rate, Currency amount) {
    PrintAt(5500, no);
    PrintAt(5880, label);
    if (!rate.empty()) PrintRight(8820, rate);
    PrintAmount(10225, amount);
    PrintNewLines(1);
  };
  // Shows the multiplication as text only; changing a rate here does not change the amount printed
  // beside it.
  auto times = [](Currency wages, const char* rate) { return formatNumber(wages, "0.00") + "  X " + rate; };
  line("2", "Wages, tips, and other compensation", "", q.line2);
  line("3", "Total income tax withheld", "", q.line3);
  line("5a", "SS Wages", times(q.ssWages, "12.40%"), q.line5a);
  line("5b", "SS Tips", times(q.tips, "12.40%"), q.line5b);
  line("5c", "Medicare", times(q.medicareWages, "02.90%"), q.line5c);
  line("5d", "Total SS & Medicare taxes", "", q.line5d);
  line("6", "Total taxes before adjustments", "", q.line6);
  line("7a", "Fraction of Cents", "", q.line7a);
  line("7h", "Total adjustments", "", q.line7a);
  line("8", "Total taxes after adjustments", "", q.line8);
  line("9", "EIC Payments", "", q.line9);
  line("10", "Total taxes after adj. for EIC", "", q.line10);
}

// Three or more state entries, or a missing FUI row, end this with a single notice in place of the
// return. A missing SUI row costs only lines A, B1 and B2.
void yearLines(const ReportRun& run, const TaxSummaryFigures& f) {
  const PayrollStore& s = run.s;
  const PayrollCfgRec& cfg = s.Cfg;
  if (run.stateEntries >= 3) {
    PrintAt(0, "Multiple states - Must use 940 instead");
    PrintNewLines(1);
    return;
  }
  if (f.rows.fui < 0) {
    PrintAt(360, "FUI not entered in 'Payroll Tax Summary'.");
    PrintNewLines(1);
    return;
  }
  const YearLines940& y = f.year;
  const int note = 2400 + 2 * twoChars();
  auto text = [](const std::string& label, const std::string& value) {
    PrintAt(360, label);
    PrintRight(2400, value);
    PrintNewLines(1);
  };
  auto amount = [note](const std::string& label, Currency value, const std::string& remark = "") {
    PrintAt(360, label);
    PrintAmount(2400, value);
    if (!remark.empty()) PrintAt(note, remark);
    PrintNewLines(1);
  };
  text("Fed ID#", trimText(cfg.FederalId));
  if (f.rows.sui >= 0) {
    amount("Line A", y.lineA);
    // EmpArray counts from 1, so this is the first employee's state; with no employees the value
    // stays blank.
    text("Line B1", s.EmpCount >= 1 ? fixedText(s.EmpArray[1].StateTable, 2) : std::string());
    text("Line B2", trimText(cfg.StateId));
  }
  const bool s125 = !f.section125.isZero();
  amount("Line 1", y.line1, s125 ? "(Includes Section 125)" : "");
  // The remark has four forms: empty, "Sect 125", "Family Emp.", or both joined by " / ".
  std::string line2Note = s125 ? "Sect 125" : "";
  if (!f.rows.exemptWages.isZero()) line2Note += (line2Note.empty() ? "" : " / ") + std::string("Family Emp.");
  amount("Line 2", y.line2, line2Note);
  amount("Line 3", y.line3);
  amount("Line 4", y.line4);
  amount("Line 5", y.line5);
  amount("Line 6", y.line6);
  text("Line 7", "Amt Deposited");
  text("Line 8", "Line 6 - Line 7");
  if (!y.partII) return;
  PrintNewLines(1);
  PrintAt(0, "Part II");
  PrintNewLines(1);
  for (std::size_t q = 0; q < 4; ++q) amount("Qtr " + std::to_string(q + 1), y.quarterTax[q]);
  amount("Year", y.line6);
}

}  // namespace

void PrintTaxSummary(const ReportRun& run, const TaxSummaryFigures& f) {
  heading(run);
  depositSection(run.cfg(), f);
  employerTaxSection(run.cfg(), f);
  PrintNewLines(3);
  // Both form captions print on one line, each with a note unless the run is of its kind. Monthly
  // and single-period runs therefore carry two notes and no return lines.
  PrintAt(0, std::string("Form 940-EZ:") + (run.kind != PeriodKind::Year ? " Printed on yearly report only" : ""));
  PrintAt(5500, std::string("Form 941:") + (run.kind != PeriodKind::Quarter ? " Printed on quarterly report only" : ""));
  PrintNewLines(1);
  if (run.kind == PeriodKind::Quarter) quarterLines(f);
  if (run.kind == PeriodKind::Year) yearLines(run, f);
  PrintNewLines(1);
}

}  // namespace brisko::payroll
