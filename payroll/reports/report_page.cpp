/*
 * Prints the recurring parts of a report page at places in twips, many of them worked out from the
 * layout's left edge and extra width. Where the printer measures text, the text file counts
 * characters, so several routines branch on onPrinter. Only GoToFormLine keeps state, in the line
 * counter its caller holds in FormLines.
 */
#include "payroll/reports/report_page.h"

#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/report_run.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

void PrintPageNo(const ReportState& r) {
  shell::PrintAt(r.Layout.ReportLeft + r.Layout.ExtraWidth + 8280, "Page " + std::to_string(r.PageNo));
}

void PrintHeadingRule(const ReportState& r) {
  if (onPrinter()) {
    PRNPRINTLINE(r.Layout.ReportLeft, headingRuleWidth(r.Layout), 0, 0);
  } else {
    shell::PrintAt(0, std::string(static_cast<std::size_t>(headingRuleChars(r.Layout)), '='));
    shell::PrintNewLines(1);
  }
  shell::PrintNewLines(1);
}

void PrintColumnTitles(const ReportState& r, const PayrollCfgRec& cfg) {
  const ReportLayout& l = r.Layout;
  for (int i = 0; i < 4; ++i) shell::PrintRight(amountColumnX(l, i), std::string(AmountColumnTitles[static_cast<std::size_t>(i)]));
  // Slot i stands in amount column 4 + i, as 6720 is 2400 + 4 * 1080; an unused slot leaves its
  // column without a title and moves no other.
  for (int i = 0; i <= l.LastAmountColumn - 4; ++i) {
    if (cfg.DedSlotType[static_cast<std::size_t>(i)] > 0) {
      shell::PrintRight(l.ReportLeft + 6720 + i * 1080, rtrimText(cfg.DedSlotHeading[static_cast<std::size_t>(i)]));
    }
  }
  shell::PrintRight(l.ReportLeft + 6720 + (l.LastAmountColumn - 3) * 1080, "Net Pay");
  shell::PrintNewLines(1);
}

void PrintPeriodName(const ReportState& r, const std::string& period) {
  const int edge = r.Layout.ReportLeft + r.Layout.ExtraWidth;
  if (onPrinter()) {
    std::string t = period;
    shell::PrintAt(edge + 11284 - PRNTWPTEXTWIDTH(t), period);
  } else {
    shell::PrintAt(edge + 10458, period);
  }
  shell::PrintNewLines(2);
}

void PCNumStr(int rightEdge, const std::string& text) {
  if (onPrinter()) {
    std::string t = text;
    shell::PrintAt(rightEdge - (PRNTWPTEXTWIDTH(t) + 108), text);
  } else {
    // One blank column stands in for the printer's 108 twips of space: at 130 twips a column, five
    // characters start 780 before the edge.
    shell::PrintAt(rightEdge - (static_cast<int>(text.size()) + 1) * twipsPerCol(), text);
  }
}

void PrintParsedName(PayrollStore& s, int emp, int xOffset, const NameParser& parse) {
  const EmpNameParts p = SplitEmpName(s, emp, parse);
  shell::PrintAt(3888 - xOffset, upperText(p.first));
  shell::PrintAt(6624 - xOffset, upperText(p.middle));
  shell::PrintAt(7056 - xOffset, upperText(p.last));
}

void PYN(int x, const PayrollStore& s, int emp, int bit) { shell::PrintAt(x, TestEmpFlag(s, emp, bit) ? "Yes" : "No"); }

void PrintDotLeader(int count, int xEnd, int step) {
  // Runs from the leftmost dot to the one at xEnd: three dots with step 100 and end 1000 print at
  // 800, 900 and 1000.
  for (int i = count - 1; i >= 0; --i) {
    std::string dot = ".";
    PRNPRINTTEXT(xEnd - i * step, 0, dot, 0, 1, 0);
  }
}

void GoToFormLine(FormLines& f, double line, int topMarginHalfLines) {
  if (onPrinter()) {
    PRNGOLINE(static_cast<float>(line - 1), topMarginHalfLines);
    return;
  }
  if (line < 0) {
    f.counter = line;
    line = 0;
  }
  // A line already reached writes nothing, so lines have to be asked for in rising order. Line -2
  // sets the counter to -2 and so writes two empty lines down to 0.
  while (line - f.counter > 0) {
    shell::PrintNewLines(1);
    f.counter += 1;
  }
}

}  // namespace brisko::payroll
