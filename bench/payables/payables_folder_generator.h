// Writes a payables folder of the benchmarks' client through the record codecs: KVAP.INV's
// year in twelve periods (every closed period paid, the current one a third unpaid invoices,
// half of those marked for payment), the vendors with their memos, and KVAP.CFG. By default
// the full-size folder: 32,760 records, 4,600 vendors.
#pragma once

#include <cstdint>
#include <string>

#include "formats/payables/payables_posting_cfg.h"

namespace brisko::bench {

inline constexpr int kPayablesVendors = 4600;
inline constexpr int kPayablesPeriods = 12;

struct PayablesFolderShape {
  int vendors = kPayablesVendors;
  std::int32_t records = kMaxPayablesRecords;
};

// Into `folder` (which must exist), replacing what is there; the ledger is not written.
void writePayablesFolder(const std::string& folder, const PayablesFolderShape& shape = {});

}  // namespace brisko::bench
