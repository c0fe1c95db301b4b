// What the transaction screen computes: the period's posting total, the total of the check
// under the cursor, an account's current and year-to-date balance, the find match, the
// row texts, the record built from the edit boxes, the capacity rules and the placeholder
// account of a chart without entry accounts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/period_breaks.h"
#include "ledger/trn_period.h"
#include "runtime/currency.h"
#include "shell/chart_store.h"

namespace brisko::ledger {

// A new insert is refused from this many live records on; the commit that reaches
// kLedgerMaxTransactions ends the insert.
inline constexpr std::int32_t kInsertRefusedAt = kLedgerMaxTransactions - 1;
inline bool insertAllowed(std::int32_t trnCount) { return trnCount < kInsertRefusedAt; }
inline bool capacityReached(std::int32_t trnCount) { return trnCount >= kLedgerMaxTransactions; }

struct PeriodSums {
  Currency total;       // all amounts of the period, year-to-date entries included
  bool anyYtd = false;  // the legend "* YTD Entry" is shown
};
PeriodSums sumPeriod(const RecordSource<LedgerTrnRec>& period);

// The amount Enter puts into an empty amount box: what balances the period.
inline Currency balancingAmount(Currency postingTotal) { return -postingTotal; }

struct CheckTotal {
  bool grouped = false;  // false: "Check Total" and 0.00
  std::string key;       // the five characters of the check number
  Currency total;
  std::string caption() const { return grouped ? "Check " + key : "Check Total"; }
};
// The run of consecutive records of the period around `cursor` that share its check
// number (blank ones group too). `cursor` is the record under the cursor, the last
// record of the period on the empty row.
CheckTotal checkTotal(const RecordSource<LedgerTrnRec>& period, std::int32_t cursor, std::int32_t trnCount);

// The typed account as the chart holds it: its first four characters, blank-padded.
std::string padAccount(std::string_view typed);
// Chart index (1..ChartCount) of the account, any title type; 0 when missing.
int findChartAccount(const shell::Chart& chart, const std::string& account);
bool chartHasEntryAccount(const shell::Chart& chart);

struct AccountBalances {
  Currency current;  // the current period without year-to-date entries
  Currency ytd;      // balance forward plus every record up to the current period's end
};
AccountBalances accountBalances(const TrnPeriod& trn, const PeriodBreaks& breaks, int currentPeriod,
                                const LedgerCoaRec& account);

// Texts of the six grid columns (index 1..6; 0 unused): description, check number, date,
// account, amount "0.00", and "*" for a year-to-date entry.
using RowTexts = std::array<std::string, 7>;
RowTexts rowTexts(const LedgerTrnRec& rec, const std::string& dateFmt);

// The edit boxes' texts (index 1..6: description, check number, date, account, the
// description search box, amount), as FillTextBoxes sets them.
using BoxTexts = std::array<std::string, 7>;
BoxTexts boxTexts(const LedgerTrnRec& rec, const std::string& dateFmt);
// The box a clicked grid column edits: the amount and the marker column both edit the amount.
inline int trnBoxOfColumn(int column) { return column > 4 ? 6 : column; }

// Find: whether one of boxes 1..6 of the record contains `text`, ignoring case.
bool entryContains(const LedgerTrnRec& rec, std::string_view text, const std::string& dateFmt);

// The record the boxes describe, over `base` (the record edited, or for an insert the one
// read or stored last), dated `date` (the screen has read and checked the date box). The
// amount is rounded to cents, and an empty box stores 0.00 rather than the base's amount,
// which the user cannot see.
LedgerTrnRec entryFromBoxes(const BoxTexts& boxes, LedgerTrnRec base, DayNumber date);

}  // namespace brisko::ledger
