// The report screens' month-end text of a transaction's date.
#pragma once

#include <string>

#include "formats/ledger/ledger_trn.h"

namespace brisko::ledger {

// The last day of the month of rec.TrnDate in `longDateFmt`, cut or padded to 13 characters.
// February follows the calendar's leap years (2100 has no 29th).
std::string MonthEndDate(const LedgerTrnRec& rec, const std::string& longDateFmt);

}  // namespace brisko::ledger
