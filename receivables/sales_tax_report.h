// The Sales Tax Summary written through the shell's report output (printer or Temp.Txt): one
// page of tax types with taxable sales, liability, collected tax and the difference.
#pragma once

#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"

namespace brisko::receivables {

inline constexpr std::int32_t kReportRightEdge = 11600;

void PrintSalesTaxSummary(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg,
                          const std::string& reportDate);

}  // namespace brisko::receivables
