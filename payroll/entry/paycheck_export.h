// Paychecks handed to other programs: the QIF file of net paychecks for a checkbook program
// and the direct-deposit run. Both write their file first, whole and synced, and only then
// mark the checks (one rewrite of KVPR.PRC), so a failed write changes no check.
#pragma once

#include <string>
#include <vector>

#include "payroll/entry/ach_file.h"
#include "payroll/entry/payroll_store.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

inline constexpr int kExportedFlag = 1;  // CheckFlags bit 0

// ---- QIF export

// The short date pattern with a four-digit year (QIF dates, report periods): "YY" put in
// front of a pattern that starts with the year, appended to one whose year stands at
// position 7.
std::string fourDigitYearPattern(const std::string& dateFmt);
// The lines of one check, without line ends.
std::vector<std::string> qifCheckLines(const PayrollPrcRec& check, const std::string& payee,
                                       const PayrollEmpRec& emp, const std::string& category,
                                       const std::string& dateFmt);
// Whether the export asks for the first check: check 1 is not exported and there are more
// than twice as many checks as employees.
bool qifAsksFirstCheck(const PayrollStore& s);
// The first check whose number is `number` (as five-character texts), 0 when none.
int findCheckByNumber(const PayrollStore& s, const std::string& number);
// Clears the exported mark of every check.
FileError resetQifMarks(PayrollStore& s);

struct QifExport {
  int exported = 0;
  FileError error;
  bool marksFailed = false;  // the file was written but KVPR.PRC was not: the file is gone again
};
// Writes the checks not yet exported from check `first` on into `path` and marks them and
// the unexported checks before `first`. A check of no known employee is left out, unmarked.
QifExport exportQif(PayrollStore& s, const std::string& path, const std::string& category,
                    const std::string& dateFmt, int first, const NameParser& parse);

// ---- Direct deposit

// The first check of the last check date (1 when there are none).
int firstAchCheck(const PayrollStore& s);

struct DirectDepositRun {
  int directDeposits = 0;  // checks marked "D Dep" by this run
  int checksInRun = 0;     // checks of the last check date
  FileError error;
  bool marksFailed = false;  // the file was written but KVPR.PRC was not: the file is gone again
};
// Pays the net pay of the last check date's checks, not yet paid, of every employee with
// direct deposit: writes the file at `path` (mode 0600), then marks those checks "D Dep" and
// moves them behind the others. `batch` brings the header fields; its entries are built here.
DirectDepositRun runDirectDeposit(PayrollStore& s, AchBatch batch, const std::string& path, const NameParser& parse);

}  // namespace brisko::payroll
