/*
 * Prints MICR checks and opens their settings from the menu that AddMicrMenu builds. Both printing
 * commands keep one order: choose the printer, print a single page through printCheckPage, then
 * end the document. PrintMicrCheckFace draws the check and leaves starting and ending the page to
 * its caller.
 */
#include "shell/micr_commands.h"

#include <array>
#include <cmath>
#include <string>

#include "library/checks/micr_routines.h"
#include "library/print/print_job.h"
#include "platform/print/picture_image.h"
#include "runtime/bytes.h"
#include "runtime/val.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

// Name 1, name 2, address and city line: the first four fields of the configuration.
std::array<std::string, 4> companyLines() {
  const std::vector<std::uint8_t>& raw = shellGlobals().Config.raw();
  std::array<std::string, 4> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (raw.size() >= 32 * (i + 1)) lines[i] = getText(ConstBytes(raw), 32 * i, 32);
  }
  return lines;
}

std::int32_t configInt(CfgInt field) { return shellGlobals().Config.integer(field); }

// Chooses the forms printer for one MICR job; false when none was chosen.
bool selectFormsPrinter(const char* title) {
  reportOutput().ToPrinter = -1;
  std::string printer = ResolvePrinterName(
      rtrimText(shellGlobals().Config.text(CfgText::FormsPrinter)));
  std::int32_t copies = 1;
  std::string jobTitle = title;
  return PRNSELECT(&mainWindow(), printer, copies, 0, 0, jobTitle,
                   static_cast<std::int16_t>(configInt(CfgInt::FormsBin))) == 1;
}

// One check on its own page.
void printCheckPage(const char* document, std::int32_t number, std::int32_t mode,
                    std::int32_t blankForm) {
  // Only -1 means there is a page to draw on; any other result skips both the face and the page
  // end.
  if (StartPrintJob(document, false, true) != -1) return;
  PrintMicrCheckFace(number, mode, blankForm);
  PRNENDPAGE();
}

}  // namespace

void PrintMicrCheckFace(std::int32_t number, std::int32_t mode, std::int32_t blankForm) {
  const std::string& dataPath = shellGlobals().DataPath;
  forms::Image& ckImg = mainWindow().CkImg;
  const std::string graphic = MICRGGFN(dataPath);
  // Stays empty when no graphic is named or it cannot be loaded; MICRPC is called either way.
  print::Picture logo;
  if (!graphic.empty()) {
    if (ckImg.LoadPicture(graphic)) {
      logo = print::pictureFromImage(ckImg.Picture().toImage());
    } else {
      ShowMsg("The check graphic " + graphic + " cannot be read; the check prints without it.", 3);
    }
  }
  const std::array<std::string, 4> company = companyLines();
  MICRPC(dataPath, number, mode, configInt(CfgInt::CheckType), company[0], company[1],
         company[2], company[3], blankForm, configInt(CfgInt::TopMarginHalfLines), logo);
  // The image has already gone into logo, so the control need not keep it.
  ckImg.Cls();
}

void MicrSetupCommand() {
  const ShellGlobals& g = shellGlobals();
  const std::array<std::string, 4> company = companyLines();
  MICRSETUP(&mainWindow(), g.DataPath, g.ClientName, configInt(CfgInt::CheckType), company[0],
            company[1], company[2], company[3], configInt(CfgInt::TopMarginHalfLines),
            rtrimText(g.Config.text(CfgText::FormsPrinter)));
}

void PrintMicrTestCheck() {
  if (!selectFormsPrinter("MICR Test Check")) return;
  // Mode 2, not 1, so the next check number does not advance.
  printCheckPage("MICR Test Check", 0, 2, 0);
  PRNENDDOC();
}

void PrintBlankMicrCheck() {
  InputRequest ask;
  ask.prompt = "Press <Enter> to accept the check number below or enter a new number.";
  ask.defaultText = MICRGNCN(shellGlobals().DataPath);
  ask.maxLength = 5;
  ask.caption = "Print a Blank MICR Check";
  ask.upperCase = true;
  const double typed = val(shellGlobals().Hooks->AskInput(ask));
  // The range is tested before the cast, since converting a double too large for the integer is
  // undefined. 123.7 becomes 123, while 2e9 becomes 0 and stops at the next line.
  const auto number = static_cast<std::int32_t>(std::fabs(typed) < 1e9 ? std::trunc(typed) : 0);
  if (number < 1) return;  // no check carries a negative number
  // Asked only after the number holds, so a cancelled prompt brings up no printer selection.
  if (!selectFormsPrinter("Print a Blank MICR Check")) return;
  printCheckPage("MICR Blank MICR Check", number, 1, 1);
  PRNENDDOC();
}

void AddMicrMenu(OpenFrm& frm, forms::MenuItem& file) {
  // OpenFrm keeps its items behind unique_ptr, so this reference stays valid while the calls below
  // add more.
  forms::MenuItem& micr = frm.AddMenu("MICR", "&MICR Check Printing", &file);
  frm.AddMenu("MICRS", "Setup", &micr).Click = [] { MicrSetupCommand(); };
  frm.AddMenu("MICRT", "Print a Test Check", &micr).Click = [] { PrintMicrTestCheck(); };
  forms::MenuItem& blank = frm.AddMenu("MICRH", "Print a Blank Check", &micr);
  blank.SetShortcut("Ctrl+M");
  blank.Click = [] { PrintBlankMicrCheck(); };
}

}  // namespace brisko::shell
