// The figures of a customer's statement, below the printing and the mail: who gets one, the
// delinquent amount, the aging lines above the balance forward, the listed entries with their
// running balance (one per invoice when only invoice totals are wanted) and the e-mail body.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/currency.h"

namespace brisko::receivables {

// Whether a selected customer of balance B gets a statement: a balance due, the only selected
// customer, or a zero or credit balance when those are to be printed.
bool statementWanted(Currency balance, std::int32_t selectedCount, bool zeroBalances, bool creditBalances);

// The delinquency choice of a run.
enum class Delinquency { None = -1, All = 0, NonDelinquent = 1, Delinquent = 2 };

// W: the aged parts from the delinquent bucket on (60: the 60- and 90-day parts, 90: the
// 90-day part, else all three) plus the customer's credits in the period (0 or below).
Currency delinquentAmount(std::int16_t bucket, Currency age30, Currency age60, Currency age90, Currency credits);
// Whether the run's choice takes a customer whose delinquent amount is W.
bool takenBy(Delinquency choice, Currency delinquent);

struct AgingLine {
  std::string label;  // "30 Day Balance"
  Currency amount;
};
// One line for each aged part that is not 0, by period (30, 60, 90) or by N-day intervals.
std::vector<AgingLine> agingLines(std::int16_t agingDays, Currency age30, Currency age60, Currency age90);
// A statement layout's text with the days of the aged parts in place of the tokens "@Age30",
// "@Age60" and "@Age90" (30, 60, 90 by period; N, 2N, 3N by N-day intervals), so that the
// labels of the aged amounts name the intervals the statement was aged by.
std::string withAgingDays(std::string text, std::int16_t agingDays);
// The room they take above the balance forward: their lines and 120 twips, 0 without any.
std::int32_t agingHeight(std::size_t lines, std::int32_t lineHeight);

struct StatementEntry {
  ReceivablesInvRec record;  // the listed record (with invoice totals: the invoice's last)
  Currency amount;           // its amount, or the invoice's total
  Currency balance;          // the running balance after it
};
struct StatementEntries {
  std::vector<StatementEntry> entries;
  Currency activity;  // A: the sum of the customer's amounts
};
// The customer's records in the run's order. With invoice totals only, records of one
// reference in a row make one entry.
StatementEntries statementEntries(const std::vector<ReceivablesInvRec>& records, Currency openingBalance,
                                  bool invoiceTotalsOnly);

// The customer as the body shows it.
struct StatementCustomer {
  std::string code, name1, name2, street, cityStZip, memo;
};
// The e-mailed statement: headings (or "STATEMENT" and the company), date, customer, aging,
// balance forward, entries, total, footer and, for a delinquent customer, the delinquent
// footer. `describe` gives a sales code's description; dates come formatted from `date`.
std::vector<std::string> statementMailBody(const ReceivablesCfgRec& cfg, const std::string& reportDate,
                                           const StatementCustomer& customer, const std::vector<AgingLine>& aging,
                                           Currency openingBalance, const StatementEntries& entries,
                                           bool invoiceTotalsOnly, const std::string& footer, bool delinquentFooter,
                                           const std::function<std::string(const std::string&)>& describe,
                                           const std::function<std::string(DayNumber)>& date);

}  // namespace brisko::receivables
