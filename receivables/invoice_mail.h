// The plain-text body of an e-mailed invoice, line by line.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "receivables/invoice_pages.h"

namespace brisko::receivables {

// A mailed document's top: the heading lines that are not blank, or `title`, an empty line
// and the company when all are blank; then a line of 60 "-".
std::vector<std::string> mailHeading(const std::array<std::string, ReceivablesCfgRec::kHeadings>& headings,
                                     const char* title, const std::string& company);
// The name and address lines that are not blank, in order.
void addAddressLines(std::vector<std::string>& body, std::initializer_list<const std::string*> lines);

// The heading lines (or "INVOICE" and the company when none is set), the invoice's dates,
// number and customer, each line with its amount, the totals and the footer, whose "@Date" and
// "@Time" the caller has already replaced. Every line is right-trimmed.
std::vector<std::string> invoiceMailBody(const ReceivablesCfgRec& cfg, const InvoiceDocument& document,
                                         const std::string& footer);

// One plain-text message to `toAddress` over the configuration's mail settings, which the
// settings dialog (with that recipient, which may be corrected there, and `subject`) shows
// first and keeps: dialled
// when a dial-up entry is chosen, `sending` shown meanwhile, hung up after. True when the
// server took it; false when the dialog was cancelled or a step failed (the library said why).
bool mailPlainDocument(const std::string& subject, const std::string& sending, const std::string& toAddress,
                       const std::string& toName, const std::vector<std::string>& body);

// Statements e-mailed one message each over one connection, with the settings the report
// screen's dialog confirmed: dialled when a dial-up entry is chosen (`dialled` tells whether
// this run did, for the caller to hang up), the messages ended one by one so that those sent
// stay sent when a later one fails. `progress(sent)` after each; false stops the run. The
// number of messages sent, or -1 when the connection, start or a header failed.
struct MailMessage {
  std::string to;
  std::string toName;
  std::vector<std::string> body;
};
int sendStatementMails(const std::vector<MailMessage>& messages, bool& dialled,
                       const std::function<bool(int sent)>& progress = {});

// The invoice e-mailed to the customer's address: 0 when it was sent, -1 when not.
std::int16_t EInvoice(const InvoiceDocument& document, const std::string& emailAddress);


// An amount as invoices and statements show it: thousands grouped, a negative in parentheses.
std::string invoiceAmountText(Currency value);

}  // namespace brisko::receivables
