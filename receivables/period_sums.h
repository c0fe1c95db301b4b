// Each customer's charges and credits in the period being edited, in one pass over its live
// records: the period change carries them into the balances forward, late charges take the
// credits, the reports the balances.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/currency.h"

namespace brisko::receivables {

struct CustomerPeriodSum {
  Currency charges;  // amounts above 0
  Currency credits;  // amounts of 0 or below
};

// Positions 0..customerCount - 1 of the customer index, and one at customerCount that
// collects records whose code is not in the index.
struct CustomerPeriodSums {
  std::vector<CustomerPeriodSum> sums;
  bool aborted = false;  // the progress callback stopped the pass; the sums are partial
};

// `customerPosition` gives a code's index position (-1 when absent). `progress(done, total)`,
// when set, is told after every 50th record and after the last; false stops the pass.
CustomerPeriodSums sumPeriodByCustomer(const std::vector<ReceivablesInvRec>& live, std::int32_t customerCount,
                                       const std::function<std::int32_t(const std::string&)>& customerPosition,
                                       const std::function<bool(std::int32_t done, std::int32_t total)>& progress = {});

}  // namespace brisko::receivables
