// The invoice screen's plain code: a line's quantity and unit price worked out of its
// description, the totals and tax, the detail sort, and an invoice saved as charges of the
// edited period with its lines appended to the period's line file, or recalled from them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/period_files.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "formats/receivables/receivables_lin_rec.h"
#include "receivables/sales_codes.h"
#include "runtime/currency.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

inline constexpr int kMostInvoiceLines = 100;

// What the amount box's focus makes of a line being typed, from the description, the amount
// box and the selected sales code's description and default price.
struct PricedLine {
  std::string description;
  std::string amount;     // the amount box's text
  bool store = false;     // quantity @ price gave the amount: the line is stored at once
  bool refused = false;   // the amount would pass 99999999.99: a beep, nothing changes
};
PricedLine priceLine(const std::string& description, const std::string& amountText,
                     const std::string& codeDescription, Currency defaultPrice);

struct InvoiceTotals {
  Currency subTotal;
  Currency tax;  // rounded to cents
  Currency total;
};
// The tax is the taxable sum at the rate of the customer's tax type (none below type 1).
InvoiceTotals invoiceTotals(Currency taxable, Currency nonTaxable, std::int16_t customerTaxType,
                            const std::array<Currency, ReceivablesCfgRec::kTaxTypes>& rates);

// Lines in ascending order of field 0 reference, 1 sales code, 2 description (texts without
// regard to case) or 3 amount; equal lines keep their order.
void sortInvoiceLines(std::vector<ReceivablesLinRec>& lines, int field);

// The charge tax type of a line: none for a known code that is not taxable or for a tax-exempt
// customer, else the customer's.
std::int16_t lineTaxType(const SalesCodes& codes, const std::string& salesCode, std::int16_t customerTaxType);

struct InvoiceToSave {
  std::string customerCode;
  DayNumber date = 0;
  std::string number;
  std::int16_t customerTaxType = 0;
  std::vector<ReceivablesLinRec> lines;
  Currency tax;
  std::string salesTaxCode;
};

// The edited period's files as the invoice screen holds them.
struct InvoiceFiles {
  RecordFile& trans;
  PeriodTotals& period;
  RecordFile& lines;
  std::int32_t& lineCount;
};

struct InvoiceSave {
  FileError error;
  bool full = false;  // the charges would pass the period's live records: nothing written
};
// Appends the lines (zero amounts too) after the line file's last record and one charge per
// line with an amount, and one for the tax, after the period's last entry; all carry the
// first line's record number. With `replacedLink` (an EDIT) the old invoice's lines are then
// marked "Deleted" and its charges removed: written after the new ones, so that an
// interruption never loses the invoice.
InvoiceSave saveInvoice(InvoiceFiles files, const InvoiceToSave& invoice, const SalesCodes& codes,
                        std::int32_t replacedLink);

struct RecalledInvoice {
  ReceivablesInvRec charge;  // the newest charge of the invoice
  std::vector<ReceivablesLinRec> lines;
  Currency taxable;
  Currency nonTaxable;
};
// The invoice whose charges carry `number` (14 characters, exact case), from the newest such
// charge that has lines. `customerTaxType` gives a customer's tax type, nullopt for a code
// not in the customer index. Nothing when it cannot be rebuilt: no such charge, an unknown
// customer, a link outside the line file or not on its first line, or (taxable customer) a
// line whose sales code no longer exists.
std::optional<RecalledInvoice> recallInvoice(
    const std::vector<ReceivablesInvRec>& live, const RecordFile& lineFile, std::int32_t lineCount,
    const std::string& number, const std::function<std::optional<std::int16_t>(const std::string&)>& customerTaxType,
    const SalesCodes& codes);

// The next invoice number once an invoice numbered `number` is saved new or as a duplicate:
// the number after it, leading zeros kept; nothing for a number that is not numeric.
std::optional<std::string> invoiceNumberAfter(const std::string& number);


// An amount as the invoice screen's boxes hold it: "0.00".
std::string centsText(Currency c);

}  // namespace brisko::receivables
