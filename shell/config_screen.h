// The configuration record's save and the handlers the programs' Configure screens share.
#pragma once

#include <string>

#include "runtime/file_error.h"

namespace brisko::forms {
class Form;
}

namespace brisko::shell {

// Writes the record in memory as record 1 of <DataPath><prefix>.CFG.
FileError SaveConfig();

// The Printer Setup dialog over the shell's printer and font fields, then SaveConfig.
// The dialog comes with the printing work; until it does, the fields stay as they are.
FileError PrinterSetup();

// Configure screen handlers.
void CfgSave_Click();                                    // back to the background screen
void CfgForm_KeyDown(int& keyCode, forms::Form& form);   // F10: the calculator
void CfgForm_KeyPress(int& keyAscii);                    // Enter, "+", Esc: next/previous field
void CfgHelp_Click();
void CfgForm_Unload();                                   // "Configure" back on, caption
// The check type list's tooltip for a list index (payables and payroll).
std::string checkTypeToolTip(int index);

}  // namespace brisko::shell
