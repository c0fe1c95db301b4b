/*
 * Turns a year's paychecks into the amounts of the quarterly return and the daily liability table.
 * computeForm941 takes the quarter from the report's last check, adds up that quarter's checks by
 * employee and in total, then derives the lines from those sums; dailyLiability reads the checks
 * again and files them by date. The small tax and slot helpers serve both, and the deposits enter
 * later, through form941Balance.
 */
#include "payroll/reports/form941_figures.h"

#include <set>

#include "formats/payroll/payroll_prc_rec.h"
#include "library/entry/zip_code.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_types.h"
#include "runtime/day_date.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

// Multiplies in Decimal and rounds once at the end: 1.25 at .124 is .155, which becomes .16.
Currency times(Currency amount, Decimal rate) { return (Decimal::fromCurrency(amount) * rate).cents().toCurrency(); }

// A slot of -1 means the employer has no such deduction and counts as zero.
Currency slotAmount(const std::array<Currency, kAmountCount>& amounts, int slot) {
  return slot < 0 ? Currency() : amounts[static_cast<std::size_t>(kDedSlot0 + slot)];
}

// Integer division does the grouping: month 3 gives 5 / 3 = 1, month 4 gives 6 / 3 = 2.
int quarterOfMonth(int month) { return (month + 2) / 3; }

}  // namespace

TaxSlots taxSlots(const PayrollCfgRec& cfg) {
  TaxSlots t;
  // Counts down so that the lowest slot is written last and wins: tips in slots 2 and 4 give 2.
  for (int i = 5; i >= 0; --i) {
    const int type = cfg.DedSlotType[static_cast<std::size_t>(i)];
    if (type == kDedRetirement) t.retirement = i;
    if (type == kDedTips) t.tips = i;
    if (type == kDedAdvEic) t.advanceEic = i;
  }
  return t;
}

Currency socialSecurityTax(Currency wages) { return times(wages, Decimal::fromScaled(124, 3)); }
Currency medicareTax(Currency wages) { return times(wages, Decimal::fromScaled(29, 3)); }

// yearToDate includes the period. With a base of 100 and a gross of 30, a year to date of 110
// leaves 20 and one of 150 gives -20, raised to 0. A negative gross, as from a reversal, keeps its
// negative result.
Currency wagesUnderBase(Currency periodGross, Currency yearToDate, Currency base) {
  Currency w = periodGross;
  if (base < yearToDate) w = periodGross + base - yearToDate;
  if (w < Currency() && periodGross > Currency()) w = Currency();
  return w;
}

Form941Figures computeForm941(const ReportRun& run) {
  const PayrollStore& s = run.s;
  const ReportState& r = run.r;
  Form941Figures f;
  // Without a valid last check the figures stay at their defaults: quarter 1, year 0, amounts
  // zero.
  if (r.LastCheck < 1 || r.LastCheck > s.CheckCount) return f;
  const CivilDate last = civilDateOf(s.CheckIndex[static_cast<std::size_t>(r.LastCheck)].CheckDate);
  f.quarter = quarterOfMonth(last.month);
  f.year = last.year;
  const int third = 3 * f.quarter;  // the form asks for the pay period including the 12th of it

  // Row 0 is the total of all employees; rows 1 to EmpCount are one employee each.
  std::vector<std::array<Currency, kAmountCount>> quarterTotals(static_cast<std::size_t>(s.EmpCount) + 1);
  std::optional<DayNumber> line1Date;
  std::set<std::int32_t> counted;
  for (int n = 1; n <= s.CheckCount; ++n) {
    const CheckIndexEntry& c = s.CheckIndex[static_cast<std::size_t>(n)];
    const CivilDate d = civilDateOf(c.CheckDate);
    // The first match in index order fixes the date. For quarter 1 that is a check from March 12
    // on, or one early in April, which is why this stands before the quarter filter.
    if (!line1Date && d.month >= third && (d.day >= 12 || d.month == third + 1)) line1Date = c.CheckDate;
    // The set counts an employee with two checks on that date once.
    if (line1Date && c.CheckDate == *line1Date) counted.insert(c.EmployeeKey);
    if (quarterOfMonth(d.month) != f.quarter) continue;
    const PayrollPrcRec check = readCheck(s, n);
    const int e = run.employeeOf(check.EmployeeKey);
    // 0 means no such employee, and it is also the totals row, so going on would add the check
    // there twice.
    if (e == 0) continue;
    for (std::size_t k = 0; k < kAmountCount; ++k) {
      const Currency a = check.Amounts[k].roundedToCents();
      quarterTotals[static_cast<std::size_t>(e)][k] += a;
      quarterTotals[0][k] += a;
    }
  }
  f.line1 = static_cast<int>(counted.size());

  const Currency base = Currency::fromUnits(s.SSWageBase);
  Currency ssWages;
  for (int e = 1; e <= s.EmpCount; ++e) {
    const Currency gross = quarterTotals[static_cast<std::size_t>(e)][kGrossPay];
    const Currency ytd = static_cast<std::size_t>(e) < r.EmpYearTotals.size()
                             ? r.EmpYearTotals[static_cast<std::size_t>(e)][kGrossPay]
                             : Currency();
    // Worked out per employee, since the wage base limits each person's wages and not the total.
    if (!TestEmpFlag(s, e, kExemptSocSec)) ssWages += wagesUnderBase(gross, ytd, base);
    if (!TestEmpFlag(s, e, kExemptMedicare)) f.medicareWages += gross;
  }

  const TaxSlots slots = taxSlots(s.Cfg);
  const auto& qt = quarterTotals[0];
  f.line2 = qt[kGrossPay] - slotAmount(qt, slots.retirement);
  f.line3 = qt[kFederalWh];
  f.tips = slotAmount(qt, slots.tips);
  // Tips are taxed on their own line, 5b, so they come out of 5a to be taxed once.
  f.ssWages = ssWages - f.tips;
  f.ssTax = socialSecurityTax(f.ssWages);
  f.tipsTax = socialSecurityTax(f.tips);
  f.medicareTax = medicareTax(f.medicareWages);
  f.line5d = f.ssTax + f.tipsTax + f.medicareTax;
  f.line6 = f.line5d + f.line3;
  const Currency withheld = qt[kSocSec] * 2 + qt[kMedicare] * 2;
  f.line7a = withheld - f.line5d;
  f.line8 = withheld + f.line3;
  // The slot carries advance EIC with the opposite sign, so it is turned here; dailyLiability adds
  // it as it stands.
  f.line9 = -slotAmount(qt, slots.advanceEic);
  f.line10 = f.line8 - f.line9;
  return f;
}

Form941Balance form941Balance(Currency line10, Currency deposits) {
  Form941Balance b;
  b.line11 = deposits.roundedToCents();
  b.overpaid = b.line11 > line10;
  if (b.overpaid) {
    b.line13 = b.line11 - line10;
  } else {
    b.line12 = line10 - b.line11;
  }
  return b;
}

DailyLiabilityTable dailyLiability(const PayrollStore& s, int quarter) {
  DailyLiabilityTable t{};
  const int eic = taxSlots(s.Cfg).advanceEic;
  for (int n = 1; n <= s.CheckCount; ++n) {
    const CivilDate d = civilDateOf(s.CheckIndex[static_cast<std::size_t>(n)].CheckDate);
    if (quarterOfMonth(d.month) != quarter) continue;
    const PayrollPrcRec c = readCheck(s, n);
    const auto& a = c.Amounts;
    // Months become 0 to 2: in quarter 2 May is 5 - 4 = 1. Days keep their own number, so column 0
    // stays unused.
    t[static_cast<std::size_t>(d.month - (3 * quarter - 2))][static_cast<std::size_t>(d.day)] +=
        a[kFederalWh] + a[kSocSec] * 2 + a[kMedicare] * 2 + slotAmount(a, eic);
  }
  return t;
}

std::string einDigits(const std::string& federalId) {
  std::string digits;
  for (char c : fixedText(federalId, 15)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits.size() == 9 ? digits : std::string();
}

CityStateZip parseCityStateZip(const std::string& line) {
  CityStateZip out;
  std::string text = line;
  const std::string zip = PARSEZIP(text);
  const std::size_t at = line.find(zip);
  if (zip.size() != 5 || at == std::string::npos) return out;  // "00000" stands for no code at all
  out.zip = zip;
  // The ZIP must start at the seventh character or later, the least that "A, ST " takes up.
  if (at + 1 < 7) return out;
  std::string before = trimText(line.substr(0, at));
  if (!before.empty() && before.back() == ',') before.pop_back();
  // The state is the last two characters after a blank: "City, ST 12345" gives "City" and "ST".
  if (before.size() < 3 || before[before.size() - 3] != ' ') return out;
  out.state = before.substr(before.size() - 2);
  std::string city = trimText(before.substr(0, before.size() - 2));
  if (!city.empty() && city.back() == ',') city.pop_back();
  out.city = trimText(city);
  out.ok = true;
  return out;
}

std::optional<std::string> depositState(const PayrollStore& s) {
  if (s.EmpCount < 1) return std::nullopt;
  std::string first;
  for (char c : s.EmpArray[1].StateTable) {
    if (c != ' ') first += c;
  }
  if (first.size() != 2) return std::nullopt;
  for (int e = 1; e <= s.EmpCount; ++e) {
    const std::string code = fixedText(s.EmpArray[static_cast<std::size_t>(e)].StateTable, 2);
    if (code != first) return trimText(code).empty() ? first : "MU";
  }
  return first;
}

}  // namespace brisko::payroll
