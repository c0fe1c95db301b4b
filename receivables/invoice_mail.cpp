#include "receivables/invoice_mail.h"

#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace {

constexpr const char* kAmountFmt = "#,##0.00;(#,##0.00)";

std::string amount(Currency value) { return formatNumber(value, kAmountFmt); }

}  // namespace

std::vector<std::string> invoiceMailBody(const ReceivablesCfgRec& cfg, const InvoiceDocument& doc,
                                         const std::string& footer) {
  std::vector<std::string> body;
  const std::string dashes(60, '-');
  for (std::size_t i = 0; i < 6; ++i) {
    if (!trimText(cfg.InvoiceHeadings[i]).empty()) body.push_back(cfg.InvoiceHeadings[i]);
  }
  if (body.empty()) body = {"INVOICE", "", cfg.CompanyName};
  body.push_back(dashes);
  body.push_back("Invoice Date: " + doc.invoiceDate);
  body.push_back("Invoice Number: " + doc.number);
  body.push_back("DUE DATE: " + doc.dueDate);
  body.push_back("Customer Code: " + doc.customerCode);
  for (const std::string* part : {&doc.name1, &doc.name2, &doc.street, &doc.cityStZip}) {
    if (!trimText(*part).empty()) body.push_back(*part);
  }
  if (cfg.InvPrintMemo != 0) body.push_back(doc.memo);
  body.push_back(dashes);
  for (const InvoicePrintLine& line : doc.lines) {
    body.push_back("Reference Number: " + line.reference);
    body.push_back("Description: " + line.description);
    body.push_back("Amount: " + amount(line.amount));
    body.push_back(dashes);
  }
  body.push_back(dashes);
  body.push_back("Sub-Total: " + amount(doc.subTotal));
  body.push_back("Tax: " + amount(doc.tax));
  body.push_back("INVOICE TOTAL: " + amount(doc.total));
  body.push_back("");
  if (!trimText(footer).empty()) body.push_back(footer);
  body.push_back("");
  for (std::string& line : body) line = rtrimText(line);
  return body;
}

}  // namespace brisko::receivables
