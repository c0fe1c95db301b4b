/*
 * Leads the clerk from question to question and then writes the checks to the file. An empty
 * answer to a question ends the command. The category is saved with the configuration before the
 * first check and the path are asked for, so it stays as the next default even when the export is
 * then given up.
 */
#include "payroll/program/qif_command.h"

#include "payroll/entry/paycheck_export.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/program/payroll_program.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/messages.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

constexpr const char* kF1 = "\n\nPress <F1> for help.";

std::string ask(PayrollProgram& p, const std::string& prompt, const std::string& defaultText, int maxLength) {
  shell::InputRequest r;
  r.prompt = prompt + kF1;
  r.defaultText = defaultText;
  r.maxLength = maxLength;
  return p.AskInput(r);
}

}  // namespace

void ExportQif_Click(PayrollProgram& p) {
  PayrollStore& s = p.store;
  std::string category;
  for (;;) {
    std::string standing = rtrimText(p.cfg().QifCategory);
    category = ask(p, "Enter the category.", standing.empty() ? "Wages" : standing, 15);
    if (category.empty()) return;
    // RESET in any letter case clears the marks and goes round the loop, so the clerk still has to
    // give a real category and RESET is not saved as one.
    if (upperText(category) != "RESET") break;
    if (shell::ShowMsg("Entering 'RESET' as the category allows exporting checks a second time.\n\n"
                       "Choose 'Yes' to continue or 'No' to abort.",
                       0) != 1) {
      return;
    }
    if (const FileError err = resetQifMarks(s)) {
      shell::ShowFileError(err);
      return;
    }
  }
  PayrollCfgRec c = p.cfg();
  c.QifCategory = category;
  p.setCfg(c);
  if (const FileError err = p.SaveConfig()) {
    shell::ShowMsg(saveFailedText(err), 3);
    return;
  }

  int first = 1;
  if (qifAsksFirstCheck(s)) {
    const std::string standing = rtrimText(readCheck(s, 1).CheckNumber);
    for (;;) {
      const std::string number = ask(p, "Enter the first check number to export.", standing, 5);
      if (number.empty()) return;
      // Record numbers count from 1, as readCheck(s, 1) above shows, so 0 or less means that no
      // check has this number and the question comes again.
      if ((first = findCheckByNumber(s, number)) > 0) break;
      shell::ShowMsg("Check " + number + " not found.", 16);
    }
  }

  // The data folder, as Linux has no drive root to offer.
  const std::string standing = shell::shellGlobals().DataPath + "KVPR.QIF";
  for (;;) {
    const std::string path = p.AskPath("Enter the path and file name." + std::string(kF1), standing, 50);
    if (path.empty()) return;
    shell::BusyOn();
    const QifExport out = exportQif(s, path, category, shell::shellGlobals().DateFmt, first, p.nameParser());
    if (!out.error) {
      p.ReopenDataFiles();
      shell::BusyOff();
      shell::ShowMsg(std::to_string(out.exported) + " checks exported", 3);
      return;
    }
    shell::BusyOff();
    // Failed marks end the command with the file error shown; another error is taken as a bad
    // path, and the path is asked for again.
    if (out.marksFailed) {
      shell::ShowFileError(out.error);
      return;
    }
    shell::ShowMsg("Invalid path/file name", 16);
  }
}

}  // namespace brisko::payroll
