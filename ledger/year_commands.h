// KVGL's year commands in the File menu: "Start a New Year" (or "Return to Current &Year" while
// the newer year is parked) and "&Go Back to Prior Year". The figures are year_close.h's; every
// change of the year sets goes through switchFiles, whole or not at all.
#pragma once

namespace brisko::ledger {

class LedgerProgram;

void StartNewYear(LedgerProgram& program);
void GoBackToPriorYear(LedgerProgram& program);
// The File menu's year item: "Return to Current &Year" while a newer year is parked.
void RefreshYearMenu();

}  // namespace brisko::ledger
