// What the period commands change: the period table, the period being edited and the
// number of live records (1..trnCount) of KVGL.TRN. The program keeps the first two in
// its configuration record and the count beside it.
#pragma once

#include <cstdint>

#include "formats/ledger/period_breaks.h"

namespace brisko::ledger {

struct LedgerPeriods {
  PeriodBreaks breaks;
  std::int16_t currentPeriod = 1;
  std::int32_t trnCount = 0;
  bool operator==(const LedgerPeriods&) const = default;
};

}  // namespace brisko::ledger
