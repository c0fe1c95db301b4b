// Payables' pending postings for the ledger's reports: when payables keeps invoices in the
// data folder, its posting file is made in preview mode, read whole and deleted.
#pragma once

#include <string>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "runtime/day_date.h"

namespace brisko::ledger {

// Empty when the folder holds no KVAP.INV or the posting gave no lines.
std::vector<LedgerTrnRec> loadPayablesPreview(const std::string& dataPath, DayNumber today);

}  // namespace brisko::ledger
