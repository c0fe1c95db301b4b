// Reading a data folder into the budget tables, and writing the budgets back. The ledger's
// files are read whole, without a lock (the ledger may be working on them), and are never
// written or created. What needs the user (the later-year question, the configuration's
// save through the shell) comes in as callbacks; what went wrong comes back as an outcome for
// the program to tell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "budget/budget_tables.h"
#include "runtime/file_error.h"

namespace brisko::budget {

struct BudgetLoadHooks {
  // Writes the configuration as it stands in the caller's record.
  std::function<FileError()> saveConfig;
  // The ledger's data is of a later year: true to go on.
  std::function<bool(int version)> goOnWithLaterData;
  MonthNames months = englishMonthNames();
};

struct BudgetLoad {
  enum class Outcome {
    Loaded,
    Damaged,   // a file is not whole records: `damaged` names it as the restore offer says
    Failed,    // a file could not be read or written: `error`
    Declined,  // no to the later-year question
  };
  Outcome outcome = Outcome::Loaded;
  std::string damaged;
  FileError error;
  // Accounts with transactions that the chart lacks, each followed by ", ".
  std::string missingAccounts;
};

// Reads KVBUDGET.CFG into `cfgRaw`, the ledger's chart, period table and transactions and
// KVBUDGET.DAT into `t`. A configuration created, upgraded or given the ledger's period count
// is saved once everything has been read whole; damage leaves the folder as it was.
BudgetLoad loadBudgetData(const std::string& dataPath, std::vector<std::uint8_t>& cfgRaw, BudgetTables& t,
                          const BudgetLoadHooks& hooks);

// ComparisonRows from the prior year's PRKVGL files over the current chart: slot 0 the prior
// balance forward, 1..15 the period sums, periods+1 the (unrounded) total. With `flipOdd` the
// amounts of odd account types are negated. Outcome Damaged names "prior COA file" or
// "prior TRN file".
BudgetLoad loadPriorYear(const std::string& dataPath, BudgetTables& t, int periods, bool flipOdd);

// True when PRKVGL.TRN, PRKVGL.CFG and PRKVGL.COA are all in the folder.
bool hasPriorYear(const std::string& dataPath);

// Rewrites KVBUDGET.DAT atomically: one record per entry row of the income statement, in
// chart order; title rows and rows above the income statement are cleared and not written.
FileError saveBudgetData(const std::string& dataPath, BudgetTables& t);

// The question a ledger of a later data year asks.
std::string laterDataQuestion(int version);
// The message that lists accounts with transactions missing from the chart.
std::string missingAccountsText(const std::string& list);

}  // namespace brisko::budget
