/*
 * Adds each record's amount to the slot at its customer's index position in one pass, ending early
 * when the progress callback says so.
 */
#include "receivables/period_sums.h"

#include <algorithm>

namespace brisko::receivables {

CustomerPeriodSums sumPeriodByCustomer(const std::vector<ReceivablesInvRec>& live, std::int32_t customerCount,
                                       const std::function<std::int32_t(const std::string&)>& customerPosition,
                                       const std::function<bool(std::int32_t done, std::int32_t total)>& progress) {
  CustomerPeriodSums out;
  // A negative count is taken as 0, leaving just the collecting slot, so the vector below is never
  // empty.
  const std::int32_t unknown = std::max(customerCount, 0);
  out.sums.resize(static_cast<std::size_t>(unknown) + 1);
  const std::int32_t total = static_cast<std::int32_t>(live.size());
  for (std::int32_t n = 1; n <= total; ++n) {
    const ReceivablesInvRec& rec = live[static_cast<std::size_t>(n - 1)];
    std::int32_t position = customerPosition ? customerPosition(rec.CustomerCode) : -1;
    if (position < 0 || position > unknown) position = unknown;
    CustomerPeriodSum& sum = out.sums[static_cast<std::size_t>(position)];
    (rec.Amount > Currency() ? sum.charges : sum.credits) += rec.Amount;
    // With 120 records the callback runs at 50, 100 and 120.
    if (progress && (n % 50 == 0 || n == total) && !progress(n, total)) {
      out.aborted = true;
      break;
    }
  }
  return out;
}

}  // namespace brisko::receivables
