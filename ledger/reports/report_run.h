// The run of the report screen's ticked reports: output start, the range's figures read
// once per copy, each ticked report in screen order, and the output finished or abandoned.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "ledger/reports/ledger_reports.h"
#include "ledger/reports/report_balances.h"

class QWidget;

namespace brisko::ledger {

enum class ReportDestination { Printer = 0, Screen = 1, Mail = 2 };

struct ReportRunRequest {
  std::array<bool, 7> Ticked{};  // by report number
  std::string SortKey = " ";     // " " unsorted, else the sort choice "0".."4"
  // Account Summary accounts: the 4-character account and its description.
  std::vector<std::pair<std::string, std::string>> SummaryAccounts;
  ReportRange Range;
  std::span<const LedgerTrnRec> Preview;
  std::string DateTxt;
  ReportDestination Destination = ReportDestination::Screen;
  QWidget* Owner = nullptr;
};

struct ReportRunResult {
  bool Aborted = false;
  std::int32_t Lines = 0;  // lines written to the report text file
};

// `chart` is the chart in order (chart[0] is position 1). Nothing happens unless a report is
// ticked. The text file is closed when the run ends; showing it is the caller's.
ReportRunResult runLedgerReports(const ReportRunRequest& request, std::span<const LedgerCoaRec> chart,
                                 const LedgerCfgRec& cfg, const EntryReader& read);

// Whether the run must read the balances first.
bool needsBalances(const std::array<bool, 7>& ticked, const LedgerCfgRec& cfg);

}  // namespace brisko::ledger
