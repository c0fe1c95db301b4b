// The ledger's chart of accounts in memory, shared by the ledger and payables, with the two
// routines that keep it in account order and write KVGL.COA without ever losing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/ledger/ledger_coa.h"
#include "runtime/file_error.h"

namespace brisko::shell {

struct Chart {
  // Entries 1..ChartCount in ascending order of the upper-cased account; entry 0 stays blank.
  std::vector<LedgerCoaRec> ChartAccounts{LedgerCoaRec{}};
  std::int16_t ChartCount = 0;
  std::int16_t ChartCapacity = 0;
  // The account the next StoreAccount stores.
  LedgerCoaRec AccountBuffer;
};

struct StoreResult {
  int position = 0;  // where AccountBuffer now stands
  FileError error;
};

// insert false: AccountBuffer replaces entry `position` and that record of KVGL.COA is written.
// insert true: AccountBuffer goes in at its place in account order (after equal numbers) and
// the whole file is rewritten; with mode 2 (the number changed) entry `position` goes first.
StoreResult StoreAccount(Chart& chart, const std::string& dataPath, int position, int mode,
                         bool insert);

// Rewrites KVGL.COA from entries 1..ChartCount. The new chart is written beside the old one and
// swapped in by rename, so a failure at any point leaves the old chart whole.
FileError SaveAccountFile(const Chart& chart, const std::string& dataPath);

// The entry account a chart without any gets, so that entries can be made.
inline constexpr const char* kPlaceholderAccount = "000!";
// Adds "000!" "unidentified account" (type 1, level 1, an entry account) to the chart and
// KVGL.COA.
StoreResult addPlaceholderAccount(Chart& chart, const std::string& dataPath);

// The most accounts a chart holds: its 16-bit counts keep room for 50 more.
inline constexpr int kChartMaxAccounts = 32767 - 50;
// Total levels run 0..9.
inline constexpr int kChartMaxTotalLevel = 9;

// KVGL.COA of `dataPath` into `chart` (entries 1..ChartCount, room for 50 more). An old
// KVGLCOA.DAT is renamed first when there is no KVGL.COA; a missing chart is created empty.
// `damaged` is set, and the chart left alone, when the file is not a whole number of
// records, holds more than kChartMaxAccounts, or an account's total level is outside 0..9.
FileError readChartFile(const std::string& dataPath, Chart& chart, bool& damaged);

// The message shown when the chart cannot be written; the program ends after it.
std::string chartSaveErrorText(const FileError& error);

}  // namespace brisko::shell
