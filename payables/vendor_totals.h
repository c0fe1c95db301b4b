// What a vendor, or every vendor, owes and has been paid this year: the figures behind the
// "Total" buttons of the vendor screen and the registers.
#pragma once

#include <optional>
#include <string>

#include "formats/payables/payables_posting_cfg.h"
#include "payables/payables_state.h"
#include "runtime/currency.h"

namespace brisko::payables {

struct VendorActivity {
  Currency checksThisPeriod;
  Currency checksYearToDate;  // checks, deposits and voids alike, each with its own sign
  Currency unpaid;
  Currency unpaidMarked;
};

// Over the year's records up to the end of the current period; `code` (10 characters as
// stored) picks one vendor's records, nullopt takes every record.
VendorActivity SumVendorActivity(const PayablesState& state, const PayablesPostingCfg& cfg,
                                 const std::optional<std::string>& code);

// The totals prompt's answer (trimmed and upper-cased) asks for every vendor: "ALL", with or
// without the double quotes the prompt shows round it. Any other answer is a vendor code.
bool meansAllVendors(const std::string& answer);

// The six lines of the totals message.
std::string vendorTotalsText(const VendorActivity& a);

}  // namespace brisko::payables
