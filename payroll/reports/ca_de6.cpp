/*
 * Prints California's quarterly DE 6 wage report, seven employees to a page. A first pass over the
 * employees counts those to report and sums the grand totals, because page 1 already needs the
 * page count and those totals; a second pass prints. CountPaidOn12th supplies the three monthly
 * head counts on page 1 and reads the pay date list, which PCADE6 therefore builds first. Employee
 * amounts come from the quarter totals in the report state, which must be filled beforehand.
 */
#include <set>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/state_form_parts.h"
#include "payroll/reports/state_wage_reports.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

struct De6Amounts {
  Currency wages, pitWages, pitWithheld;
  De6Amounts& operator+=(const De6Amounts& o) {
    wages += o.wages;
    pitWages += o.pitWages;
    pitWithheld += o.pitWithheld;
    return *this;
  }
};

struct Quarter {
  DayNumber end = 0;
  int number = 1;
  int firstMonth = 1;
};

// Rounds the month up to the quarter's last one: for May, (5 + 2) / 3 * 3 is 6, so the end is 30
// June, the number 6 / 4 + 1 = 2 and the first month 4.
Quarter quarterOf(DayNumber ending) {
  const CivilDate d = civilDateOf(ending);
  const int last = (d.month + 2) / 3 * 3;
  return {monthEnd(dayNumberOf(d.year, last, 1)), last / 4 + 1, last - 2};
}

}  // namespace

// Counts distinct employees with a check dated from the first pay date on or after the 12th to a
// cut-off that depends on the pay frequency. It gives 0 when the list is empty or no pay date
// falls between the 12th and the period's end.
int CountPaidOn12th(ReportRun& run, int month, const std::string& state) {
  const PayrollStore& s = run.s;
  const std::vector<DayNumber>& pays = run.r.PayDateList;
  if (pays.empty()) return 0;
  const int year = civilDateOf(pays.front()).year;
  const DayNumber twelfth = dayNumberOf(year, month, 12);
  const int periods = s.Cfg.DefaultPayPeriods == 0 ? 26 : s.Cfg.DefaultPayPeriods;
  // The days after the 12th that still count. Monthly pay runs to the day before the next 12th:
  // from 12 April that is 30 - 1 = 29 days, so the last day is 11 May.
  int back = 14;
  if (periods >= 53) back = 0;
  else if (periods == 52) back = 7;
  else if (periods == 16) back = 15;
  else if (periods == 12) back = addMonths(twelfth, 1) - twelfth - 1;
  else if (periods == 1) back = 91;
  const DayNumber ending = run.periodEnding();
  DayNumber from = 0;
  for (DayNumber d : pays) {
    if (d >= twelfth && d <= ending) {
      from = d;
      break;
    }
  }
  if (from == 0) return 0;
  const DayNumber to = twelfth + back;
  std::set<std::int32_t> paid;
  for (int i = 1; i <= s.CheckCount; ++i) {
    const CheckIndexEntry& c = s.CheckIndex[static_cast<std::size_t>(i)];
    // Leaving the loop here relies on the index being in check date order.
    if (c.CheckDate > to) break;
    if (c.CheckDate < from) continue;
    const int e = run.employeeOf(c.EmployeeKey);
    if (!state.empty() && e > 0 && rtrimText(s.EmpArray[static_cast<std::size_t>(e)].StateTable) != state) continue;
    paid.insert(c.EmployeeKey);
  }
  return static_cast<int>(paid.size());
}

void PCADE6(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  shell::ShowProgress(0.01, "CA DE6");
  BuildPayDateList(r, s);
  const int stateWh = firstSlotOfType(c, kDedStateWh);
  const int retirement = firstSlotOfType(c, kDedRetirement);
  // A negative slot means the configuration has no such deduction, so nothing is subtracted from
  // the PIT wages and the tax withheld stays zero.
  auto amounts = [&](int e) {
    const EmpTotals& q = r.EmpQuarterTotals[static_cast<std::size_t>(e)];
    De6Amounts a;
    a.wages = q[kGrossPay];
    a.pitWages = a.wages - (retirement >= 0 ? q[static_cast<std::size_t>(kDedSlot0 + retirement)] : Currency());
    if (stateWh >= 0) a.pitWithheld = q[static_cast<std::size_t>(kDedSlot0 + stateWh)];
    return a;
  };
  auto reported = [&](int e) {
    return static_cast<std::size_t>(e) < r.EmpQuarterTotals.size() &&
           rtrimText(s.EmpArray[static_cast<std::size_t>(e)].StateTable) == "CA" &&
           r.EmpQuarterTotals[static_cast<std::size_t>(e)][kGrossPay].raw() > 10;
  };
  int n = 0, lastReported = 0;
  De6Amounts grand;
  for (int e = 1; e <= s.EmpCount; ++e) {
    if (!reported(e)) continue;
    ++n;
    lastReported = e;
    grand += amounts(e);
  }
  // Eight employees give (8 - 1) / 7 + 1 = 2 pages and seven give 1; with none a single page is
  // still printed.
  const int pages = n == 0 ? 1 : (n - 1) / 7 + 1;
  const Quarter q = quarterOf(run.periodEnding());
  StateForm form(run, "DE6");
  form.startFont();
  r.PageNo = 1;
  int k = 7;
  De6Amounts page;
  bool headed = false;
  auto heading = [&] {
    if (headed) {
      ++r.PageNo;
      form.newPage();
    } else {
      form.firstPage();
    }
    headed = true;
    form.at(4, 864, "DE 6", true);
    form.at(4, 3744, "EDD 98182", true);
    form.at(6, 1296, "PAGE " + std::to_string(r.PageNo) + " OF " + std::to_string(pages), true);
    form.bold(6, 8352, "B0060198");
    form.at(8, 864, "QTR ENDED " + dateText(q.end));
    form.at(8, 3744, "DUE " + dateText(q.end + 1));
    form.at(8, 5904, "DELINQUENT " + dateText(weekdayOrMonday(monthEnd(q.end + 1))));
    const CivilDate end = civilDateOf(q.end);
    const std::string yy = std::to_string(end.year % 100);
    form.at(8, 10656, (yy.size() < 2 ? "0" : "") + yy + " " + std::to_string(q.number));
    form.at(11, 9792, groupedId(c.StateId, "## #### #"));
    form.employerLines(16);
    if (r.PageNo == 1) {
      const int xs[] = {8064, 9216, 10512};
      for (int m = 0; m < 3; ++m) form.at(20, xs[m], std::to_string(CountPaidOn12th(run, q.firstMonth + m, "CA")));
    }
    form.line(25);
    k = 0;
  };
  for (int e = 1; e <= s.EmpCount; ++e) {
    if (e % 5 == 0) {
      shell::ShowProgress(static_cast<double>(e) / s.EmpCount, "");
      if (ReportRun::aborted()) return;
    }
    // The first employee brings a heading, reported or not; after that a full page is followed by
    // a new one only while a reported employee remains.
    if (!headed || (k == 7 && e <= lastReported)) heading();
    if (!reported(e)) continue;
    const De6Amounts a = amounts(e);
    page += a;
    // Each employee takes four lines: the first has its name on 25, amounts on 27 and rule on 29,
    // and the seventh ends at 53, just above the page totals on 54.
    const double nameLine = 4 * (k + 1) + 21;
    form.at(nameLine, 1584, ssnText(s.EmpArray[static_cast<std::size_t>(e)].EmployeeKey, ' '));
    PrintParsedName(s, e, form.leftOffset(), run.parse);
    if (ReportRun::aborted()) return;
    ++k;
    form.at(4 * k + 23, 1872, FormAmount(a.wages));
    form.at(4 * k + 23, 5328, FormAmount(a.pitWages));
    form.at(4 * k + 23, 8928, FormAmount(a.pitWithheld));
    form.line(4 * k + 25);
    if (k == 7 || e == lastReported) {
      form.at(54, 1872, FormAmount(page.wages));
      form.at(54, 5328, FormAmount(page.pitWages));
      form.at(54, 8928, FormAmount(page.pitWithheld));
      if (r.PageNo == 1) {
        form.at(57, 1728, FormAmount(grand.wages));
        form.at(57, 5040, FormAmount(grand.pitWages));
        form.at(57, 8496, FormAmount(grand.pitWithheld));
        shell::PrintNewLines(1);
      }
      form.declaration(0, false);
      page = {};
    }
  }
  if (!headed) heading();
}

}  // namespace brisko::payroll
