// The ledger lines of one payables posting, worked out from the current period's records.
// Paid records become one line each, merged where a check pays several invoices of one
// vendor to one account, plus a bank line for the change of the cash balance. With accrual
// accounting the unpaid invoices are booked to their accounts against the payables account,
// and the previous posting's accruals, reversed, come first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_inv_rec.h"
#include "runtime/day_date.h"

namespace brisko {

struct PostingInput {
  std::string PayablesAccount;  // 4
  std::string CashAccount;      // 4
  bool accrualPosting = false;
  DayNumber postingDate = 0;                  // date of the accrual lines
  std::vector<PayablesInvRec> periodRecords;  // the current period, in file order
  std::vector<LedgerTrnRec> reversals;        // the lines KVAP.ACR holds (accrual posting only)
};

struct PostingBatch {
  std::vector<LedgerTrnRec> lines;          // KVAPTOGL.TRN, in order
  std::vector<LedgerTrnRec> nextReversals;  // KVAP.ACR after a final posting: accruals negated
};

// `vendorName` gives the name a vendor code is posted under (the code itself when unknown).
PostingBatch buildPostingBatch(const PostingInput& input,
                               const std::function<std::string(const std::string&)>& vendorName);

}  // namespace brisko
