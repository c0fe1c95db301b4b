// The File menu's month-end commands of KVAR: posting to the ledger, moving between periods,
// "Where am I?" and the automatic bills. They only ask and show; ledger_posting.h,
// period_roll.h and charge_runs.h do the work.
#pragma once

#include <string>

namespace brisko::receivables {

class ReceivablesProgram;

// "Post to KVGL": the posting when it is switched on, else how to switch it on.
void PostToKVGL_Click(ReceivablesProgram& program);
// -1 when the posting was made or there was nothing new to post; 0 when it was refused,
// failed or cancelled.
int PostToLedger(ReceivablesProgram& program);
// "Start a New Period" (the open period posted first when posting is on, closed and rolled
// back one number) or "Go Forward One Period" from an earlier period.
void NewPeriod_Click(ReceivablesProgram& program);
// "Go Back One Period": the next older period file becomes the one edited.
void PriorPeriod_Click(ReceivablesProgram& program);
// The File menu's captions and enabling as it opens.
void File_Click(ReceivablesProgram& program);
void Where_Click(ReceivablesProgram& program);
// "Auto Bill": the customers' standing charges for a month typed, then the charges screen.
void AutoBill_Click(ReceivablesProgram& program);

// "Editing current period data" (or "Editing data from 2 periods ago"), the transactions, the
// earlier periods available and the last backup, with empty lines between.
std::string whereAmIText(int periodBack, int transactions, int priorPeriods, const std::string& lastBackup);
// The oldest period n (0..periodsToKeep) for which the files of periods 0..n all exist.
int periodsOnFile(const std::string& dataPath, int periodsToKeep);

}  // namespace brisko::receivables
