// Figures of the receivables reports, below their printing: the Sales Tax Summary's rows and
// the delinquency bucket a number of days asks for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/currency.h"

namespace brisko::receivables {

struct TaxTypeRow {
  std::string description;  // the type's 12 characters, or "Tax Type " and its number
  std::string rate;         // "00.000"
  Currency taxable, liability, collected;
  Currency difference() const { return collected - liability; }
};
struct SalesTaxSummary {
  std::vector<TaxTypeRow> rows;  // the types with a description or with collected tax
  Currency taxable, liability, collected;
};
// Collected: the amounts of tax lines (`TaxStatus` 1-5) by type; taxable: the amounts charged
// under a tax type; the liability is the taxable sum at the type's rate, rounded to cents.
SalesTaxSummary salesTaxSummary(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg);

// The aging bucket (30, 60 or 90) of at least `days` delinquent: by N-day intervals 90 for 90
// days or more than 2.5 N, 60 for 60 or more than 1.25 N (both rounded half to even); by
// period 90 from 76 days and 60 above 45.
std::int16_t delinquentBucketFor(int days, std::int16_t agingDays);

// The A/R Ledger's blocks: the customers in code order merged with the records sorted by
// customer code (codes compared in upper case). Records of a code no customer has make a
// "Deleted Customer" block opening at 0; a customer with no records, a zero balance and
// nothing in the edited period is left out.
struct LedgerCustomer {
  std::string code;
  std::string name;
  Currency balance;        // B
  bool periodActivity = false;  // charges or credits in the edited period
};
struct LedgerBlock {
  std::string code;
  std::string name;  // "Deleted Customer" for records of no customer
  Currency opening;
  std::vector<ReceivablesInvRec> records;
  Currency sum;
  Currency closing() const { return opening + sum; }
};
struct ArLedger {
  std::vector<LedgerBlock> blocks;
  Currency opening, postings;
};
ArLedger arLedger(const std::vector<LedgerCustomer>& customers, const std::vector<ReceivablesInvRec>& byCode);

// The customer reports' bucket titles: "30 Day", "60 Day", "90+ Day" by period, else N, 2N and
// 3N+ days.
std::array<std::string, 3> bucketTitles(std::int16_t agingDays);
// D of "Customers Delinquent D Days or More": the bucket by period, else its share of N-day
// intervals.
int delinquentDays(std::int16_t bucket, std::int16_t agingDays);

// The Activity Report's closing lines for one customer.
struct ActivityClosing {
  Currency balanceForward;  // current balance less the listed payments and charges
  Currency payments;        // 0 or below, printed as they are
  Currency charges;
  Currency current;
};
ActivityClosing activityClosing(const std::vector<ReceivablesInvRec>& customerRecords, Currency currentBalance);

// "For " and the date when the range is one day, else the two dates joined by " to ".
std::string dateRangeText(const std::string& start, const std::string& end);

}  // namespace brisko::receivables
