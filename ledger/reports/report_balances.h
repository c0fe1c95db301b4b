// The figures every ledger report reads: the record range that the chosen periods give
// (optionally with payables' pending postings appended), the range's entries, and per chart
// account the opening balance, the current activity and the year-to-date entries of the range.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "formats/ledger/account_index_text.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/period_breaks.h"
#include "runtime/currency.h"

namespace brisko::ledger {

enum class PreviewMode {
  None = 0,         // ledger entries only
  WithPeriods = 1,  // periods and the pending payables postings
  PreviewOnly = 2,  // the pending postings alone; every ledger entry counts as opening
};

struct ReportRange {
  std::int32_t FirstEntry = 1;  // records of KVGL.TRN that bound the range
  std::int32_t LastEntry = 0;
  PreviewMode Mode = PreviewMode::None;
};

// The range of the period items first..last (0-based) of the period list, which holds one
// item per period 1..periodItems and, when previewCount > 0, a last "KVAP" item.
ReportRange reportRange(const PeriodBreaks& breaks, int first, int last, int periodItems,
                        std::int32_t previewCount, std::int32_t trnCount);

struct ReportData {
  std::int32_t FirstEntry = 1;
  std::int32_t LastEntry = 0;
  // Entries FirstEntry..LastEntry, then one spare blank entry that sorts leave last.
  std::vector<LedgerTrnRec> WorkEntries;
  // Indexed by chart position 1..account count; [0] unused.
  std::vector<Currency> OpeningBalance, CurrentActivity, YtdInRange;
  // Each account missing from the chart once, each followed by a blank; starts as " ".
  std::string UnknownAccounts = " ";

  LedgerTrnRec& entry(std::int32_t r) { return WorkEntries[static_cast<std::size_t>(r - FirstEntry)]; }
  const LedgerTrnRec& entry(std::int32_t r) const {
    return WorkEntries[static_cast<std::size_t>(r - FirstEntry)];
  }
  Currency closing(int a) const {
    return OpeningBalance[static_cast<std::size_t>(a)] + CurrentActivity[static_cast<std::size_t>(a)];
  }
};

// Reads record r (from 1) of KVGL.TRN; false when it cannot.
using EntryReader = std::function<bool(std::int32_t r, LedgerTrnRec& out)>;
// Progress of the reading (0..1); answering false stops it.
using ReadProgress = std::function<bool(double fraction)>;

struct BalanceReadResult {
  bool aborted = false;
  bool readError = false;  // a record of the range could not be read; it counts as blank
};

// `chart` is the chart in order (chart[0] is position 1); `preview` the pending payables
// postings. Every call reads the same range afresh, so each printed copy gets equal figures.
BalanceReadResult readBalances(const ReportRange& range, std::span<const LedgerCoaRec> chart,
                               const AccountIndexText& index, const EntryReader& read,
                               std::span<const LedgerTrnRec> preview, const ReadProgress& progress,
                               ReportData& out);

}  // namespace brisko::ledger
