// The figures of closing a ledger year, without its files: the retained-earnings account the
// prompt offers, the accounts the close would drop, the new year's chart (balances carried,
// percentages of the year's income, the year's result into retained earnings) and the period
// table of a split year. The year commands move the files around these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/period_breaks.h"
#include "ledger/period_trn_source.h"
#include "runtime/currency.h"
#include "shell/chart_store.h"

namespace brisko::ledger {

// Periods in use: consecutive slots from 1 that are at least 1, at most 15.
int usedPeriods(const PeriodBreaks& breaks);

// The warning before a year is split in `current` of `used` periods.
std::string splitWarning(int current, int used);

// The prompt's default: walking back from the chart's last account of type 2, the first of
// type 2 whose description begins "RETA" or "BALA"; "" when none (blanks taken off).
std::string defaultRetainedEarnings(const shell::Chart& chart);
// The account the user named, when it is an entry account of the chart: its chart position,
// else 0 ("Invalid or title (non-entry) account").
int retainedEarningsPosition(const shell::Chart& chart, const std::string& typed);

// Entries of records 1..last whose account the chart lacks, with their totals: the close would
// drop them, so they are listed first.
struct MissingAccount {
  std::string account;
  Currency total;
};
std::vector<MissingAccount> accountsMissingFromChart(const shell::Chart& chart, const TrnSource& trn,
                                                     std::int32_t last);

struct YearClose {
  std::vector<LedgerCoaRec> accounts;  // the new year's chart, in chart order
  Currency incomeBase;                 // the year's income / 100
  Currency result;                     // what retained earnings grew by
};
// Closes records 1..last into the chart: accounts of types 1 and 2 carry their closing balance
// forward; types 3 to 9 start at 0 with their percentage of the year's income, worked through
// the total levels; the retained-earnings account (chart position `retained`) grows by the sum
// of the closing balances of every income-statement account, which a level-9 total line would
// otherwise swallow.
YearClose closeYear(const shell::Chart& chart, const TrnSource& trn, std::int32_t last, int retained);

// The table of the new year after closing in `current` of `used` periods: the later periods
// move down with their breaks lowered by the closed year's last break.
struct NewYearTable {
  PeriodBreaks breaks;
  int currentPeriod = 0;
};
NewYearTable splitPeriodTable(const PeriodBreaks& old, int current, int used);

// The year an archive copy is named by: the whole part of the average year of the first
// records (at most 50) of the year.
int archiveYear(const TrnSource& trn, std::int32_t last);

}  // namespace brisko::ledger
