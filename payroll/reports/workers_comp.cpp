/*
 * Totals hours and pay by department for the checks between two dates the user enters, and prints
 * a row for each department with a grand total. The previous year's files are read before the
 * dates are asked, because their first check sets the earliest date allowed. Checks of both years
 * then pass through one adder into the shared ReportState, and the departments are sorted once
 * everything is in. A problem with the files, a cancelled prompt or an abort ends the run before
 * anything is printed.
 */
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "payroll/entry/paycheck_file.h"
#include "payroll/reports/payroll_listings.h"
#include "payroll/reports/report_page.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::PrintAmount;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;

constexpr const char* kWorkersCompTitle = "Worker's Compensation";

// A previous-year file: missing (the report covers the current year), its records, or unreadable.
struct PriorFile {
  // False while readable is still true means there is simply no such file, which is no error. The
  // caller stops only when a file exists and cannot be read.
  bool exists = false;
  bool readable = true;
  std::string path;
  std::string bytes;
};

PriorFile readPrior(const std::string& name) {
  PriorFile f;
  f.path = findDataFile(shell::shellGlobals().DataPath, name);
  struct stat st {};
  if (::stat(f.path.c_str(), &st) != 0) return f;
  f.exists = true;
  // Only a regular file is opened: opening a pipe of that name would wait for a writer.
  if (!S_ISREG(st.st_mode)) {
    f.readable = false;
    return f;
  }
  std::ifstream in(f.path, std::ios::binary);
  if (!in) {
    f.readable = false;
    return f;
  }
  f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A read that breaks off leaves part of the file in bytes; this mark keeps the caller from
  // totalling it.
  f.readable = !in.bad();
  return f;
}

// Decodes whole records only and drops a shorter piece at the end: with a length of 100, 250 bytes
// give 2 records. No bytes, as for a missing file, give an empty list.
template <typename Rec>
std::vector<Rec> recordsOf(const std::string& bytes) {
  std::vector<Rec> out;
  for (std::size_t at = 0; at + Rec::kLength <= bytes.size(); at += Rec::kLength) {
    out.push_back(Rec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, Rec::kLength)));
  }
  return out;
}

// A date typed into the prompt, asked again with `limitText` while `tooFar` says so; none when
// the answer is no date.
template <typename TooFar>
std::optional<DayNumber> askDate(ReportRun& run, const std::string& prompt, DayNumber proposal,
                                 const std::string& limitText, TooFar tooFar) {
  shell::InputRequest ask;
  ask.prompt = prompt;
  ask.defaultText = dateText(proposal);
  ask.maxLength = 8;
  ask.caption = kWorkersCompTitle;
  // Only a date beyond the limit is asked again. An empty answer or one that is no date returns
  // nothing, which the caller treats as a cancel.
  for (;;) {
    const std::string answer = trimText(run.ask.askInput(ask));
    if (answer.empty()) return std::nullopt;
    const std::optional<DayNumber> d = parseDate(answer, shell::shellGlobals().DateFmt);
    if (!d) return std::nullopt;
    const DayNumber day = shell::centuryWindow(*d);
    if (!tooFar(day)) return day;
    run.ask.beep();
    // Built from the first prompt each time, so the limit text does not pile up over several
    // tries.
    ask.prompt = prompt + "\n\n" + limitText;
  }
}

struct WorkersCompSums {
  ReportRun& run;
  // False means the run has been aborted and the caller must return at once. True also covers an
  // employee of another state, whose check adds nothing.
  bool add(const PayrollPrcRec& c, const PayrollEmpRec* e) {
    if (!e) {
      run.ask.showMessage("Missing employees", 3, 0, true);
      ReportRun::abort();
      return false;
    }
    // Tested before AddDept, so a skipped employee does not bring a department into the table.
    if (run.otherState(*e)) return true;
    ReportState& r = run.r;
    const int f = AddDept(r, fixedText(e->Department, 6));
    // The order must match the column titles after the first one, which heads the departments.
    const float values[7] = {c.Hours, c.OvertimeHours, c.RegularPay, c.OvertimePay,
                             c.OtherIncome[0], c.OtherIncome[1], c.OtherIncome[2]};
    for (std::size_t h = 0; h < 7; ++h) {
      // Each value becomes Currency before it is added, so float errors do not build up. The row
      // and the grand total take the same v and therefore agree.
      const Currency v = currencyOf(values[h]);
      r.DeptTable[static_cast<std::size_t>(f)][h] += v;
      r.HoursTotals[h] += v;
    }
    return true;
  }
};

void heading(ReportRun& run, DayNumber from, DayNumber to) {
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  numberedPageTop(run);
  PrintCentered(EmployerDataStr(c, 1));
  PrintCentered(upperText(std::string(kWorkersCompTitle) + " Report") + (run.allStates() ? "" : " FOR " + run.state));
  if (r.PageNo > 1) PrintPageNo(r);
  reportFont(c, true);
  PrintCentered(dateText(from) + " to " + dateText(to));
  reportFont(c, false);
  PrintNewLines(2);
  // Title 0 stands over the department at 1180. Title h + 1 lands at 2460 + 1280 * h, where the
  // rows and the total print amount h.
  for (int m = 0; m < 8; ++m) PrintRight(1180 + 1280 * m, r.HoursColumnTitles[static_cast<std::size_t>(m)]);
  PrintNewLines(1);
  PrintHeadingRule(r);
}

}  // namespace

void PWorkersComp(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  ClearTotals(r);
  // Without a check this year nothing is asked or printed, and the lookups of the first and last
  // check below can rely on at least one entry.
  if (s.CheckCount < 1) return;
  // Only a missing previous year means the current year alone; one that cannot be read would
  // give a partial total that looks whole.
  const PriorFile prc = readPrior("PRKVPR.PRC");
  PriorFile emp;
  // The employees matter only for checks that were read. Otherwise emp keeps its defaults and
  // passes the loop below without a message.
  if (prc.exists && prc.readable) emp = readPrior("PRKVPR.EMP");
  for (const PriorFile* f : std::initializer_list<const PriorFile*>{&prc, &emp}) {
    if (f->exists && !f->readable) {
      run.ask.showMessage("The previous year's file " + f->path + " cannot be read.", 3, 0, true);
      ReportRun::abort();
      return;
    }
  }
  const std::vector<PayrollPrcRec> priorChecks = recordsOf<PayrollPrcRec>(prc.bytes);
  const std::vector<PayrollEmpRec> priorEmps = recordsOf<PayrollEmpRec>(emp.bytes);
  // The previous year's records count from 0, the current index from 1. Taking the first and last
  // entries as the limits relies on both lists being in date order.
  const DayNumber earliest = !priorChecks.empty() ? priorChecks[0].CheckDate : s.CheckIndex[1].CheckDate;
  const DayNumber latest = s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate;

  const std::optional<DayNumber> from =
      askDate(run, "Enter the starting date.", earliest, "Starting date must be " + dateText(earliest) + " or later.",
              [earliest](DayNumber d) { return d < earliest; });
  if (!from) return ReportRun::abort();
  const std::optional<DayNumber> to =
      askDate(run, "Enter the ending date.", latest, "Ending date must be " + dateText(latest) + " or earlier.",
              [latest](DayNumber d) { return d > latest; });
  if (!to) return ReportRun::abort();

  WorkersCompSums sums{run};
  for (int k = 1; k <= s.CheckCount; ++k) {
    const DayNumber d = s.CheckIndex[static_cast<std::size_t>(k)].CheckDate;
    // The index holds the date, so checks outside the range are never read from the file. Both end
    // dates are included.
    if (d < *from || d > *to) continue;
    r.CurrentCheck = readCheck(s, k);
    const int e = run.employeeOf(r.CurrentCheck.EmployeeKey);
    if (k % 25 == 0) {
      shell::ShowProgress(static_cast<double>(k) / s.CheckCount, "Reading current year checks");
      if (ReportRun::aborted()) return;
    }
    if (!sums.add(r.CurrentCheck, e > 0 ? &s.EmpArray[static_cast<std::size_t>(e)] : nullptr)) return;
  }
  // These checks are matched with the previous year's own employees, so department and state are
  // as that file has them. The first record with the key wins; a check without one stops the
  // report through add.
  for (std::size_t l = 0; l < priorChecks.size(); ++l) {
    const PayrollPrcRec& c = priorChecks[l];
    if (c.CheckDate == PayrollPrcRec::kDeletedDate || c.CheckDate < *from || c.CheckDate > *to) continue;
    const PayrollEmpRec* e = nullptr;
    for (const PayrollEmpRec& p : priorEmps) {
      if (!e && p.EmployeeKey == c.EmployeeKey) e = &p;
    }
    if ((l + 1) % 25 == 0) {
      shell::ShowProgress(static_cast<double>(l + 1) / static_cast<double>(priorChecks.size()), "Reading prior year checks");
      if (ReportRun::aborted()) return;
    }
    if (!sums.add(c, e)) return;
  }
  SortDepts(r);
  shell::ShowProgress(1, kWorkersCompTitle);
  if (ReportRun::aborted()) return;

  r.PageNo = 0;
  for (int k = 1; k <= r.DeptCount; ++k) {
    // The heading test comes before empty rows are skipped, so the first page gets its heading
    // even when the first department has nothing to print. New pages start only on the printer,
    // when four lines or fewer are left.
    if (k == 1 || (onPrinter() && shell::LinesLeft() <= 4)) heading(run, *from, *to);
    const DeptRow& row = r.DeptTable[static_cast<std::size_t>(k)];
    bool any = false;
    for (int h = 0; h < 7; ++h) any = any || !row[static_cast<std::size_t>(h)].isZero();
    if (!any) continue;
    PrintRight(1180, upperText(trimText(r.DeptList[static_cast<std::size_t>(k)])));
    for (int h = 0; h < 7; ++h) {
      const Currency v = row[static_cast<std::size_t>(h)];
      // The hours and pay columns print even at zero. The three other incomes stay blank unless
      // they pass 10 raw units either way: 10 is left out, 11 prints.
      if (h < 4 || v.raw() > 10 || v.raw() < -10) PrintAmount(2460 + 1280 * h, v);
    }
    PrintNewLines(1);
  }
  // With no departments the loop never ran, so the heading is printed here above a total line of
  // zeros.
  if (r.DeptCount == 0) heading(run, *from, *to);
  PrintNewLines(1);
  PrintRight(1180, "Total");
  for (int h = 0; h < 7; ++h) PrintAmount(2460 + 1280 * h, r.HoursTotals[static_cast<std::size_t>(h)]);
  PrintNewLines(1);
}

}  // namespace brisko::payroll
