/*
 * Brings typed account text to the fixed width that comparisons rely on.
 */
#include "formats/ledger/ledger_account.h"

#include "runtime/bytes.h"

namespace brisko {

std::string ledgerAccount(std::string_view typed) { return fixedText(typed, kLedgerAccountWidth); }

}  // namespace brisko
