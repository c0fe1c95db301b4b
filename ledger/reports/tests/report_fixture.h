// A small balanced ledger for the report tests: a chart laid out for both statements and
// two periods of entries, period 2 holding a year-to-date pair.
#pragma once

#include <vector>

#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/period_breaks.h"
#include "runtime/day_date.h"

namespace brisko::ledger::fixture {

// Sets the fields the reports need and leaves the rest at their defaults. Numbers are passed
// already padded to four characters, as in "110 ", and forwardCents is signed: the charts below
// give assets positive balances and liabilities and capital negative ones.
inline LedgerCoaRec account(const char* number, const char* name, int type, int level, int title,
                            std::int64_t forwardCents = 0) {
  LedgerCoaRec a;
  a.Account = number;
  a.Description = name;
  a.AccountType = static_cast<std::int16_t>(type);
  a.TotalLevel = static_cast<std::int16_t>(level);
  a.TitleType = static_cast<std::int16_t>(title);
  a.BalanceForward = Currency::fromCents(forwardCents);
  return a;
}

// The forward balances add up to zero (1000.00 - 300.00 - 700.00), so the books open balanced; a
// changed amount needs a matching change elsewhere. Title and total rows carry no balance of their
// own.
inline std::vector<LedgerCoaRec> chart() {
  return {account("100 ", "ASSETS", 1, 1, 1),
          account("110 ", "Cash", 1, 1, 0, 100000),
          account("120 ", "Receivables", 1, 1, 0),
          account("199 ", "Total Assets", 1, 3, 3),
          account("200 ", "LIABILITIES & EQUITY", 2, 1, 1),
          account("210 ", "Payables", 2, 1, 0, -30000),
          account("300 ", "Capital", 2, 1, 0, -70000),
          account("390 ", "Current Profit", 2, 1, 5),
          account("399 ", "Total Liabilities & Equity", 2, 3, 3),
          account("400 ", "Sales", 3, 1, 0),
          account("499 ", "Total Income", 3, 2, 2),
          account("500 ", "Rent", 6, 1, 0),
          account("599 ", "Total Expenses", 6, 2, 2),
          account("999 ", "Net Profit", 9, 3, 3)};
}

// Amounts are signed cents, positive for a debit and negative for a credit, so the two halves of a
// posting must cancel out.
inline LedgerTrnRec entry(const char* account, std::int64_t cents, const char* text, const char* ref,
                          int day, bool ytd = false) {
  LedgerTrnRec e;
  e.Account = account;
  e.Amount = Currency::fromCents(cents);
  e.Description = text;
  e.Reference = ref;
  // The day counts on from 1 January 2006: 5 is 5 January, 33 is 2 February and 40 is 9 February.
  // The sum reaches no further than February, so keep day within 1..59.
  e.TrnDate = dayNumberOf(2006, day < 32 ? 1 : 2, day < 32 ? day : day - 31);
  e.YtdFlag = ytd ? -1 : 0;
  return e;
}

// Period 1: records 1..4 (January), period 2: records 5..10 (February).
inline std::vector<LedgerTrnRec> entries() {
  // Both halves of a pair share reference and day and sum to zero. Over both periods Cash ends at
  // 1250.00 and Receivables at 300.00, which equals Payables 200.00, Capital 750.00 and a profit
  // of 600.00. Record numbers follow the order here, so inserting an entry also moves the limits
  // in breaks().
  return {entry("110 ", 50000, "Cash sale", "101", 5),    entry("400 ", -50000, "Cash sale", "101", 5),
          entry("500 ", 20000, "January rent", "102", 9), entry("110 ", -20000, "January rent", "102", 9),
          entry("120 ", 30000, "Invoice", "201", 33),     entry("400 ", -30000, "Invoice", "201", 33),
          entry("210 ", 10000, "Pay supplier", "202", 40), entry("110 ", -10000, "Pay supplier", "202", 40),
          entry("110 ", 5000, "Owner deposit", "203", 41, true),
          entry("300 ", -5000, "Owner deposit", "203", 41, true)};
}

// Each value is the number of the last record in that period, counted from 1, so period 2 starts
// at record 5. These must stay in step with entries().
inline PeriodBreaks breaks() {
  PeriodBreaks b;
  b[1] = 4;
  b[2] = 10;
  return b;
}

// A ledger whose key balances are `big` in size, with forty expense accounts besides, so that
// every report runs over several pages. Period 1 (records 1..4) earns only 2.00 against `big`
// in rent, so the Income Statement's percents overflow; over both periods the income is `big`.
struct LargeLedger {
  std::vector<LedgerCoaRec> chart;
  std::vector<LedgerTrnRec> entries;
  // Number of the last record in period 1; it has to match the first four entries that
  // largeLedger() writes.
  std::int32_t periodOneEnd = 4;
};

// Stays balanced for whatever size is passed. Over both periods Cash ends at bigCents and
// Receivables at zero. Sales and Rent cancel out, so the profit is a loss of the forty office
// expenses, 820,000.00, which Payables offsets.
inline LargeLedger largeLedger(std::int64_t bigCents) {
  LargeLedger l;
  l.chart = {account("100 ", "ASSETS", 1, 1, 1),
             account("110 ", "Cash in the First County Bank", 1, 1, 0, bigCents),
             account("120 ", "Receivables", 1, 1, 0),
             account("199 ", "Total Assets", 1, 3, 3),
             account("200 ", "LIABILITIES & EQUITY", 2, 1, 1),
             account("210 ", "Payables", 2, 1, 0),
             account("300 ", "Capital", 2, 1, 0, -bigCents),
             account("390 ", "Current Profit", 2, 1, 5),
             account("399 ", "Total Liabilities & Equity", 2, 3, 3),
             account("400 ", "Sales", 3, 1, 0),
             account("499 ", "Total Income", 3, 2, 2),
             account("500 ", "Rent", 6, 1, 0)};
  // Numbers 600 to 639 go in before total 599, so this chart is not in number order: the total row
  // stands below the accounts it follows, not at its numeric place.
  for (int k = 0; k < 40; ++k) {
    const std::string number = std::to_string(600 + k) + " ";
    l.chart.push_back(account(number.c_str(), ("Office expense number " + std::to_string(k)).c_str(), 6, 1, 0));
  }
  l.chart.push_back(account("599 ", "Total Expenses", 6, 2, 2));
  l.chart.push_back(account("999 ", "Net Profit", 9, 3, 3));
  // The two invoices add up to exactly bigCents (200 and bigCents - 200), and the collection takes
  // the same sum off Receivables again. The first four records are dated January and the rest
  // February.
  l.entries = {entry("120 ", 200, "Cash sale", "101", 5), entry("400 ", -200, "Cash sale", "101", 5),
               entry("500 ", bigCents, "Warehouse rent - year", "12345", 9),
               entry("110 ", -bigCents, "Warehouse rent - year", "12345", 9),
               entry("120 ", bigCents - 200, "Invoice for the year", "201", 33),
               entry("400 ", -(bigCents - 200), "Invoice for the year", "201", 33),
               entry("110 ", bigCents, "Collected the invoice", "54321", 40, true),
               entry("120 ", -bigCents, "Collected the invoice", "54321", 40, true)};
  for (int k = 0; k < 40; ++k) {
    const std::string number = std::to_string(600 + k) + " ";
    // Amounts run from 1,000.00 to 40,000.00, so the lines differ in width and value. The product
    // is worked out as int before it widens; its largest value, 4,000,000, fits.
    const std::int64_t cents = (k + 1) * 100000;
    l.entries.push_back(entry(number.c_str(), cents, "Office supplies", "88888", 45));
    l.entries.push_back(entry("210 ", -cents, "Office supplies", "88888", 45));
  }
  return l;
}

}  // namespace brisko::ledger::fixture
