/*
 * Runs one W-2 or W-3 print job from printer choice to cleanup. All prompts, job control and
 * status go through W2RunIo, while W2FormPrinter puts the forms on the page. Employee numbers
 * start at 1, and the year's employees, totals and allocated tips share that index. The run
 * settles its questions about paper and registration number, gathers tips if they are wanted, then
 * picks employees by mode and prints them under a running form count. Answers kept in W2Showing,
 * such as tips, contact details and the New Jersey number, outlive the run and serve the next one.
 */
#include "payroll/reports/w2_run.h"

#include <cmath>
#include <exception>

#include "payroll/entry/payroll_types.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

constexpr int kW2RunYesNo = 0;
constexpr int kW2RunContinue = 3;
constexpr const char* kNumbersOnly = " number - including area code. (Enter the numbers only, do not use brackets or dashes.)";

std::string upper(std::string s) { return upperText(std::move(s)); }

// Strictly above zero: an employee whose gross is zero or negative gets no form.
bool hasWages(const W2Showing& sh, int e) { return sh.year.totals[static_cast<std::size_t>(e)][kGrossPay] > Currency(); }

// GetEmpNums: one employee's boxes, counted as one form.
W2Amounts empNums(const W2Showing& sh, const PayrollCfgRec& cfg, int e, int& formCount) {
  ++formCount;
  const auto i = static_cast<std::size_t>(e);
  // The tips list may be shorter than the employee list, or empty when no tips were asked for; a
  // missing entry counts as zero.
  return w2Amounts(cfg, sh.boxes, sh.year.emps[i], sh.year.totals[i], i < sh.allocTips.size() ? sh.allocTips[i] : Currency());
}

// The W-3: the company question on preprinted forms, the totals, the box 12 message and the
// five prompts, then the form.
void printW3(W2RunIo& io, W2FormPrinter& forms, W2Showing& sh, const PayrollCfgRec& cfg, const W2RunChoice& choice,
             int& formCount) {
  // Answer 1 means the company details are already on the form. Plain paper has nothing
  // preprinted, so the short-circuit skips the question there.
  const bool company =
      choice.plainPaper ||
      io.showMessage("Is your company information pre-printed on the W-3 form?", kW2RunYesNo, 2, true) != 1;
  const W3Totals totals = w3Totals(cfg, sh.boxes, sh.year, sh.allocTips);
  formCount += totals.forms;
  // Box 12a amounts under a code that w2RetirementCode rejects lead to this notice, shown before
  // the form prints.
  if (!totals.sums[kW2Box12a].isZero() && !w2RetirementCode(choice.code12a)) {
    io.showMessage("Enter the W-3 Box 11 and Box 12 figures manually.", kW2RunContinue, 2);
  }
  if (!company) {
    forms.printW3(totals, nullptr);
    return;
  }
  auto ask = [&io](const std::string& prompt, const std::string& def, int max) {
    shell::InputRequest r;
    r.prompt = prompt;
    r.defaultText = def;
    r.maxLength = max;
    return io.askInput(r);
  };
  W3Answers answers;
  // Employee 1 supplies the default state; the count check avoids reading an entry that may not
  // exist.
  const std::string firstState = sh.year.empCount >= 1 ? rtrimText(sh.year.emps[1].StateTable) : std::string();
  answers.state = upper(ask("Enter the employer's state abbreviation.", firstState, 2));
  // A reference into the showing, so each reply is also the default offered at the next W-3.
  W3Contact& c = sh.contact;
  c.person = ask("Enter the 'contact person's' name.", c.person, 32);
  c.phone = ask(std::string("Enter your telephone") + kNumbersOnly, c.phone, 10);
  c.email = ask("Enter your e-mail address.", c.email, 32);
  c.fax = ask(std::string("Enter your fax") + kNumbersOnly, c.fax, 10);
  answers.contact = c;
  forms.printW3(totals, &answers);
}

// Whether the company's city line is in New Jersey.
bool inNewJersey(const std::string& cityLine) {
  const std::string up = upper(cityLine);
  return (up.find(" NJ") != std::string::npos || cityLine.find(" NEW J") != std::string::npos) &&
         cityLine.find(" 0") != std::string::npos;
}

}  // namespace

// Fills sh.allocTips by employee number. Only a full pass over the employees sets tipsEntered;
// entering tips for one employee leaves it unset, so a later run asks again instead of offering to
// reuse a partial list.
void GetAllocTips(W2RunIo& io, W2Showing& sh, const W2RunChoice& choice, const NameParser& parse, bool lastNameFirst) {
  if (!choice.allocatedTips) return;
  if (sh.tipsEntered) {
    if (io.showMessage("Use the previously entered Allocated Tip Amounts?", kW2RunYesNo, 0) == 1) return;
    sh.tipsEntered = false;
  }
  // Resizing keeps amounts typed earlier, which then appear as the defaults. Three employees give
  // five slots, covering indexes 1 to 3.
  sh.allocTips.resize(static_cast<std::size_t>(sh.year.empCount) + 2);
  auto ask = [&](int e) {
    Currency& tips = sh.allocTips[static_cast<std::size_t>(e)];
    shell::InputRequest r;
    r.prompt = "Enter the Allocated Tips for:\n" + FormatEmpName(sh.year.emps[static_cast<std::size_t>(e)], lastNameFirst, parse);
    r.defaultText = formatNumber(tips, "0.00");
    r.maxLength = 30;
    tips = Currency::fromDouble(val(io.askInput(r, true))).roundedToCents();
  };
  if (choice.mode == kW2One) {
    // listIndex counts from 0 and employees from 1, so row 0 asks for employee 1; a row outside
    // the list asks nothing.
    if (choice.listIndex >= 0 && choice.listIndex < sh.year.empCount) ask(choice.listIndex + 1);
    return;
  }
  for (int e = 1; e <= sh.year.empCount; ++e) ask(e);
  sh.tipsEntered = true;
}

void PrintW2Run(W2RunIo& io, W2FormPrinter& forms, W2Showing& sh, const PayrollCfgRec& cfg, const W2RunChoice& choice,
                const NameParser& parse, bool lastNameFirst) {
  shell::ReportOutputState& out = shell::reportOutput();
  if (!io.selectPrinter()) return;
  // Shared ending for a job that failed to start, an aborted run, an exception and normal
  // completion: it re-enables the controls and clears ToPrinter.
  auto finish = [&] {
    io.endJob();
    io.status("");
    io.enableControls(true);
    out.ToPrinter = 0;
  };
  if (!io.startJob()) {
    finish();
    return;
  }
  // Stays -1 unless all employees print two up on plain paper, the one case where the user picks a
  // copy.
  int copyType = -1;
  const int mode = choice.mode;
  if (choice.plainPaper) {
    if (io.printerResolution() < 300) {
      io.showMessage("The selected printer's resolution is too low to print the form correctly. Increase the "
                     "resolution or use preprinted forms.",
                     kW2RunContinue, 1);
      io.endJob();
      return;
    }
    if (mode == kW2All && choice.twoUp) {
      shell::InputRequest r;
      r.useChoices = true;
      r.caption = "Select W-2 Copy Type";
      copyType = static_cast<int>(val(io.askInput(r)));
    }
  }
  if (trimText(sh.njRegNumber).empty() && inNewJersey(cfg.EmployerCityStateZip)) {
    shell::InputRequest r;
    r.prompt = "Enter your NJ Employer Registration Number, including dashes, as found on NJ form UC-27.";
    r.maxLength = 15;
    sh.njRegNumber = io.askInput(r);
  }
  io.status("Preparing ... ");
  io.enableControls(false);
  out.ToPrinter = -1;
  // Clears an abort left from an earlier run, before the loop starts polling for one.
  out.AbortPrint = 0;

  // Built after the New Jersey prompt so that it carries the number just entered.
  W2PrintSetup setup{&cfg, choice, sh.boxes, sh.njRegNumber};
  int formCount = 0;
  auto print = [&](int e, int copy) {
    // empNums raises formCount first, so the status and the control number both show this form's
    // own number, starting at 1.
    const W2Amounts a = empNums(sh, cfg, e, formCount);
    io.status("Preparing ... " + std::to_string(formCount));
    forms.printW2(&sh.year.emps[static_cast<std::size_t>(e)], a, formCount, copy);
  };
  try {
    forms.begin(setup);
    if (mode != kW2Test) GetAllocTips(io, sh, choice, parse, lastNameFirst);
    bool aborted = false;
    if (mode == kW2Test) {
      forms.printW2(nullptr, W2Amounts{}, 0, -1);
      // Two up, a second test form fills the lower half of the sheet.
      if (choice.twoUp) forms.printW2(nullptr, W2Amounts{}, 0, -1);
    } else if (mode == kW2W3) {
      printW3(io, forms, sh, cfg, choice, formCount);
    } else {
      const int chosen = choice.listIndex + 1;
      for (int j = 1; j <= sh.year.empCount; ++j) {
        // Checked before each employee, so an abort takes effect between employees.
        if (io.aborted()) {
          aborted = true;
          break;
        }
        const bool wages = hasWages(sh, j);
        if (mode == kW2All) {
          if (wages) print(j, copyType);
        } else if (mode == kW2One) {
          if (j < chosen) {
            // Employees ahead of the chosen one still count. With listIndex 4, chosen is 5, four
            // are skipped, and the form prints as number 5.
            ++formCount;
            continue;
          }
          if (wages) {
            print(j, -1);
          } else {
            io.showMessage("This employee has no wages for the year", kW2RunContinue, 2);
          }
          break;
        } else if (mode == kW2FromOne) {
          if (j < chosen) {
            ++formCount;
          } else if (wages) {
            print(j, -1);
          }
        } else if (mode == kW2State) {
          const std::string state = fixedText(sh.year.emps[static_cast<std::size_t>(j)].StateTable, 2);
          // The choice "{XX}" selects employees whose state is blank.
          const bool inState = state == choice.state || (choice.state == "{XX}" && trimText(state).empty());
          if (wages && inState) print(j, -1);
        }
      }
    }
    // An aborted run, like one that throws, skips ending the page but still reaches finish.
    if (!aborted) io.endPage();
  } catch (const std::exception& e) {
    io.showMessage(e.what(), kW2RunContinue, 0);
  }
  finish();
}

}  // namespace brisko::payroll
