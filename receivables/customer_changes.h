// What a change to the customer file means for the period files: a customer's new code
// carried into its charges, the test that keeps a customer with activity from deletion, and
// the clearing of every balance and period file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/file_error.h"

namespace brisko::receivables {

// Rewrites `oldCode` as `newCode` in the transaction files of periods 0, 1, 2 ... up to
// periodsToKeep, stopping at the first period whose file does not exist. Invoice lines are
// not touched. `progress(period, percent)` is told as it goes: once when a period starts
// (percent -1) and after every 50th record.
FileError renameCustomerInPeriods(const std::string& dataPath, int periodsToKeep, const std::string& oldCode,
                                  const std::string& newCode,
                                  const std::function<void(int period, int percent)>& progress = {});

// Whether a live record of the edited period's file, or of any newer period's (down to the
// open period), carries the customer's code: the next new period would otherwise carry
// charges of a customer that no longer exists.
bool customerHasActivity(const std::string& dataPath, int periodBack, const std::string& code);

// Clearing every balance and all history: the invoice and line files of the open period and
// of periods 1 to 99 are deleted, and only when none is left over is every customer record's
// balance forward zeroed (deleted records too). `undeleted` names the files that stayed.
struct ClearAllResult {
  std::vector<std::string> undeleted;
  FileError error;
};
ClearAllResult clearAllBalances(const std::string& dataPath);
// What the user is told about files that could not be deleted.
std::string undeletedFilesMessage(const std::vector<std::string>& undeleted);

}  // namespace brisko::receivables
