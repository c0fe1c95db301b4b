// Writes a receivables data folder of the benchmarks' client through the record codecs:
// 2,000 customers, an open period of 30,000 charges and payments, 99 earlier periods of 2,500
// kept, the sales codes, KVAR.CFG (aging by 30 days, aged statements) and the shipped plain
// layouts in the programs' folder.
#pragma once

#include <string>

namespace brisko::bench {

inline constexpr int kCustomers = 2000;
inline constexpr int kOpenEntries = 30000;
inline constexpr int kOldPeriods = 99;
inline constexpr int kOldEntries = 2500;  // a month of an earlier period
inline constexpr const char* kReceivablesAccount = "1002";

// Into `data` and `programs` (both existing, ending with "/"), replacing what is there. The
// ledger's files are not written: the posting needs a ledger with room beside them.
void writeReceivablesFolder(const std::string& data, const std::string& programs);

}  // namespace brisko::bench
