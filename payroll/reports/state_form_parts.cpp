/*
 * Sends a state form's text, fonts and signature rules to the printer, or its text and line ends
 * to the text file. Text goes through at(), which first brings lines_ to the wanted form line and
 * then prints, so lines_ carries the position from call to call. The free functions at the end
 * group IDs, shift weekend days and find deduction slots without touching a form.
 */
#include "payroll/reports/state_form_parts.h"

#include <algorithm>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/state_wage_reports.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {

void StateForm::startFont(int size, int weight) {
  if (!onPrinter()) return;
  std::string face = "Courier New";
  PRNCHANGEFONT(face, size, 0, weight, 0, 0, 0, 0);
}

void StateForm::firstPage() {
  if (!onPrinter()) GoToFormLine(lines_, -1, 0);
}

void StateForm::newPage() {
  if (onPrinter()) {
    shell::PrintNewPage();
    startFont();
  } else {
    GoToFormLine(lines_, -3, 0);
  }
}

void StateForm::line(double formLine) { GoToFormLine(lines_, formLine, run_.cfg().TopMarginHalfLines); }

void StateForm::at(double formLine, int x, const std::string& text, bool printerOnly) {
  if (printerOnly && !onPrinter()) return;
  line(formLine);
  shell::PrintAt(formX(x), text);
}

void StateForm::bold(double formLine, int x, const std::string& text) {
  if (!onPrinter()) return;
  startFont(12, 1);
  at(formLine, x, text);
  // Back to the regular 12 point font, or the texts that follow would stay bold.
  startFont();
}

void StateForm::employerLines(int first) {
  // Each stored line keeps its own form line, so a blank one leaves a gap instead of pulling the
  // next up.
  for (int i = 0; i < 4; ++i) at(first + i, 1440, upperText(EmployerDataStr(run_.cfg(), i + 1)));
}

int StateForm::leftOffset() const { return onPrinter() ? PRNGETTWPXOFFSET() : 0; }

void StateForm::declaration(int weight, bool wholeBlockSmall) {
  if (!onPrinter()) {
    shell::PrintNewLines(1);
    return;
  }
  if (PRNPAGELINES() <= 62) {
    run_.ask.showMessage("The printer's page height is too small to print the full page. The signature line will "
                         "be omitted.\n\nTransfer the figures to a " + name_ + ", or try changing the printer's margin settings.",
                         3, 1, false);
    return;
  }
  if (wholeBlockSmall) startFont(10, weight);
  at(60, 2160, "I declare that the information herein is true and correct.");
  startFont(10, weight);
  struct Blank {
    int line, x;
    const char* word;
    int rule;
  };
  for (const Blank& b : {Blank{62, 2160, "Signature", 5040}, Blank{62, 8496, "Title", 2016}, Blank{63, 2160, "Date", 4032},
                         Blank{63, 6912, "Phone", 3600}}) {
    at(b.line, b.x, b.word);
    std::string word = b.word;
    // The rule starts 72 twips after the word, whose width depends on the font in use, so the 10
    // point font has to be set before this loop.
    PRNPRINTLINE(formX(b.x) + PRNTWPTEXTWIDTH(word) + 72, b.rule, 0, 1);
  }
  startFont();
}

std::string groupedId(const std::string& id, const std::string& pattern) {
  std::string digits = trimText(id);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return id;
  // Leading zeros go, but one digit stays: "0012" becomes "12" and "000" becomes "0".
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  // Right to left: each "#" takes a digit, the leftmost takes all that remain.
  std::string out;
  const std::size_t leftmost = pattern.find('#');
  std::size_t d = digits.size();
  // With "## #### #" and 12345678, the last "#" takes 8, the middle four take 4567, the next takes
  // 3 and the leftmost takes 12, giving "123 4567 8".
  for (std::size_t p = pattern.size(); p-- > 0;) {
    if (pattern[p] != '#') {
      out.insert(out.begin(), pattern[p]);
    } else if (p == leftmost) {
      out.insert(0, digits.substr(0, d));
      d = 0;
    } else if (d > 0) {
      out.insert(out.begin(), digits[--d]);
    }
  }
  return out;
}

DayNumber weekdayOrMonday(DayNumber day) {
  const int w = weekday(day);  // 1 Sunday .. 7 Saturday
  return w == 7 ? day + 2 : w == 1 ? day + 1 : day;
}

// The result counts from 0, so slot 0 is a real find and callers have to test for a negative
// value.
int firstSlotOfType(const PayrollCfgRec& cfg, int type) {
  for (int i = 0; i < 6; ++i) {
    if (cfg.DedSlotType[static_cast<std::size_t>(i)] == type) return i;
  }
  return -1;
}

}  // namespace brisko::payroll
