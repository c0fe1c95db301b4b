// The periods the report screen lists: the prior year's (from PKVAP.CFG and PKVAP.INV, when
// both are there and whole) followed by this year's, each with its record count, first record
// and month-end date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"

namespace brisko::payables {

class PayablesState;

struct PriorYear {
  PayablesCfgRec cfg;
  std::vector<PayablesInvRec> records;  // records[0] is record 1 of PKVAP.INV
  // The records up to the last period break above 0, as the 1099 totals take them.
  std::int32_t lastBreak() const;
};
// nullopt when either file is missing, or the table does not fit the records.
std::optional<PriorYear> readPriorYear(const std::string& dataPath);
// The prior year's records up to its last break; none without a prior year.
std::vector<PayablesInvRec> readPriorYearRecords(const std::string& dataPath);

struct ReportPeriod {
  std::string text;     // "*\t3" a prior-year period, "\t3" this year's
  std::int32_t count = 0;
  std::int32_t start = 0;  // first record; negated for PKVAP.INV
  std::string endDate;  // the month end in the long date format
  bool prior() const { return start < 0; }
};
// This year's periods run to CurrentPeriod, or to the one before it while the current period
// holds no record; the current period's end is the month of its last check.
std::vector<ReportPeriod> reportPeriods(const std::optional<PriorYear>& prior, const PayablesCfgRec& cfg,
                                        const PayablesState& state, const std::string& longDateFmt);

}  // namespace brisko::payables
