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

// One plain-text message to `toAddress` over the configuration's mail settings, which the
// settings dialog (with an empty recipient and `subject`) shows first and keeps: dialled
// when a dial-up entry is chosen, `sending` shown meanwhile, hung up after. True when the
// server took it; false when the dialog was cancelled or a step failed (the library said why).
bool mailPlainDocument(const std::string& subject, const std::string& sending, const std::string& toAddress,
                       const std::string& toName, const std::vector<std::string>& body);

// The invoice e-mailed to the customer's address: 0 when it was sent, -1 when not.
std::int16_t EInvoice(const InvoiceDocument& document, const std::string& emailAddress);

}  // namespace brisko::receivables
