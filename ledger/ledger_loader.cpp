/*
 * Reads the configuration and the chart from a data folder and words the period status. Read and
 * write failures go back to the caller as a FileError, so the caller decides what is shown and
 * whether to go on.
 */
#include "ledger/ledger_loader.h"

#include <cerrno>
#include <filesystem>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_files.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::ledger {

ConfigLoad loadLedgerConfig(const std::string& dataPath) {
  ConfigLoad out;
  const std::string path = findDataFile(dataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Cfg));
  std::vector<std::uint8_t> raw;
  {
    RecordFile file = RecordFile::open(path, LedgerCfgRec::kLength, RecordFile::Mode::ReadWrite, &out.error);
    if (!file.isOpen()) return out;
    if (!file.readAll(raw)) {
      out.error = fileErrorFromErrno(errno);
      return out;
    }
  }
  // Tested before raw is moved from, while its size still tells the file's length. A file already
  // long enough is not rewritten.
  const bool upgrade = raw.size() < LedgerCfgRec::kLength;
  out.raw = upgradeLedgerCfg(std::move(raw));
  if (upgrade) out.error = atomicRewrite(path, out.raw);
  return out;
}

FileError loadChart(const std::string& dataPath, shell::Chart& chart, bool& damaged) {
  return shell::readChartFile(dataPath, chart, damaged);
}

int periodsInUse(const PeriodBreaks& breaks) {
  // Breaks of 0, 40, 95, 0 give 2; a table with nothing in slot 1 stops at 0 and is reported as 1.
  int n = 0;
  while (n < kLedgerMaxPeriods && breaks[n + 1] > 0) ++n;
  return n == 0 ? 1 : n;
}

std::string whereAmIStatus(const PeriodBreaks& breaks, int currentPeriod, bool priorYear) {
  if (currentPeriod >= 16) return "";
  std::string text = "Editing Period " + std::to_string(currentPeriod) + " of " +
                     std::to_string(periodsInUse(breaks));
  if (priorYear) text += "  (PRIOR YEAR)";
  return text;
}

}  // namespace brisko::ledger
