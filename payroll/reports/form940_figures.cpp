#include "payroll/reports/form940_figures.h"

#include <fcntl.h>
#include <unistd.h>

#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/day_date.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

Currency futaTax(Currency wages) {
  return (Decimal::fromCurrency(wages) * Decimal::fromScaled(8, 3)).cents().toCurrency();
}

// The year of the first check of a paycheck file, 0 when it has none or cannot be read.
int firstCheckYear(const std::string& path) {
  FileError err;
  const int fd = openRegularFile(path, O_RDONLY, 0, &err);
  if (fd < 0) return 0;
  std::array<std::uint8_t, PayrollPrcRec::kLength> raw{};
  const ssize_t got = ::pread(fd, raw.data(), raw.size(), 0);
  ::close(fd);
  // A short read, as from an empty file, counts as having no check.
  if (got != static_cast<ssize_t>(raw.size())) return 0;
  return civilDateOf(PayrollPrcRec::decode(raw).CheckDate).year;
}

}  // namespace

Form940Figures computeForm940(const ReportRun& run) {
  const PayrollStore& s = run.s;
  const ReportState& r = run.r;
  Form940Figures f;
  const int s125 = section125Slot(s.Cfg);
  Currency section125;
  EmployeeWages w;
  // Slot 0 stays unused so that employee numbers index the vectors directly.
  const auto entries = static_cast<std::size_t>(s.EmpCount) + 1;
  w.gross.assign(entries, Currency());
  w.quarters.assign(entries, {});
  w.yearToDate.assign(entries, Currency());
  Currency allGross;
  for (int n = 1; n <= s.CheckCount; ++n) {
    const PayrollPrcRec c = readCheck(s, n);
    // Added before the employee lookup, so section 125 income counts even when the check's key
    // matches no employee; gross pay does not.
    if (s125 >= 0) section125 += currencyOf(c.OtherIncome[static_cast<std::size_t>(s125)]).roundedToCents();
    const int e = run.employeeOf(c.EmployeeKey);
    if (e == 0) continue;
    const Currency gross = c.Amounts[kGrossPay].roundedToCents();
    // employerTaxWages does not test exemption for the quarters, so exempt pay must be kept out
    // here.
    if (!TestEmpFlag(s, e, kExemptFuiSui)) {
      w.quarters[static_cast<std::size_t>(e)][static_cast<std::size_t>(QuarterOfCheck(s, n))] += gross;
    }
    w.gross[static_cast<std::size_t>(e)] += gross;
    allGross += gross;
  }
  for (std::size_t e = 1; e < entries && e < r.EmpYearTotals.size(); ++e) w.yearToDate[e] = r.EmpYearTotals[e][kGrossPay];
  // The quarters are capped at 7000 whatever limit the FUI row has; the row's own taxable wages
  // still follow its configured limit.
  const EmployerTaxWages t = employerTaxWages(s, w, {true, Currency::fromUnits(7000)});

  f.haveFui = t.fui >= 0;
  f.haveSui = t.sui >= 0;
  if (f.haveSui) {
    f.lineA = percentOf(t.taxable[static_cast<std::size_t>(t.sui)], taxRowRate(s.Cfg, t.sui));
    f.stateB1 = s.EmpCount >= 1 ? fixedText(s.EmpArray[1].StateTable, 2) : std::string();
  }
  const Currency fuiWages = f.haveFui ? t.taxable[static_cast<std::size_t>(t.fui)] : Currency();
  f.line1 = allGross + section125;
  f.line2 = section125 + t.exemptWages;
  if (!section125.isZero()) f.line2Text = "Section 125";
  if (!t.exemptWages.isZero()) f.line2Text += (f.line2Text.empty() ? "" : " / ") + std::string("Family Employee(s)");
  f.line3 = allGross - fuiWages - t.exemptWages;
  f.showLine3 = allGross != fuiWages;
  f.line4 = allGross + section125 - fuiWages;
  f.line5 = fuiWages;
  f.line6 = futaTax(fuiWages);
  for (std::size_t q = 0; q < 4; ++q) f.quarterTax[q] = futaTax(t.futaQuarters[q]);
  // Exactly 500.00 does not call for Part II.
  f.partII = f.line6 > Currency::fromUnits(500);
  return f;
}

Form940Balance form940Balance(Currency line6, Currency deposits) {
  Form940Balance b;
  b.line7 = deposits.roundedToCents();
  b.showLine7 = !b.line7.isZero();
  b.line8 = b.line7 < line6 ? line6 - b.line7 : Currency();
  b.overpaid = b.line7 > line6;
  if (b.overpaid) b.line9 = b.line7 - line6;
  b.voucher = b.line7 < line6;
  return b;
}

Form940Year findForm940Year(const std::string& dataPath, int year) {
  // The year in use wins; otherwise the first check alone dates each file, and the previous-year
  // file is tried before the parked one.
  if (year == kForm940Year) return Form940Year::Current;
  if (firstCheckYear(findDataFile(dataPath, "PRKVPR.PRC")) == kForm940Year) return Form940Year::InPreviousYearFiles;
  if (firstCheckYear(findDataFile(dataPath, "NKVPR.PRC")) == kForm940Year) return Form940Year::InParkedYearFiles;
  return Form940Year::NotFound;
}

}  // namespace brisko::payroll
