// The lines of the financial statements worked out before anything prints, so that the
// columns can be laid out for the widest figure each one shows. The chart's order, account
// types, total levels and title types decide which lines print and where subtotals fall.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "ledger/reports/report_balances.h"
#include "runtime/currency.h"

namespace brisko::ledger {

// An Income Statement line. Columns: 2 current amount, 3 current percent, 4 year-to-date
// amount, 5 year-to-date percent, 6 prior-year percent; a column left empty is nullopt.
struct IncomeLine {
  std::int32_t position = 0;  // chart position
  bool printed = false;
  std::array<std::optional<Currency>, 7> columns{};
  Currency current, ytd;  // what the underlines are sized by
};

// Every chart account of the statement, from the first of type 3 or more until an account of
// type 1. Percents are worked out only with `percents`.
std::vector<IncomeLine> incomeStatementLines(std::span<const LedgerCoaRec> chart, const ReportData& data,
                                             const LedgerCfgRec& cfg, bool percents);

// A Balance Sheet line: amounts in columns 1..3 (a subtotal of level 4 or higher shows in
// column 3), and the column it ends in, which its underline goes under.
struct BalanceLine {
  std::int32_t position = 0;
  bool printed = false;
  bool blankBefore = false;
  std::array<std::optional<Currency>, 4> columns{};
  int lastColumn = 0;
  Currency underline;
};

// Every chart account from the first of type 1 while the type is below 3.
std::vector<BalanceLine> balanceSheetLines(std::span<const LedgerCoaRec> chart, const ReportData& data,
                                           const LedgerCfgRec& cfg);

}  // namespace brisko::ledger
