// The plain-text body of an e-mailed invoice, line by line.
#pragma once

#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "receivables/invoice_pages.h"

namespace brisko::receivables {

// The heading lines (or "INVOICE" and the company when none is set), the invoice's dates,
// number and customer, each line with its amount, the totals and the footer, whose "@Date" and
// "@Time" the caller has already replaced. Every line is right-trimmed.
std::vector<std::string> invoiceMailBody(const ReceivablesCfgRec& cfg, const InvoiceDocument& document,
                                         const std::string& footer);

}  // namespace brisko::receivables
