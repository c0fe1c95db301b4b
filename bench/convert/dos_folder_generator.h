// Writes the older DOS books of the benchmarks' client, as the converter takes them, at the
// size of the suite's full-size folders: a ledger of 2,000 accounts and 32,760 entries in
// twelve monthly files, a payroll of 500 employees and 26,000 weekly paychecks, payables of
// 2,000 vendors and 9,999 invoices and checks, receivables of 2,000 customers, 30,000 entries
// open and 99 earlier periods of 2,500.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brisko::bench {

struct DosProductFiles {
  std::string code;                // the older product's code, as the converter's list names it
  std::vector<std::string> files;  // the older files written for it
  std::uint64_t bytes = 0;
  std::int64_t records = 0;  // entries, paychecks or invoices of the year
};

// The four products in the converter's order: payroll, ledger, payables, receivables.
// `folder` must exist and end with "/". The books are of `year` (the same bytes each time).
std::vector<DosProductFiles> writeDosFolder(const std::string& folder, int year = 2005);

}  // namespace brisko::bench
