// Writes a full-size payables folder of the benchmarks' client through the record codecs:
// 32,760 records of KVAP.INV in twelve periods (every closed period paid, the current one a
// third unpaid invoices), 4,600 vendors with their memos, and KVAP.CFG.
#pragma once

#include <string>

namespace brisko::bench {

inline constexpr int kPayablesVendors = 4600;
inline constexpr int kPayablesPeriods = 12;

// Into `folder` (which must exist), replacing what is there; the ledger is not written.
void writePayablesFolder(const std::string& folder);

}  // namespace brisko::bench
