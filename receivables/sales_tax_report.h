// Receivables reports written through the shell's report output (printer or Temp.Txt): the
// Sales Tax Summary (one page of tax types with taxable sales, liability, collected tax and the
// difference) and the Charges & Payments Listing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "receivables/report_input.h"

namespace brisko::receivables {

inline constexpr std::int32_t kReportRightEdge = 11600;

void PrintSalesTaxSummary(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg,
                          const std::string& reportDate);

// The records dated within from..to, one line each with the customer's name ("Deleted
// Customer" when `nameOf` gives none), then the payments (as a positive total) and charges.
// `dateRange` is the range line's text; `dateText` formats a record's date.
void PrintChargesListing(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg, DayNumber from,
                         DayNumber to, const std::string& dateRange,
                         const std::function<std::optional<std::string>(const std::string& code)>& nameOf,
                         const std::function<std::string(DayNumber)>& dateText);

// The report run's Sales Tax Summary over every record of the run.
void PrintSalesTaxSummary(ReceivablesReportInput& in);
// The report run's Charges & Payments Listing: the date range asked (once per run), then the
// records of the range in the run's order.
void PrintChargesListing(ReceivablesReportInput& in);

}  // namespace brisko::receivables
