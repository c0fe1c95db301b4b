/*
 * Runs the File menu's switches between payroll years. Opening the menu enables its items and sets
 * the year item's caption, and that caption later tells the click handler whether a year is being
 * started or returned to. Both year commands follow one path: confirm, save and close through
 * leaveScreens, switch the files, then reload and show the remembered screen through backToWork. A
 * failed switch is reported and still ends in backToWork, because the data files were closed
 * before it began.
 */
#include "payroll/program/year_commands.h"

#include <algorithm>

#include "library/backup/backup_routines.h"
#include "payroll/entry/year_files.h"
#include "payroll/program/payroll_program.h"
#include "payroll/screens/prc_frm.h"
#include "platform/forms/menu_item.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::shellGlobals;

// YearItem_Click recognises a new year by the leading S of this caption, so the two captions must
// keep different first letters.
constexpr const char* kNewYearCaption = "Start a New &Year";
constexpr const char* kReturnCaption = "Return to Current &Year";

forms::MenuItem* menu(const char* name) { return shell::mainWindow().FindMenu(name); }

// Everything saved and closed, the work area empty; the screen shown is returned.
bool leaveScreens(PayrollProgram& p, std::string& remembered) {
  remembered = shellGlobals().ActiveScreen;
  shell::ShowBlankScreen();
  shell::BusyOn();
  p.prcFrm().DateTxt.SetText("");
  if (const FileError err = p.SaveAllData(false)) {
    shell::ShowMsg(saveFailedText(err), 3);
    p.OpenDataFiles();
    p.ShowScreenByKey(remembered);
    shell::BusyOff();
    return false;
  }
  return true;
}

// Ends the busy state that leaveScreens began, so each path after a successful leaveScreens has to
// pass through here.
void backToWork(PayrollProgram& p, const std::string& remembered) {
  p.LoadAllData(true);
  p.ShowScreenByKey(remembered);
  shell::BusyOff();
}

void reportFailedSwitch(const YearSwitchResult& r) {
  shell::ShowMsg("Error " + std::to_string(r.error.number()) + " with " + r.file + "\n" + r.error.text +
                     "\n\nThe year was not changed: every file is as it was.",
                 3);
}

}  // namespace

void FileMenu_Click(PayrollProgram& p) {
  const YearMenuState st = yearMenuState(shellGlobals().DataPath);
  if (forms::MenuItem* prior = menu("PreviousYear")) prior->SetEnabled(st.previousYear);
  if (forms::MenuItem* year = menu("NewYear")) {
    year->SetEnabled(p.store.CheckCount != 0);
    year->SetCaption(st.parked ? kReturnCaption : kNewYearCaption);
  }
  if (forms::MenuItem* micr = menu("MICR")) micr->SetEnabled(p.cfg().CheckType > 12);
}

void YearItem_Click(PayrollProgram& p) {
  PayrollStore& s = p.store;
  forms::MenuItem* item = menu("NewYear");
  if (item == nullptr || s.CheckCount < 1) return;
  std::string question = item->Caption();
  question.erase(std::remove(question.begin(), question.end(), '&'), question.end());
  const bool starting = question.starts_with("S");
  if (shell::ShowMsg(question + "?", 0) != 1) return;
  // CheckIndex counts from 1, so the entry at CheckCount is the last check; the test for fewer
  // than one check above keeps this index valid.
  const DayNumber lastCheck = s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate;
  shell::ShellGlobals& g = shellGlobals();
  if (asksAreYouSure(g.DataPath, lastCheck) &&
      shell::ShowMsg("Are you sure you want to start a new year?", 0) != 1) {
    return;
  }
  std::string remembered;
  if (!leaveScreens(p, remembered)) return;

  // The year handed to the backup is that of the last check, not today's: a last check of 29
  // December 2023 gives "2023".
  std::string year = std::to_string(civilDateOf(lastCheck).year);
  const bool archived = BACKUPYEAR(&shell::mainWindow(), g.DataPath, g.ProgramId, year) != 0;
  // Without an archive only a new year needs consent; a return to the current year goes on
  // regardless.
  if (!archived && starting &&
      shell::ShowMsg("Continue with the start a new year process?\n\n(Continuing the new year process at this "
                     "point will not save a 'backup' copy of your current year's data.)",
                     0) != 1) {
    shell::ShowMsg("New year was NOT started", 3);
    backToWork(p, remembered);
    return;
  }
  if (const YearSwitchResult r = switchYear(s, g.DataPath); !r) reportFailedSwitch(r);
  backToWork(p, remembered);
}

void PreviousYear_Click(PayrollProgram& p) {
  if (shell::ShowMsg("Go back to PREVIOUS YEAR?", 0) != 1) return;
  std::string remembered;
  if (!leaveScreens(p, remembered)) return;
  if (const YearSwitchResult r = goToPreviousYear(shellGlobals().DataPath); !r) reportFailedSwitch(r);
  backToWork(p, remembered);
}

}  // namespace brisko::payroll
