// The Accounts Receivable Ledger: each customer with an opening balance, its records and its
// closing balance, records of customers no longer in the index as "Deleted Customer".
#pragma once

#include "receivables/report_input.h"

namespace brisko::receivables {

// The records must be in customer-code order (the run sorts them by key "0" first).
void PrintArLedger(ReceivablesReportInput& in);
// Its page heading, with the page number on every page.
void PrintArLedgerHeading(ReceivablesReportInput& in);

}  // namespace brisko::receivables
