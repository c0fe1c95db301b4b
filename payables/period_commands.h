// The File menu's period commands of KVAP over the plain code of ledger_posting.h.
#pragma once

#include <string>

namespace brisko::payables {

class PayablesProgram;

// "Start a New &Period": the period posted into the ledger and the next one opened with the
// unpaid invoices, the data read again; "Where am I?" and the screen that was shown follow.
void NewPeriod_Click(PayablesProgram& program);

// "Start a New &Year": the current period closed (posted, or its checks moved into the new
// year), the year-end copy, the old year kept as PKVAP.CFG and PKVAP.INV and a new year of one
// period holding the carried records.
void NewYear_Click(PayablesProgram& program);

// "&Auto Invoice": the vendors' standing charges of this month added to the current period
// after asking; the totals shown, then the background screen (checks written) or the invoice
// register.
void AutoInv_Click(PayablesProgram& program);

// "Import KVAP.QIF": the file's transactions as check lines of the current period, unless they
// would pass the year's capacity or one is dated with no date; then the check register.
void DoQIF_Click(PayablesProgram& program);

// Every temporary vendor (a code holding "~") that no unpaid invoice of the current period
// names leaves the vendor file.
void DeleteTempVendors(PayablesProgram& program);

// The name a vendor code's ledger lines carry: the vendor's, or the code itself.
std::string postedVendorName(const std::string& code);

}  // namespace brisko::payables
