// Amounts in test tables are written in cents.
#pragma once

#include <cstdint>

#include "runtime/currency.h"

namespace brisko::testing {

inline Currency money(std::int64_t cents) { return Currency::fromCents(cents); }

}  // namespace brisko::testing
