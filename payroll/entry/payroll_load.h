// Loading and saving the payroll data of a data folder: the work behind the shell's
// LoadAllData, OpenDataFiles and SaveAllData hooks, with the upgrades of older data.
// Every file is replaced through a temporary copy, never deleted before its successor exists.
#pragma once

#include <string>
#include <vector>

#include "payroll/entry/payroll_message.h"
#include "payroll/entry/payroll_store.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

inline constexpr int kProgramYear = 2006;  // the data year this program writes

struct PayrollLoadHooks {
  AskUser ask;                                // shows messages and questions
  std::vector<std::string> installedPrinters;  // device names, for old printer settings
  NameParser parseName;
  // The library's employee sort by the configuration's sort code (elements 1..count).
  std::function<void(std::vector<PayrollEmpRec>& emps, int sortCode, int count)> sortEmployees;
};

enum class LoadStatus {
  Loaded,
  EndProgram,   // the user or the data ended the run (the message was shown)
  DamagedFile,  // for the shell's damaged-file routine: `damagedWhat` names the file
  FileFailed,   // a file could not be opened or written: `error`
};

struct LoadOutcome {
  LoadStatus status = LoadStatus::Loaded;
  std::string damagedWhat;  // "configuration file", "employee file", "paycheck file", "Paycheck File"
  FileError error;
};

// Reads, upgrades and loads all payroll data of `dataPath` (ending in "/"). The upgrades of
// older data land only once every file has passed its checks: a damaged file, or the user's
// Abort, leaves the folder as it was. A configuration shorter than 1608 bytes whose length
// no older version wrote is a damaged "configuration file".
LoadOutcome LoadAllData(PayrollStore& s, const std::string& dataPath, const PayrollLoadHooks& hooks);

// Opens KVPR.PRC for the paycheck screens and indexes it; trailing deleted checks are not counted.
LoadOutcome OpenDataFiles(PayrollStore& s, const std::string& dataPath);

// Writes the configuration; closes KVPR.PRC after flushing it; rewrites KVPR.EMP when dirty.
FileError SaveAllData(PayrollStore& s, const std::string& dataPath);

// Replaces KVPR.EMP with employees 1..EmpCount; the dirty mark is the caller's.
FileError writeEmployeeFile(const PayrollStore& s, const std::string& dataPath);

// Replaces KVPR.CFG with the configuration (1608 bytes); bytes the file holds past them, a
// later version's, stay as they are.
FileError writePayrollConfig(const PayrollCfgRec& cfg, const std::string& dataPath);

}  // namespace brisko::payroll
