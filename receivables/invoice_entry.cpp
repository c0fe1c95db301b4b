/*
 * Prices a typed invoice line, totals and sorts the lines, and turns a finished invoice into
 * period records and back. Saving appends the lines to the line file and then their charges to the
 * period, and the record number of the first line, kept in FirstLineRecord on both sides, is the
 * link that recall and removal follow. The screen's state is not held here: InvoiceFiles carries
 * references to the caller's files, period and line count, and saving moves that count on. Recall
 * gives back the taxable and non-taxable sums that invoiceTotals takes.
 */
#include "receivables/invoice_entry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "receivables/period_entries.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"

namespace brisko::receivables {

namespace {

// Compared with the absolute, unrounded product, so a negative amount has the same limit; exactly
// 99999999.99 still passes.
constexpr double kMostAmount = 99999999.99;

// A new charge starts zero-filled: its reserved texts hold zero bytes, not blanks.
ReceivablesInvRec zeroFilledCharge() {
  ReceivablesInvRec rec;
  rec.Reserved1.assign(5, '\0');
  rec.Reserved3.assign(4, '\0');
  return rec;
}

}  // namespace

// Without an "@" a description that is only a number is taken as a quantity: "3" with the code
// description "Widget" and a default price of 12.50 becomes "3 Widget @12.50" and "37.50". With an
// "@" the first word is the quantity and what follows is the price, and only this way sets store
// or refused.
PricedLine priceLine(const std::string& description, const std::string& amountText,
                     const std::string& codeDescription, Currency defaultPrice) {
  PricedLine out{description, amountText};
  const std::string d = rtrimText(codeDescription);
  // Done before the search for "@", so a code description that itself holds an "@" is priced like
  // a typed one.
  if (trimText(out.description).empty()) out.description = d;
  const std::size_t at = out.description.find('@');
  if (at == std::string::npos) {
    const std::string q = trimText(out.description);
    if (isNumberText(q)) {
      if (defaultPrice != Currency()) {
        const double amount = val(q) * defaultPrice.toDouble();
        out.amount = std::fabs(amount) > kMostAmount ? "" : centsText(shell::RoundCents(Currency::fromDouble(amount)));
        out.description = (q + " " + d + " @" + centsText(defaultPrice)).substr(0, 42);
      }
    } else if (trimText(out.amount).empty() && defaultPrice != Currency()) {
      // Plain text only fills an empty amount box; an amount already typed stays.
      out.amount = centsText(defaultPrice);
    }
    return out;
  }
  // The price: the first place after the "@" from which the text reads as a number.
  std::optional<double> typedPrice;
  // A value of zero counts as no price, so "3 @" and "3 @0" both fall back to the default price.
  for (std::size_t i = at; i < out.description.size() && !typedPrice; ++i) {
    const double v = val(std::string_view(out.description).substr(i));
    if (v != 0) typedPrice = v;
  }
  const double price = typedPrice.value_or(defaultPrice.toDouble());
  // The blank put back at the end gives the search for the first word something to find and parts
  // a bare number from the code description added after it.
  std::string before = rtrimText(out.description.substr(0, at)) + " ";
  const bool numberOnly = isNumberText(trimText(before));
  const double quantity = val(before.substr(0, before.find(' ')));
  const std::string text = numberOnly ? before + d : before;
  // The typed texts are put back because the description may already have been replaced by the
  // code's.
  if (std::fabs(quantity * price) > kMostAmount) {
    out.refused = true;
    out.description = description;
    out.amount = amountText;
    return out;
  }
  out.description = rtrimText(text.substr(0, 32)) + " @" +
                    (typedPrice ? out.description.substr(at + 1) : centsText(defaultPrice));
  out.description = out.description.substr(0, 42);
  out.amount = centsText(shell::RoundCents(Currency::fromDouble(quantity * price)));
  out.store = true;
  return out;
}

// Rates are percentages, and tax type 1 uses the first of them: 200.00 taxable at 8.25 gives
// 16.50. A type outside the table leaves the tax at its default, and the non-taxable sum only
// enters the sub-total.
InvoiceTotals invoiceTotals(Currency taxable, Currency nonTaxable, std::int16_t customerTaxType,
                            const std::array<Currency, ReceivablesCfgRec::kTaxTypes>& rates) {
  InvoiceTotals t;
  t.subTotal = taxable + nonTaxable;
  if (customerTaxType >= 1 && customerTaxType <= ReceivablesCfgRec::kTaxTypes) {
    const double rate = rates[static_cast<std::size_t>(customerTaxType - 1)].toDouble();
    t.tax = shell::RoundCents(Currency::fromDouble(taxable.toDouble() * rate * 0.01));
  }
  t.total = t.subTotal + t.tax;
  return t;
}

void sortInvoiceLines(std::vector<ReceivablesLinRec>& lines, int field) {
  const auto key = [field](const ReceivablesLinRec& l) {
    switch (field) {
      case 0: return upperText(l.LineReference);
      case 1: return upperText(l.LineSalesCode);
      default: return upperText(l.LineDescription);
    }
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const ReceivablesLinRec& a, const ReceivablesLinRec& b) {
    // Amounts compare as numbers and never reach the text key; any field other than 0, 1 or 3
    // sorts by description.
    return field == 3 ? a.LineAmount < b.LineAmount : key(a) < key(b);
  });
}

std::int16_t lineTaxType(const SalesCodes& codes, const std::string& salesCode, std::int16_t customerTaxType) {
  const std::int32_t at = codes.find(fixedText(salesCode, 4), true);
  // An unknown code, for which no positive index is found, is charged at the customer's tax type.
  if ((at > 0 && codes[at].Taxable == 0) || customerTaxType == 0) return 0;
  return customerTaxType;
}

namespace {

bool writeLine(RecordFile& file, std::int32_t n, const ReceivablesLinRec& line, FileError& err) {
  std::uint8_t bytes[ReceivablesLinRec::kLength];
  line.encode(Bytes(bytes));
  return file.write(n, ConstBytes(bytes), &err);
}

// The line is changed only when the read succeeds.
bool readLine(const RecordFile& file, std::int32_t n, ReceivablesLinRec& line) {
  std::uint8_t bytes[ReceivablesLinRec::kLength];
  if (!file.read(n, Bytes(bytes))) return false;
  line = ReceivablesLinRec::decode(ConstBytes(bytes));
  return true;
}

// The old invoice's lines marked "Deleted" and its charges taken out of the period.
FileError removeInvoice(InvoiceFiles files, std::int32_t link) {
  FileError err;
  // An invoice's lines stand one after another from its link, so the walk ends at the first record
  // with another link. A link below 1 touches no line.
  for (std::int32_t n = link; n >= 1 && n <= files.lineCount; ++n) {
    ReceivablesLinRec line;
    if (!readLine(files.lines, n, line)) return fileErrorFromErrno(errno);
    if (line.FirstLineRecord != link) break;
    line.LineReference = "Deleted";
    // With the link cleared, a later walk from the old link no longer takes this record for one of
    // the invoice's lines.
    line.FirstLineRecord = 0;
    if (!writeLine(files.lines, n, line, err)) return err;
  }
  // File order: the record numbers of the live entries, each removed at its display position.
  for (std::int32_t r = 1; r <= files.period.index.count();) {
    // After a removal r stays where it is, so that whatever record then has that number is tested
    // too; the loop relies on deleteEntry lowering the count.
    std::uint8_t bytes[ReceivablesInvRec::kLength];
    if (!files.trans.read(r, Bytes(bytes))) return fileErrorFromErrno(errno);
    if (ReceivablesInvRec::decode(ConstBytes(bytes)).FirstLineRecord != link) {
      ++r;
      continue;
    }
    // The index maps display positions to record numbers, while deleteEntry wants a position,
    // hence the search for r.
    std::int32_t position = 1;
    while (position <= files.period.index.count() && files.period.index[position] != r) ++position;
    if (FileError e = deleteEntry(files.trans, files.period, position)) return e;
  }
  return {};
}

}  // namespace

// Room is checked before the first write, then each line is written ahead of its charge. A failed
// write returns at once with the error, leaving earlier records in place and the replaced invoice
// untouched.
InvoiceSave saveInvoice(InvoiceFiles files, const InvoiceToSave& invoice, const SalesCodes& codes,
                        std::int32_t replacedLink) {
  InvoiceSave out;
  const auto charged = std::count_if(invoice.lines.begin(), invoice.lines.end(),
                                     [](const ReceivablesLinRec& l) { return l.LineAmount != Currency(); });
  // Five lines of which one is zero, plus a tax, need 4 + 1 = 5 records. In an edit the old
  // charges still count against the limit, as they are removed last.
  const std::int32_t needed = static_cast<std::int32_t>(charged) + (invoice.tax != Currency() ? 1 : 0);
  if (files.period.index.count() + needed > kMaxPeriodRecords) {
    out.full = true;
    return out;
  }
  const std::int32_t first = files.lineCount + 1;
  ReceivablesInvRec charge = zeroFilledCharge();
  charge.CustomerCode = invoice.customerCode;
  charge.TransDate = invoice.date;
  charge.Reference = invoice.number;
  charge.FirstLineRecord = first;
  charge.TaxStatus = -1;
  charge.Reserved2 = 0;
  charge.PostingGroup = 0;
  const auto addCharge = [&](const ReceivablesInvRec& rec) {
    out.error = insertEntry(files.trans, files.period, files.period.index.count() + 1, rec);
    return !out.error;
  };
  for (const ReceivablesLinRec& line : invoice.lines) {
    ReceivablesLinRec stored = line;
    stored.FirstLineRecord = first;
    if (!writeLine(files.lines, files.lineCount + 1, stored, out.error)) return out;
    // This is the caller's own count, raised only after a successful write, so the next line goes
    // to the following record.
    ++files.lineCount;
    if (line.LineAmount == Currency()) continue;
    charge.SalesCode = line.LineSalesCode;
    charge.Amount = line.LineAmount;
    charge.TaxType = lineTaxType(codes, line.LineSalesCode, invoice.customerTaxType);
    if (!addCharge(charge)) return out;
  }
  if (invoice.tax != Currency()) {
    // The tax charge carries the customer's tax type in TaxStatus and 0 in TaxType; the line
    // charges have -1 in TaxStatus and their type in TaxType.
    charge.SalesCode = invoice.salesTaxCode;
    charge.TaxType = 0;
    charge.TaxStatus = invoice.customerTaxType;
    charge.Amount = invoice.tax;
    if (!addCharge(charge)) return out;
  }
  if (replacedLink > 0) out.error = removeInvoice(files, replacedLink);
  return out;
}

std::optional<RecalledInvoice> recallInvoice(
    const std::vector<ReceivablesInvRec>& live, const RecordFile& lineFile, std::int32_t lineCount,
    const std::string& number, const std::function<std::optional<std::int16_t>(const std::string&)>& customerTaxType,
    const SalesCodes& codes) {
  const std::string wanted = fixedText(number, 14);
  // Searched from the back, since saving appends charges at the end of the period.
  const auto found = std::find_if(live.rbegin(), live.rend(), [&](const ReceivablesInvRec& r) {
    return r.Reference == wanted && r.FirstLineRecord != 0;
  });
  if (found == live.rend()) return std::nullopt;
  RecalledInvoice out;
  out.charge = *found;
  const std::int32_t link = found->FirstLineRecord;
  const std::optional<std::int16_t> taxType = customerTaxType(found->CustomerCode);
  if (!taxType || link < 1 || link > lineCount) return std::nullopt;
  for (std::int32_t n = link; n <= lineCount && out.lines.size() < kMostInvoiceLines; ++n) {
    ReceivablesLinRec line;
    // A read failure ends the run just as another invoice's line does; if that happens on the
    // first line, nothing is recalled.
    if (!readLine(lineFile, n, line) || line.FirstLineRecord != link) break;
    bool taxable = false;
    // Codes are looked up only for a taxable customer, so a missing code does not stop the recall
    // for others, whose lines all count as non-taxable.
    if (*taxType > 0) {
      const std::int32_t at = codes.find(fixedText(line.LineSalesCode, 4), true);
      if (at == 0) return std::nullopt;
      taxable = codes[at].Taxable != 0;
    }
    (taxable ? out.taxable : out.nonTaxable) += line.LineAmount;
    out.lines.push_back(line);
  }
  if (out.lines.empty()) return std::nullopt;
  return out;
}

std::optional<std::string> invoiceNumberAfter(const std::string& number) {
  const std::string n = trimText(number);
  if (!isNumberText(n)) return std::nullopt;
  return shell::NextNumberString(n);
}

std::string centsText(Currency c) { return formatNumber(c, "0.00"); }

}  // namespace brisko::receivables
