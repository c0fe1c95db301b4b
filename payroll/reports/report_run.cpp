/*
 * Answers the small questions the reports share: whether an employee belongs to the chosen state,
 * where output goes, how keys, dates and amounts read, and how a page starts. The abort flag and
 * the output target live in the shell's report output, so the reports all see the same ones. The
 * font and page routines do nothing when output goes to the text file.
 */
#include "payroll/reports/report_run.h"

#include <cstdio>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_export.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

bool ReportRun::otherState(const PayrollEmpRec& e) const { return !allStates() && rtrimText(e.StateTable) != state; }

DayNumber ReportRun::periodEnding() const {
  return parseDate(periodName, fourDigitYearPattern(shell::shellGlobals().DateFmt)).value_or(0);
}

int ReportRun::employeeOf(std::int32_t key) const {
  for (int e = 1; e <= s.EmpCount; ++e) {
    if (s.EmpArray[static_cast<std::size_t>(e)].EmployeeKey == key) return e;
  }
  return 0;
}

bool ReportRun::aborted() { return shell::reportOutput().AbortPrint != 0; }
void ReportRun::abort() { shell::reportOutput().AbortPrint = -1; }

bool onPrinter() { return shell::reportOutput().ToPrinter == -1; }

int twipsPerCol() {
  const int t = shell::shellGlobals().TwipsPerCol;
  return t > 0 ? t : 130;
}

std::string ssnText(std::int32_t key, char sep) {
  char buf[16];
  // The key is split 3-2-4 with leading zeros and without its sign: 1020304 gives 001-02-0304.
  const long k = key < 0 ? -static_cast<long>(key) : key;
  std::snprintf(buf, sizeof buf, "%03ld%c%02ld%c%04ld", (k / 1000000) % 1000, sep, (k / 10000) % 100, sep, k % 10000);
  return buf;
}

std::string dateText(DayNumber day) { return formatDate(day, shell::shellGlobals().DateFmt); }

// The width is measured again after every cut, as characters can differ in width; the result can
// be empty.
std::string cutToWidth(std::string text, int twips) {
  while (!text.empty() && PRNTWPTEXTWIDTH(text) > twips) text.pop_back();
  return text;
}

void reportFont(const PayrollCfgRec& cfg, bool bold) {
  if (!onPrinter()) return;
  std::string face = rtrimText(cfg.ReportFontName);
  PRNCHANGEFONT(face, cfg.ReportFontSize, 0, bold ? 1 : cfg.ReportBold, cfg.ReportItalic, 0, 0, 0);
}

void reportPageTop(const PayrollCfgRec& cfg) {
  if (onPrinter()) PRNSETTOPLOCATION(cfg.TopMarginHalfLines);
}

void numberedPageTop(ReportRun& run) {
  if (!onPrinter()) return;
  // PageNo has to be 0 when a report starts, or its first page would begin with a new page.
  ++run.r.PageNo;
  if (run.r.PageNo > 1) shell::PrintNewPage();
  reportPageTop(run.cfg());
}

int formX(int x) { return onPrinter() ? x - PRNGETTWPXOFFSET() : x; }

Currency currencyOf(float value) { return Decimal::fromFloat(value).toCurrency(); }

}  // namespace brisko::payroll
