// The sales summaries: the Sales Summary (a listing by sales code, then a line per code with
// counts, sub-totals by the code's first character and totals), the Account Summary (the
// listing of one code) and the Posted to KVGL Summary (one posting group of the newest
// selected period by sales code, with the ledger account each group was posted to).
#pragma once

#include "receivables/report_input.h"

namespace brisko::receivables {

// (posted, account): (0, 0) Sales Summary, (0, -1) Account Summary, (-1, 0) Posted to KVGL
// Summary. The records must be sorted by sales code (key "3"); the posted mode re-sorts the
// newest period's records by ledger account. AbortPrint is set when a prompt is cancelled or
// nothing was posted.
void PrintSalesSummaries(ReceivablesReportInput& in, int posted, int account);

}  // namespace brisko::receivables
