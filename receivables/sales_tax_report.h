// Receivables reports written through the shell's report output (printer or Temp.Txt): the
// Sales Tax Summary (one page of tax types with taxable sales, liability, collected tax and the
// difference) and the Charges & Payments Listing.
#pragma once

#include "receivables/report_input.h"

namespace brisko::receivables {

// The report run's Sales Tax Summary over every record of the run.
void PrintSalesTaxSummary(ReceivablesReportInput& in);
// The report run's Charges & Payments Listing: the date range asked (once per run), then the
// records of the range in the run's order.
void PrintChargesListing(ReceivablesReportInput& in);

}  // namespace brisko::receivables
