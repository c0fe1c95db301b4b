// Payroll's year switch: whole file sets renamed in the data folder. The current set is
// KVPR.EMP, .PRC and .TDR; the prior year carries the prefix PR and, while the prior year is
// worked on, the newer year is parked under the prefix N. Each switch is all or nothing: a
// file about to be replaced is first moved aside, new files are written beside their place
// and synced before the rename, and at the first failure every step is undone in reverse.
#pragma once

#include <functional>
#include <string>

#include "payroll/entry/payroll_store.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

// What the File menu offers, from the files in the folder.
struct YearMenuState {
  bool previousYear = false;  // PRKVPR.PRC holds checks
  bool parked = false;        // NKVPR.EMP exists: the year item returns to the current year
};
YearMenuState yearMenuState(const std::string& dataPath);

// Whether a new year asks again: a prior year exists and the last check is before April.
bool asksAreYouSure(const std::string& dataPath, DayNumber lastCheckDate);

struct YearSwitchResult {
  FileError error;   // none when the switch is complete
  std::string file;  // the file the failure concerned
  explicit operator bool() const { return !error; }
};

// Renames are made through this, so that tests can make one fail.
using RenameFile = std::function<int(const std::string& from, const std::string& to)>;

// Start a new year (NKVPR.EMP missing) or return to the parked year (NKVPR.EMP present). A
// new year's KVPR.EMP holds the employees of `s` that are not former employees, in order,
// and KVPR.PRC starts empty. The caller has saved and closed every file.
YearSwitchResult switchYear(const PayrollStore& s, const std::string& dataPath, const RenameFile& rename = {});

// Parks the current set under N and makes the prior-year set current.
YearSwitchResult goToPreviousYear(const std::string& dataPath, const RenameFile& rename = {});

}  // namespace brisko::payroll
