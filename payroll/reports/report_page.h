// The pieces of a payroll report's page: page number, heading rule, column titles, the period's
// name, numbers ending before a place, the parsed name, Yes/No, dot leaders and the form lines.
// Each goes to the printer or into the report text file as the shell's report output is set.
#pragma once

#include <string>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_state.h"

namespace brisko::payroll {

void PrintPageNo(const ReportState& r);
void PrintHeadingRule(const ReportState& r);
void PrintColumnTitles(const ReportState& r, const PayrollCfgRec& cfg);
// `period` is the text of the period list's selected entry.
void PrintPeriodName(const ReportState& r, const std::string& period);
// `text` ending just before `rightEdge`.
void PCNumStr(int rightEdge, const std::string& text);
// First name, middle initial and last name, upper-cased, at their places less `xOffset`.
void PrintParsedName(PayrollStore& s, int emp, int xOffset, const NameParser& parse);
// "Yes" when the employee's flag `bit` is set, else "No".
void PYN(int x, const PayrollStore& s, int emp, int bit);
// Printer only: `count` dots right-aligned every `step` twips back from `xEnd`.
void PrintDotLeader(int count, int xEnd, int step);

// The form line a state or federal form prints on next. A negative line sets the text file's
// counter (the start of a page); in the text file empty lines are written up to the line, a
// fractional line moving on to the next whole one.
struct FormLines {
  double counter = 0;
};
void GoToFormLine(FormLines& f, double line, int topMarginHalfLines);

}  // namespace brisko::payroll
