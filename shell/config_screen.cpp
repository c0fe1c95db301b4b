#include "shell/config_screen.h"

#include "library/frame/help.h"
#include "library/setup/printer_setup_dialog.h"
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
  ShellGlobals& g = shellGlobals();
  ConfigRecord& cfg = g.Config;
  // The dialog edits copies of the record's fields; Cancel hands them back unchanged.
  std::string reportPrinter = cfg.text(CfgText::ReportPrinter);
  std::string formsPrinter = cfg.text(CfgText::FormsPrinter);
  std::string reportFont = cfg.text(CfgText::ReportFontName);
  std::string formsFont = cfg.text(CfgText::FormsFontName);
  std::int16_t reportSize = cfg.integer(CfgInt::ReportFontSize);
  std::int16_t formsSize = cfg.integer(CfgInt::FormsFontSize);
  std::int16_t reportBold = cfg.integer(CfgInt::ReportBold);
  std::int16_t reportItalic = cfg.integer(CfgInt::ReportItalic);
  std::int16_t formsBold = cfg.integer(CfgInt::FormsBold);
  std::int16_t formsItalic = cfg.integer(CfgInt::FormsItalic);
  std::int16_t topMargin = cfg.integer(CfgInt::TopMarginHalfLines);
  std::int16_t reportBin = cfg.integer(CfgInt::ReportBin);
  std::int16_t formsBin = cfg.integer(CfgInt::FormsBin);
  PRNSETUP(&mainWindow(), reportPrinter, formsPrinter, reportSize, formsSize, reportFont, formsFont,
           reportBold, reportItalic, formsBold, formsItalic, topMargin, g.ProgramId, reportBin, formsBin);
  cfg.setText(CfgText::ReportPrinter, reportPrinter);
  cfg.setText(CfgText::FormsPrinter, formsPrinter);
  cfg.setText(CfgText::ReportFontName, reportFont);
  cfg.setText(CfgText::FormsFontName, formsFont);
  cfg.setInteger(CfgInt::ReportFontSize, reportSize);
  cfg.setInteger(CfgInt::FormsFontSize, formsSize);
  cfg.setInteger(CfgInt::ReportBold, reportBold);
  cfg.setInteger(CfgInt::ReportItalic, reportItalic);
  cfg.setInteger(CfgInt::FormsBold, formsBold);
  cfg.setInteger(CfgInt::FormsItalic, formsItalic);
  cfg.setInteger(CfgInt::TopMarginHalfLines, topMargin);
  cfg.setInteger(CfgInt::ReportBin, reportBin);
  cfg.setInteger(CfgInt::FormsBin, formsBin);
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
