// Small ledger folders for the budget's tests, written through the ledger codecs.
#pragma once

#include <string>
#include <vector>

#include "budget/budget_dat_rec.h"
#include "budget/budget_tables.h"
#include "budget/statements.h"
#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "platform/testing/temp_folder.h"

namespace brisko::budget::test {

// Builds ledger and budget records from a few arguments, then turns them into filled tables for
// tests in memory or into ledger files for tests that start the program. For tables,
// chartOfActuals splits its pairs into parallel lists for chartWithFigures, and lakesideRun ties
// the resulting comparison to a run. For files, writeLedger encodes the chart and entries with
// bytesOf and the settings with ledgerCfg. Ledger amounts are given in cents, but chart and budget
// figures in whole units.
inline LedgerCoaRec account(const char* number, const char* description, int type, int level = 1, int title = 0,
                            std::int64_t forwardCents = 0) {
  LedgerCoaRec a;
  a.Account = fixedText(number, 4);
  a.Description = description;
  a.AccountType = static_cast<std::int16_t>(type);
  a.TotalLevel = static_cast<std::int16_t>(level);
  a.TitleType = static_cast<std::int16_t>(title);
  a.BalanceForward = Currency::fromCents(forwardCents);
  return a;
}

inline LedgerTrnRec entry(const char* accountNumber, std::int64_t cents) {
  LedgerTrnRec e;
  e.Description = "Entry";
  e.TrnDate = 38720;
  e.Account = accountNumber;
  e.Amount = Currency::fromCents(cents);
  return e;
}

// units[0] goes to Slot[1], so {500, 250} sets slots 1 and 2 and leaves slot 0 at its default. The
// list must not be longer than the slots after 0, as nothing checks it.
inline BudgetDatRec budget(const char* accountNumber, std::vector<std::int64_t> units) {
  BudgetDatRec b;
  b.Account = fixedText(accountNumber, 4);
  for (std::size_t i = 0; i < units.size(); ++i) b.Slot[i + 1] = Currency::fromUnits(units[i]);
  return b;
}

// The chart's rows from row 1 with period 1's actual and comparison figures per row.
inline void chartWithFigures(BudgetTables& t, std::vector<Slots>& comparison, const std::vector<LedgerCoaRec>& rows,
                             const std::vector<std::int64_t>& actual, const std::vector<std::int64_t>& compared) {
  t.RowCount = static_cast<int>(rows.size());
  t.FirstIncomeRow = 1;
  // Row 0 is an empty placeholder that keeps indexes 1-based; RowCount leaves it out. Assigning
  // also drops the rows of an earlier call, so a fixture can be refilled.
  t.ChartRows.assign(1, LedgerCoaRec{});
  t.ChartRows.insert(t.ChartRows.end(), rows.begin(), rows.end());
  t.ActualRows.assign(rows.size() + 1, Slots{});
  comparison.assign(rows.size() + 1, Slots{});
  // Both figure lists need an entry for each row, since they are indexed unchecked.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    t.ActualRows[i + 1][1] = Currency::fromUnits(actual[i]);
    comparison[i + 1][1] = Currency::fromUnits(compared[i]);
  }
  t.LastDataPeriod = 1;
  buildPeriodHeadings(t, false, englishMonthNames());
}

// A run of January 2006 for Lakeside Books against `comparison`.
inline void lakesideRun(StatementRun& run, const std::vector<Slots>& comparison) {
  // Only the address is kept, so the vector must outlive the run.
  run.comparison = &comparison;
  run.company = "Lakeside Books";
  run.dateText = "For the Month Ended January 31, 2006";
  run.periodName = "Jan";
}

// As chartWithFigures, the comparison as the actual figure with income's sign turned.
inline void chartOfActuals(BudgetTables& t, std::vector<Slots>& comparison,
                           const std::vector<std::pair<LedgerCoaRec, std::int64_t>>& accounts) {
  std::vector<LedgerCoaRec> rows;
  std::vector<std::int64_t> actual, compared;
  for (const auto& [a, figure] : accounts) {
    rows.push_back(a);
    actual.push_back(figure);
    // Odd account types turn sign: type 3 with -6000 compares as 6000, while type 6 with 8000
    // stays 8000.
    compared.push_back((a.AccountType & 1) != 0 ? -figure : figure);
  }
  chartWithFigures(t, comparison, rows, actual, compared);
}

template <typename Rec>
std::string bytesOf(const std::vector<Rec>& recs) {
  std::string out;
  for (const Rec& r : recs) {
    // The records follow one another with no header or separator, each exactly kLength bytes; an
    // empty list gives an empty string.
    std::vector<std::uint8_t> b(Rec::kLength);
    r.encode(Bytes(b));
    out.append(b.begin(), b.end());
  }
  return out;
}

// KVGL.CFG with these period breaks (slot 1 first) and data version.
inline std::string ledgerCfg(const std::vector<int>& breaks, const char* company = "Lakeside Books",
                             std::int16_t version = 2006) {
  LedgerCfgRec c = LedgerCfgRec::defaults();
  c.CompanyNameHead = company;
  // Breaks {6} put 6 in slot 1; slots past the list keep their defaults.
  for (std::size_t i = 0; i < breaks.size(); ++i) c.PeriodBreaks[static_cast<int>(i) + 1] = static_cast<std::int16_t>(breaks[i]);
  c.DataVersion = version;
  const std::vector<std::uint8_t> raw = c.encode();
  return std::string(raw.begin(), raw.end());
}

// A ledger of `prefix` ("" or "PR") in `folder`.
inline void writeLedger(const std::string& folder, const std::string& prefix, const std::vector<LedgerCoaRec>& chart,
                        const std::vector<int>& breaks, const std::vector<LedgerTrnRec>& entries,
                        std::int16_t version = 2006) {
  // The path is plain concatenation, so `folder` must end with its separator.
  testing::writeFile(folder + prefix + "KVGL.COA", bytesOf(chart));
  testing::writeFile(folder + prefix + "KVGL.CFG", ledgerCfg(breaks, "Lakeside Books", version));
  testing::writeFile(folder + prefix + "KVGL.TRN", bytesOf(entries));
}

}  // namespace brisko::budget::test
