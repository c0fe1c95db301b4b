// Writes the budget of a ledger folder for benchmarks: KVBUDGET.DAT with a year's budget for
// every account of the folder's chart, in chart order, and KVBUDGET.CFG of the benchmarks'
// client as the program saves it.
#pragma once

#include <cstddef>
#include <string>

namespace brisko::bench {

// `folder` (ending with "/") already holds the ledger's KVGL.COA; returns the budget records.
std::size_t writeBudgetFiles(const std::string& folder);

}  // namespace brisko::bench
