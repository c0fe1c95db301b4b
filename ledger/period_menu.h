// The File menu's period items on the main window: their captions and states, set each
// time the File menu opens, and their commands. Each command first makes sure payables is
// not working on the folder.
#pragma once

namespace brisko::forms {
class MenuItem;
}
namespace brisko::shell {
class OpenFrm;
}

namespace brisko::ledger {

class LedgerProgram;
class PChange;

// Items "NewPeriod" and "BackPeriod" under `file`, and the File menu's opening handler,
// which also sets the year items "NewYear" and "PriorYear" when present.
void AddPeriodMenus(shell::OpenFrm& frm, forms::MenuItem& file, LedgerProgram& program);
// "Change Period Breaks", which follows the year items.
void AddChangeBreaksMenu(shell::OpenFrm& frm, forms::MenuItem& file, LedgerProgram& program);

void FileMenu_Click(LedgerProgram& program);
void NewPeriod_Click(LedgerProgram& program);
void BackPeriod_Click(LedgerProgram& program);
void ChangeBreaks_Click(LedgerProgram& program);

// The period-break screen, made in the main window's work area on first use.
PChange& pchangeScreen(LedgerProgram& program);

}  // namespace brisko::ledger
