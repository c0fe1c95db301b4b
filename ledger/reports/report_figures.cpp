/*
 * Divides an amount by its percent base, with separate answers for a base near zero and for an
 * overlarge result.
 */
#include "ledger/reports/report_figures.h"

namespace brisko::ledger {

std::optional<Currency> percentOf(Currency amount, Currency base, Currency overflow) {
  const Currency limit = Currency::fromCents(1);
  if (base <= limit && base >= -limit) return std::nullopt;
  // An income sum of -1000.00 gives base 10.00; 250.00 then shows 25.00.
  const Currency p = amount / base;
  if (p >= Currency::fromCents(99999) || p <= Currency::fromCents(-99999)) return overflow;
  return p;
}

}  // namespace brisko::ledger
