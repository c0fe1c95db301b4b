// Writes a payroll data folder of a chosen size through the record codecs, for benchmarks:
// KVPR.CFG of the benchmarks' client, the employees, and a year of weekly paychecks worked out
// by the program's own gross-to-net, the last week entered but not yet numbered.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::bench {

struct PayrollFolderShape {
  int employees = 500;
  int weeks = 52;
  // The year the program's tax tables and year-end forms are for: the folder stands where the
  // year's last payroll is entered and its returns and W-2s are due.
  int year = 2005;
};

struct PayrollFolder {
  std::string path;  // ends with "/"
  int employees = 0;
  std::int32_t checks = 0;      // in KVPR.PRC, in check-date order
  std::int32_t unnumbered = 0;  // the last week's, at the end of the file
  std::uint64_t bytes = 0;      // of the three files together
};

// Writes KVPR.CFG, KVPR.EMP and KVPR.PRC into `folder` (which must exist), replacing them.
// Every employee is paid every Friday of the year, one in 25 salaried above the Social
// Security wage base. The same shape gives the same bytes.
PayrollFolder writePayrollFolder(const std::string& folder, const PayrollFolderShape& shape = {});

}  // namespace brisko::bench
