#include "shell/config_screen.h"

#include "library/frame/help.h"
#include "shell/entry_helpers.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

FileError SaveConfig() {
  const ShellGlobals& g = shellGlobals();
  return saveConfig(g.DataPath, g.Config);
}

FileError PrinterSetup() {
  // Hook for the library's printer setup dialog (PRNSETUP): it takes and gives back the
  // report and forms printers, fonts, styles, top margin and paper bins of the record.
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
  if (index >= 5 && index <= 11) return "NEBS form number";
  if (index == 12) return "";
  return "BRISKO FORMS by Olvara form number";
}

}  // namespace brisko::shell
