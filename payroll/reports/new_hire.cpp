/*
 * Lists the employees hired on or after a date the user gives, under the employer's name, address
 * and ID numbers. PNewHire settles the date first, then walks the employees, calling heading()
 * whenever a page starts, and warns at the end if data was missing. The date is kept in
 * NewHireSince, which supplies the default answer when the report is run again on the same state.
 */
#include "library/print/print_layout.h"
#include "payroll/reports/payroll_listings.h"
#include "payroll/reports/report_page.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::PrintAt;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;

bool blank(const std::string& text) { return rtrimText(text).empty(); }

void heading(ReportRun& run) {
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  numberedPageTop(run);
  PrintCentered("REPORT OF NEW EMPLOYEE(S)");
  PrintCentered(dateText(run.today));
  if (r.PageNo > 1) PrintPageNo(r);
  PrintNewLines(1);
  if (!blank(c.EmployerName)) PrintCentered(c.EmployerName);
  if (!blank(c.TradeName)) PrintCentered(c.TradeName);
  PrintCentered(c.EmployerAddress);
  PrintCentered(c.EmployerCityStateZip);
  PrintNewLines(1);
  PrintCentered("State EIN: " + c.StateId);
  PrintCentered("Federal EIN: " + c.FederalId);
  PrintHeadingRule(r);
}

}  // namespace

void PNewHire(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  // Either name will do, but the address, city line and both ID numbers must all be filled. The
  // flag is only reported after printing, so gaps here don't stop the report.
  bool missing = (blank(c.EmployerName) && blank(c.TradeName)) || blank(c.EmployerAddress) ||
                 blank(c.EmployerCityStateZip) || blank(c.FederalId) || blank(c.StateId);
  // Zero stands for no date chosen yet; the default then reaches back 20 days from today.
  if (r.NewHireSince == 0) r.NewHireSince = run.today - 20;
  shell::InputRequest ask;
  ask.prompt = "Include employees hired since:";
  ask.defaultText = dateText(r.NewHireSince);
  ask.maxLength = 8;
  ask.dateMode = true;
  ask.caption = "New Hire Report";
  const std::string answer = trimText(run.ask.askInput(ask));
  const std::optional<DayNumber> since =
      answer.empty() ? std::nullopt : parseDate(answer, shell::shellGlobals().DateFmt);
  // An empty answer and one that doesn't parse both end the report here, before anything prints
  // and with NewHireSince unchanged.
  if (!since) {
    ReportRun::abort();
    return;
  }
  r.NewHireSince = shell::centuryWindow(*since);
  shell::ShowProgress(1, "New Hire Report");
  if (ReportRun::aborted()) return;
  r.PageNo = 0;
  const bool paper = onPrinter();
  const int x0 = paper ? 2600 : 2700;
  const int x1 = paper ? 9060 : 8300;
  bool firstOfPage = true;
  for (int i = 1; i <= s.EmpCount; ++i) {
    // This comes before the hire date test, so the first heading prints even when nobody
    // qualifies, though not when there are no employees at all. An employee takes three lines,
    // plus one for the dashes when not on the printer.
    if (i == 1 || shell::LinesLeft() < 6) {
      heading(run);
      firstOfPage = true;
    }
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(i)];
    if (e.HireDate < r.NewHireSince) continue;
    // The separator goes only between two employees on one page. Skipped employees never reach the
    // line that clears firstOfPage, so they can't cause a stray one.
    if (!firstOfPage) {
      if (paper) {
        PRNPRINTLINE(x0, x1 + shell::reportOutput().TwoCharWidth - x0, 0, 1);
      } else {
        PrintAt(x0, std::string(57, '-'));
        PrintNewLines(1);
      }
    }
    firstOfPage = false;
    // Only employees who passed the date test are checked, so gaps in older records raise no
    // warning.
    if (blank(e.EmpName) || blank(e.EmpAddress) || blank(e.EmpCityStateZip)) missing = true;
    PrintAt(x0, run.empName(i));
    PrintRight(x1, "SSN: " + ssnText(e.EmployeeKey));
    PrintNewLines(1);
    PrintAt(x0, e.EmpAddress);
    PrintNewLines(1);
    PrintAt(x0, e.EmpCityStateZip);
    PrintRight(x1, "Hire Date: " + dateText(e.HireDate));
    PrintNewLines(1);
  }
  if (missing) {
    run.ask.showMessage("Missing data.\nThe New Hire Report must include the employee names, addresses, SSN's and the "
                        "employer's name, address, and federal and state ID numbers.",
                        3, 3, false);
  }
}

}  // namespace brisko::payroll
