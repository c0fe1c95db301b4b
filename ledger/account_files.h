// An account number lives in the ledger's entries, in payables' invoices and vendors and in the
// ledger's prior-year and parked sets. These routines prove that nothing uses an account before
// it is deleted, clear it from the vendors, and carry a new number into every one of those files.
// No Qt: the chart screen shows what they report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "formats/ledger/ledger_coa.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::ledger {

enum class DeleteCheck { Ok, PriorYear, InUse };

// May `account` be deleted? Refused while the ledger works in the prior year (NKVGL.TRN
// present), when the account has a balance forward, or when any record of `trn` (to the end
// of the file) or an invoice of payables' current period uses it. Earlier payables periods and
// the prior-year files are not searched.
DeleteCheck checkAccountDeletable(const std::string& dataPath, const LedgerCoaRec& account,
                                  const RecordFile& trn);
std::string deleteCheckMessage(DeleteCheck check);

// Deleting: every vendor's default account equal to `account` is blanked, and each automatic
// invoice slot with it loses its account, amount and day. Nothing when KVAP.VND is missing.
FileError clearVendorAccount(const std::string& dataPath, const std::string& account);

struct RenumberResult {
  bool changed = false;
  std::string heldFile;  // a file another program holds: nothing was changed
  FileError error;       // a failure part-way: every record changed was put back
  std::int32_t records = 0;
};

// Carries `oldNumber` to `newNumber` (both 4 characters) through `trn` (the ledger's open
// KVGL.TRN), the invoices of payables' current period, the vendors' default and automatic
// invoice accounts, and the entries and chart of PRKVGL and NKVGL where both files of a set
// exist; a set's chart is put back into number order. Every file is opened and locked before
// anything changes; a write that fails puts back every record already changed. `progress`
// hears the running count of rewritten records.
RenumberResult renumberAccount(const std::string& dataPath, RecordFile& trn, const std::string& oldNumber,
                               const std::string& newNumber,
                               const std::function<void(std::int32_t)>& progress = {});

}  // namespace brisko::ledger
