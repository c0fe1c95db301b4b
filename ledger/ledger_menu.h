// KVGL's main-window menu: the File menu with the ledger's own save, backup, restore, period,
// year and update commands among the shell's, its screen menus, and the shared Help menu.
#pragma once

namespace brisko::shell {
class OpenFrm;
}

namespace brisko::ledger {

class LedgerProgram;

void AddLedgerMenus(shell::OpenFrm& frm, LedgerProgram& program);

// "Change Data Path": the chart and transaction screens forget where they were, then the
// shell's folder browser.
void ChangeDataPath_Click();
// "Save Data": configuration and chart saved and everything read again.
void SaveData_Click(LedgerProgram& program);

}  // namespace brisko::ledger
