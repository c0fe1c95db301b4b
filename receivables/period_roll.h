// Closing the open period and moving between periods: the period files move one number back
// and the customers' balances forward follow the sums of the period left.
#pragma once

#include <string>

#include "library/customers/customer_files.h"
#include "receivables/period_sums.h"
#include "runtime/file_error.h"

namespace brisko::receivables {

// The open period's files and the earlier ones kept move one number back (KVAR.INV becomes
// KVAR01.INV ... KVAR<keep-1>.INV becomes KVAR<keep>.INV; .LIN alike), and the oldest kept
// period goes. Anything in the way that is not a plain file refuses the move before it
// begins, and so does a number of periods to keep outside 1..99; the oldest file is only put
// aside under a spare name until every move has been made. On failure every move made is
// undone and the error returned with the name it met.
struct PeriodShift {
  FileError error;
  std::string name;  // the file the failure met
};
PeriodShift shiftPeriodFiles(const std::string& dataPath, int periodsToKeep);

// Every customer's balance forward moved by its sums of a period: added when the period is
// left forward, taken off when going back to it. With dropSettled (the open period closed) a
// customer whose code holds "~" and whose balance comes to 0 is marked deleted. The sums of
// codes not in the index go to no customer. False when a customer could not be written (the
// others are still written).
bool carryBalances(CustomerFiles& customers, const CustomerPeriodSums& sums, bool forward, bool dropSettled);

}  // namespace brisko::receivables
