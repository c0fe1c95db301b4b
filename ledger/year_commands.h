// KVGL's year commands in the File menu: "Start a New Year" (or "Return to Current &Year" while
// the newer year is parked) and "&Go Back to Prior Year". The figures are year_close.h's; every
// change of the year sets goes through switchFiles, whole or not at all.
#pragma once

namespace brisko::ledger {

class LedgerProgram;

void StartNewYear(LedgerProgram& program);
void GoBackToPriorYear(LedgerProgram& program);
// "Undo 'Start a New Year'" of the period-break screen, which shows `periodCount` periods: the
// parked newer year is appended to the prior year the ledger works in (CombineYears). True when
// the years were combined; the caller commits the new period table.
bool UndoNewYear(LedgerProgram& program, int periodCount);
// The File menu's year item: "Return to Current &Year" while a newer year is parked.
void RefreshYearMenu();

}  // namespace brisko::ledger
