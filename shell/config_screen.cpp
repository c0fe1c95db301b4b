/*
 * Saves the shared configuration record and answers the Configure screens' events. PrinterSetup
 * copies the printer and font fields into local arrays, lets PRNSETUP change them, writes them
 * back and ends in SaveConfig. The key handlers pass on to the entry helpers.
 */
#include "shell/config_screen.h"

#include <array>

#include "library/frame/help.h"
#include "library/setup/printer_setup_dialog.h"
#include "runtime/bytes.h"
#include "shell/entry_helpers.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

// The password is blanked in the shared record itself, not in a copy, so after a save g.Config no
// longer holds it either.
FileError SaveConfig() {
  ShellGlobals& g = shellGlobals();
  // The mail password lives outside the data folder; what an older file held there is dropped.
  g.Config.setText(CfgText::Pop3Password, "");
  return saveConfig(g.DataPath, g.Config);
}

FileError PrinterSetup() {
  ShellGlobals& g = shellGlobals();
  ConfigRecord& cfg = g.Config;
  // The dialog edits copies of the record's fields; Cancel hands them back unchanged.
  constexpr CfgText kTexts[] = {CfgText::ReportPrinter, CfgText::FormsPrinter, CfgText::ReportFontName,
                                CfgText::FormsFontName};
  // PRNSETUP gets these by position: n[0] and n[1] are the sizes, n[2] to n[5] the styles, n[6]
  // the top margin, n[7] and n[8] the bins. Reordering this list means changing the call too.
  constexpr CfgInt kInts[] = {CfgInt::ReportFontSize, CfgInt::FormsFontSize, CfgInt::ReportBold,
                              CfgInt::ReportItalic,   CfgInt::FormsBold,     CfgInt::FormsItalic,
                              CfgInt::TopMarginHalfLines, CfgInt::ReportBin, CfgInt::FormsBin};
  std::array<std::string, 4> t;
  std::array<std::int16_t, 9> n;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = rtrimText(cfg.text(kTexts[i]));  // names without padding
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = cfg.integer(kInts[i]);
  PRNSETUP(&mainWindow(), t[0], t[1], n[0], n[1], t[2], t[3], n[2], n[3], n[4], n[5], n[6], g.ProgramId,
           n[7], n[8]);
  for (std::size_t i = 0; i < t.size(); ++i) cfg.setText(kTexts[i], t[i]);
  for (std::size_t i = 0; i < n.size(); ++i) cfg.setInteger(kInts[i], n[i]);
  // Runs whatever the dialog's outcome, so Cancel also rewrites the file, with the old values.
  return SaveConfig();
}

void CfgSave_Click() { ShowScreen(backgroundScreen()); }

void CfgForm_KeyDown(int& keyCode, forms::Form& form) { CalculatorOnKeyDown(keyCode, form); }

void CfgForm_KeyPress(int& keyAscii) { NavigateOnKeyPress(keyAscii); }

void CfgHelp_Click() {
  std::string file = shellGlobals().HelpFile;
  SHOWHELP(&mainWindow(), file, 1, 1025);
}

void CfgForm_Unload() {
  if (forms::MenuItem* item = mainWindow().FindMenu("Configure")) item->SetEnabled(true);
  SetMainCaption(shellGlobals().Config.companyName());
}

std::string checkTypeToolTip(int index) {
  // Index 12 has no tooltip; an index outside 5 to 12, negative ones included, gets the last text.
  if (index >= 5 && index <= 11) return "NEBS form number";
  if (index == 12) return "";
  return "BRISKO FORMS by Olvara form number";
}

}  // namespace brisko::shell
