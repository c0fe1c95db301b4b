// The customer reports of the report run: Delinquent Customers and the Customer Listing (one
// procedure: the names, the aged balance in five columns and the totals), and the customer
// Activity Report (each selected customer's records with its balance forward and totals).
#pragma once

#include "receivables/report_input.h"

namespace brisko::receivables {

// delinquent -1: every customer of the list delinquent at or beyond the bucket (asked when the
// configuration has none); 0: the selected customers, the listing.
void PrintCustomerReport(ReceivablesReportInput& in, int delinquent);
// Each selected customer's records in the run's order, then its balance forward, payments,
// charges and current balance.
void PrintCustomerActivity(ReceivablesReportInput& in);

}  // namespace brisko::receivables
