// Menu items that every program's main window carries the same way, wired to the shell's
// shared commands.
#pragma once

namespace brisko::forms {
class MenuItem;
}

namespace brisko::shell {

class OpenFrm;

// The separator SB3 and the six items StartProg(0..5) "Run Accounts Payable" ... "Run
// Payroll" under `file`; which of them show is settled when the main window is placed.
void AddRunItems(OpenFrm& frm, forms::MenuItem& file);

// The Help menu: the help items, "View / Print Manual" when `withManual`, the maker's web
// items and "About (Version Info)".
forms::MenuItem& AddHelpMenu(OpenFrm& frm, bool withManual);

}  // namespace brisko::shell
