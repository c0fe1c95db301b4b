// The figures of the Sales Summary's summary by sales code: each code's count, charges and
// payments within the date range in the table's order, sub-totals by the code's first
// character, the records of codes no longer in the table, and the grand totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/receivables/receivables_inv_rec.h"
#include "receivables/sales_codes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::receivables {

struct SummaryFigures {
  std::int32_t count = 0;
  Currency charges;   // amounts above 0
  Currency payments;  // the others
  void add(Currency amount) {
    ++count;
    (amount > Currency() ? charges : payments) += amount;
  }
  void add(const SummaryFigures& other) {
    count += other.count;
    charges += other.charges;
    payments += other.payments;
  }
};

struct SummaryRow {
  bool subTotal = false;  // a sub-total of the codes starting with `label`
  std::string label;      // the code, or the first character
  std::string description;
  SummaryFigures figures;
};

struct SalesSummary {
  std::vector<SummaryRow> rows;  // every code (none in the range: count 0), sub-totals between
  SummaryFigures deletedCodes;   // records whose code is no longer in the table
  SummaryFigures total;          // the codes of the table
};

// `subTotals`: the sub-total rows are wanted (they count toward the totals either way).
SalesSummary summarizeSales(const std::vector<ReceivablesInvRec>& records, const SalesCodes& codes, DayNumber from,
                            DayNumber to, bool subTotals);

}  // namespace brisko::receivables
