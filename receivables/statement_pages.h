// A customer's statement printed through its loaded layout on the job the caller has started:
// the entries page by page with their running balance, the aging lines and the balance forward
// on the first page, the totals on the last, page numbers, the logo and the copies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "receivables/invoice_layout.h"
#include "receivables/invoice_pages.h"
#include "receivables/statement_figures.h"

namespace brisko::receivables {

struct StatementDocument {
  std::string reportDate;  // as the report date box holds it
  std::string name1, name2, street, cityStZip, memo, customerCode;
  std::vector<AgingLine> aging;  // printed above the balance forward (empty: none)
  Currency openingBalance, age30, age60, age90;
  StatementEntries entries;
  bool invoiceTotalsOnly = false;
  bool delinquentFooter = false;  // a delinquent customer in a run that is not the current one
  std::function<std::string(const std::string&)> describe;  // a sales code's description
};

// Prints every page `copies` times; `lineHeight` is the forms font's, for the aging lines.
// False when a page could not be started.
bool printStatementPages(const InvoiceLayout& layout, const StatementDocument& document,
                         const ReceivablesCfgRec& cfg, int copies, std::int32_t lineHeight, const InvoiceLogo& logo);

}  // namespace brisko::receivables
