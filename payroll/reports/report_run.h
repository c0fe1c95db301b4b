// What a report of the report screen runs with: the data, the report state, the screen's
// choices (period, state) and the questions a report asks, plus the small pieces several
// reports print with. Plain code: the screen answers the questions, tests answer them too.
#pragma once

#include <cstdint>
#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_state.h"
#include "shell/program_hooks.h"

namespace brisko::payroll {

class ReportDialogs {
 public:
  virtual ~ReportDialogs() = default;
  // The text typed, "" when cancelled.
  virtual std::string askInput(const shell::InputRequest& request) = 0;
  // The button chosen (1 = first), as the shell's messages number them.
  virtual int showMessage(const std::string& text, int buttonSet, int size, bool beep) = 0;
  virtual void beep() = 0;
};

struct ReportRun {
  PayrollStore& s;
  ReportState& r;
  ReportDialogs& ask;
  NameParser parse;
  std::string periodName;  // the period list's selected entry
  PeriodKind kind = PeriodKind::Period;
  std::string state = "* ALL";  // the state list's text
  int stateEntries = 1;         // entries of the state list
  DayNumber today = 0;

  const PayrollCfgRec& cfg() const { return s.Cfg; }
  bool allStates() const { return state == "* ALL"; }
  // Whether the employee is left out by the state chosen.
  bool otherState(const PayrollEmpRec& e) const;
  // The period list's date (its four-digit year in DateFmt); 0 when it reads as none.
  DayNumber periodEnding() const;
  std::string empName(int emp) const { return FormatEmpName(s, emp, s.LastNameFirst, parse); }
  // The first employee with the key, 0 when none is on file.
  int employeeOf(std::int32_t key) const;
  static bool aborted();
  static void abort();
};

bool onPrinter();
int twipsPerCol();
// "000-00-0000", `sep` between the groups.
std::string ssnText(std::int32_t key, char sep = '-');
// The date in DateFmt.
std::string dateText(DayNumber day);
// Printer: the text less characters from its end until its printed width is at most `twips`.
std::string cutToWidth(std::string text, int twips);
// Printer: the report font, bold or with its own weight.
void reportFont(const PayrollCfgRec& cfg, bool bold);
// Printer: the top of a report page.
void reportPageTop(const PayrollCfgRec& cfg);
// Printer: PageNo + 1, a new page from the second on, and its top.
void numberedPageTop(ReportRun& run);
// The forms' x: twips less the printer's left offset (none in the text file).
int formX(int x);
// A stored Single as Currency, exact at its shortest decimal form.
Currency currencyOf(float value);

}  // namespace brisko::payroll
