/*
 * Settles the check date in one of three ways: today passes at once, another date needs a yes, and
 * -1 opens a prompt. The result stays in the caller's variable, so a date entered at the prompt is
 * what the next call finds and confirms.
 */
#include "payables/check_date.h"

#include "runtime/date_format.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/program_hooks.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

bool SelectCheckDate(DayNumber& chosen) {
  const shell::ShellGlobals& g = shellGlobals();
  const DayNumber now = today();
  // Turned into today before the comparison, so an unset date passes without a question.
  if (chosen == 0) chosen = now;
  if (chosen == now) return true;
  if (chosen != kCheckDateToAsk) {
    if (shell::ShowMsg("Date check(s) as:\n" + formatDate(chosen, g.LongDateFmt), 0, 2, 0) == 1) return true;
    shell::ShowMsg("Printing aborted. Press <Ctrl-D> to change the check date.", 3, 2);
    // A refusal leaves `chosen` unchanged, so the next call asks again.
    return false;
  }
  shell::InputRequest ask;
  ask.prompt = "Normally, checks will print with the computer's date.\n\nIf you need to postdate checks, enter a new "
               "date below.";
  ask.defaultText = formatDate(now, g.DateFmt);
  ask.maxLength = 8;
  ask.dateMode = true;
  ask.caption = "Select the Check Date";
  ask.upperCase = true;
  const std::string answer = g.Hooks->AskInput(ask);
  // A cancelled prompt or an answer that is no date leaves the computer's date.
  chosen = answer.empty() ? now : shell::dateOfBoxText(answer, g.DateFmt, now).value_or(now);
  shell::ShowMsg("Check date is currently:\n" + formatDate(chosen, g.LongDateFmt), 3, 2);
  return false;
}

}  // namespace brisko::payables
