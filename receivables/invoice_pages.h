// Prints an invoice through its loaded layout on the print job the caller has started: the
// detail lines page by page, each page's fixed items, page numbers, the logo and the copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/layout_rec.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "receivables/invoice_layout.h"
#include "runtime/currency.h"

namespace brisko::print {
struct Picture;
}

namespace brisko::receivables {

struct InvoicePrintLine {
  std::string reference;
  std::string salesCode;
  std::string description;
  Currency amount;
};

struct InvoiceDocument {
  std::string dueDate;
  std::string name1, name2, street, cityStZip, memo, customerCode;
  std::string invoiceDate;  // already in the date format
  std::string number;
  Currency subTotal, tax, total;
  std::vector<InvoicePrintLine> lines;
};

// The item's font for printing: the forms font on plain paper, 1.5 times larger, bold, and
// the colour of its slot (invoices: the record number; statements: its negative).
void SetLayoutFont(LayoutRec& item, bool useFormsFont, bool bold, bool enlarge, int colourSlot,
                   const ReceivablesCfgRec& cfg);

struct InvoiceLogo {
  const print::Picture* picture = nullptr;  // null: no logo
  std::int32_t width = 0;                   // twips
  std::int32_t height = 0;
};

// What invoices and statements print alike: a text at x, an amount item (aligned on its
// decimal point, or as text without the amount flag), a text item or the rule its marker
// stands for, the logo at the top right, and the detail area's bottom on the paper in use.
void printLayoutText(std::int32_t x, std::string text);
void printLayoutAmount(const LayoutRec& item, Currency amount);
void printLayoutTextItem(const LayoutRec& item, std::int32_t ruleLength);
void printLogo(const InvoiceLogo& logo, const std::string& ruleText);
std::int32_t detailAreaBottom(const InvoiceLayout& layout);

// The customer's values of kinds 3-9 (names, street, city, memo, code, both names); false for
// another kind. The names come with the name rule applied.
struct LayoutCustomer {
  const std::string& name1;
  const std::string& name2;
  const std::string& street;
  const std::string& cityStZip;
  const std::string& memo;
  const std::string& code;
};
bool printCustomerItem(const LayoutRec& item, const LayoutCustomer& customer);

// Prints every page `copies` times in a row; false when a page could not be started.
bool printInvoicePages(const InvoiceLayout& layout, const InvoiceDocument& document,
                       const ReceivablesCfgRec& cfg, int copies, const InvoiceLogo& logo);

// The description of a quantity layout's line parted into quantity, text and unit price, when
// it has the form "<quantity> <text>@<price>".
struct QuantitySplit {
  std::string quantity;
  std::string text;
  Currency unitPrice;
};
std::optional<QuantitySplit> splitQuantity(const std::string& description);

}  // namespace brisko::receivables
