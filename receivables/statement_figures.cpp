/*
 * Works out a statement's figures and builds its e-mail text, without printing anything. The aged
 * parts feed the delinquent amount and the labelled aging lines, while the customer's records
 * become entries with a running balance. The mail body then joins those ready-made lines and
 * entries, so they must be built from the same opening balance and the same invoice-totals setting
 * that it is given.
 */
#include "receivables/statement_figures.h"

#include "receivables/invoice_mail.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::receivables {

bool statementWanted(Currency balance, std::int32_t selectedCount, bool zeroBalances, bool creditBalances) {
  return balance > Currency() || selectedCount == 1 || (balance == Currency() && zeroBalances) ||
         (balance < Currency() && creditBalances);
}

Currency delinquentAmount(std::int16_t bucket, Currency age30, Currency age60, Currency age90, Currency credits) {
  // A bucket other than 60 or 90 takes all three parts. With parts 50, 40 and 10, credits of -20
  // and bucket 60, the result is 40 + 10 - 20 = 30.
  const Currency aged = bucket == 60 ? age60 + age90 : bucket == 90 ? age90 : age30 + age60 + age90;
  return aged + credits;
}

bool takenBy(Delinquency choice, Currency delinquent) {
  switch (choice) {
    case Delinquency::NonDelinquent: return delinquent <= Currency();
    case Delinquency::Delinquent: return delinquent > Currency();
    // None and All both end here and take every customer.
    default: return true;
  }
}

namespace {

// The days of aged part 1, 2 or 3.
int partDays(std::int16_t agingDays, int part) { return (agingDays < 1 ? 30 : agingDays) * part; }

}  // namespace

std::vector<AgingLine> agingLines(std::int16_t agingDays, Currency age30, Currency age60, Currency age90) {
  std::vector<AgingLine> out;
  const Currency parts[] = {age30, age60, age90};
  for (int i = 0; i < 3; ++i) {
    // Negative parts get a line too. The label's days are multiples of the interval: 15 gives 15,
    // 30 and 45, and an interval below 1 gives 30, 60 and 90.
    if (parts[i] != Currency()) out.push_back({std::to_string(partDays(agingDays, i + 1)) + " Day Balance", parts[i]});
  }
  return out;
}

std::string withAgingDays(std::string text, std::int16_t agingDays) {
  const char* const tokens[] = {"@Age30", "@Age60", "@Age90"};
  for (int part = 1; part <= 3; ++part) {
    const std::string token = tokens[part - 1];
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
      const std::string days = std::to_string(partDays(agingDays, part));
      text.replace(at, token.size(), days);
      // Steps past the inserted number so that the search goes on behind it. With 15-day aging,
      // "@Age60 Days" becomes "30 Days".
      at += days.size();
    }
  }
  return text;
}

std::int32_t agingHeight(std::size_t lines, std::int32_t lineHeight) {
  // Two lines of 240 twips take 2 * 240 + 120 = 600.
  return lines == 0 ? 0 : static_cast<std::int32_t>(lines) * lineHeight + 120;
}

StatementEntries statementEntries(const std::vector<ReceivablesInvRec>& records, Currency openingBalance,
                                  bool invoiceTotalsOnly) {
  StatementEntries out;
  Currency invoiceTotal;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ReceivablesInvRec& r = records[i];
    // Added before any record is skipped below, so the running balance covers the whole group when
    // its last record is reached.
    out.activity += r.Amount;
    if (!invoiceTotalsOnly) {
      out.entries.push_back({r, r.Amount, openingBalance + out.activity});
      continue;
    }
    invoiceTotal += r.Amount;
    // Only neighbours are compared, so a reference that returns later starts a new entry. Opening
    // at 200 with 100 and 50 for A, then -30 for B, gives A 150 with balance 350 and B -30 with
    // balance 320.
    if (i + 1 < records.size() && records[i + 1].Reference == r.Reference) continue;
    out.entries.push_back({r, invoiceTotal, openingBalance + out.activity});
    invoiceTotal = Currency();
  }
  return out;
}

std::vector<std::string> statementMailBody(const ReceivablesCfgRec& cfg, const std::string& reportDate,
                                           const StatementCustomer& customer, const std::vector<AgingLine>& aging,
                                           Currency openingBalance, const StatementEntries& entries,
                                           bool invoiceTotalsOnly, const std::string& footer, bool delinquentFooter,
                                           const std::function<std::string(const std::string&)>& describe,
                                           const std::function<std::string(DayNumber)>& date) {
  std::vector<std::string> body = mailHeading(cfg.StatementHeadings, "STATEMENT", cfg.CompanyName);
  const std::string dashes(60, '-');
  body.push_back("Statement Date: " + reportDate);
  body.push_back("Customer Code: " + customer.code);
  addAddressLines(body, {&customer.name1, &customer.name2, &customer.street, &customer.cityStZip});
  if (cfg.StmPrintMemo != 0) body.push_back(customer.memo);
  body.push_back(dashes);
  for (const AgingLine& line : aging) body.push_back(line.label + ": " + invoiceAmountText(line.amount));
  body.push_back("Total Balance Forward: " + invoiceAmountText(openingBalance));
  body.push_back(dashes);
  // The total is the opening balance plus the activity, not a sum over the entries, so it is the
  // same with single records and with invoice totals.
  Currency total = openingBalance;
  for (const StatementEntry& e : entries.entries) {
    body.push_back("Date: " + date(e.record.TransDate));
    if (invoiceTotalsOnly) {
      body.push_back("Total for Reference Number: " + trimText(e.record.Reference));
    } else {
      body.push_back("Reference Number: " + trimText(e.record.Reference));
      body.push_back("Description: " + describe(e.record.SalesCode));
    }
    body.push_back("Amount: " + invoiceAmountText(e.amount));
    body.push_back(dashes);
  }
  total += entries.activity;
  body.push_back(dashes);
  body.push_back("STATEMENT TOTAL: " + invoiceAmountText(total));
  body.push_back("");
  // A blank footer drops its own line, but the empty lines around it stay.
  if (!trimText(footer).empty()) body.push_back(footer);
  body.push_back("");
  if (delinquentFooter && !trimText(cfg.DelinquentFooter).empty()) {
    body.push_back(cfg.DelinquentFooter);
    body.push_back("");
  }
  // Trailing blanks are cut at the end in one pass, which covers headings, memo and footers alike.
  for (std::string& line : body) line = rtrimText(line);
  return body;
}

}  // namespace brisko::receivables
