// Reading a ledger data folder: the configuration (created or upgraded), the chart and the
// status text. No screens here; the program's hooks show what these report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/ledger/period_breaks.h"
#include "runtime/file_error.h"
#include "shell/chart_store.h"

namespace brisko::ledger {

// Record 1 of KVGL.CFG brought to the current layout. A missing or empty file gets the
// defaults, a shorter one its missing fields; either is written back whole (the old file
// stays as it was if that write fails).
struct ConfigLoad {
  std::vector<std::uint8_t> raw;  // LedgerCfgRec::kLength bytes
  FileError error;
};
ConfigLoad loadLedgerConfig(const std::string& dataPath);

// KVGL.COA into `chart`, as shell::readChartFile reads it for every program: `damaged` is
// set, and the chart left alone, for a file of broken length, more accounts than the counts
// number, or a total level outside 0..9.
FileError loadChart(const std::string& dataPath, shell::Chart& chart, bool& damaged);

// The status bar's "Editing Period p of n", with "  (PRIOR YEAR)" in the prior year; empty
// beyond period 15.
std::string whereAmIStatus(const PeriodBreaks& breaks, int currentPeriod, bool priorYear);

// The number of periods the status names: used slots from 1 up to the first unused, at least 1.
int periodsInUse(const PeriodBreaks& breaks);

}  // namespace brisko::ledger
