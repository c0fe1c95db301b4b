// Writes a ledger data folder of a chosen size through the record codecs, for benchmarks:
// a chart, a year of balanced transactions cut into periods, and KVGL.CFG with the breaks.
#pragma once

#include <cstdint>
#include <string>

#include "formats/ledger/period_breaks.h"

namespace brisko::bench {

struct LedgerFolderShape {
  std::int32_t transactions = kLedgerMaxTransactions;  // a full year
  int periods = 12;
  int accounts = 2000;
  int year = 2006;
  std::uint32_t seed = 1;
};

struct LedgerFolder {
  std::string path;  // ends with "/"
  PeriodBreaks breaks;
  std::int32_t transactions = 0;
  int accounts = 0;
  std::uint64_t bytes = 0;  // of the three files together
};

// Writes KVGL.COA, KVGL.TRN and KVGL.CFG into `folder` (which must exist), replacing
// them. Every period balances; one chart account in 50 is a title account, the others
// take the entries. The same shape and seed give the same bytes.
LedgerFolder writeLedgerFolder(const std::string& folder, const LedgerFolderShape& shape = {});

// A new empty folder under the system's temporary folder, ending with "/".
std::string makeTempFolder(const std::string& prefix);

}  // namespace brisko::bench
