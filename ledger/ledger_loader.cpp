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
  const bool upgrade = raw.size() < LedgerCfgRec::kLength;
  out.raw = upgradeLedgerCfg(std::move(raw));
  if (upgrade) out.error = atomicRewrite(path, out.raw);
  return out;
}

FileError loadChart(const std::string& dataPath, shell::Chart& chart, bool& damaged) {
  namespace fs = std::filesystem;
  damaged = false;
  const std::string coaName = ledgerFileName(LedgerYearSet::Current, LedgerFile::Coa);
  std::string path = findDataFile(dataPath, coaName);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    const std::string old = findDataFile(dataPath, kOldChartFileName);
    if (fs::exists(old, ec)) {
      fs::rename(old, path, ec);
      if (ec) return fileErrorFromErrno(ec.value());
    }
  }
  FileError err;
  RecordFile file = RecordFile::open(path, LedgerCoaRec::kLength, RecordFile::Mode::ReadWrite, &err);
  if (!file.isOpen()) return err;
  if (file.sizeBytes() % LedgerCoaRec::kLength != 0) {
    damaged = true;
    return {};
  }
  std::vector<std::uint8_t> all;
  if (!file.readAll(all)) return fileErrorFromErrno(errno);
  const auto count = static_cast<std::int16_t>(all.size() / LedgerCoaRec::kLength);
  chart.ChartCount = count;
  chart.ChartCapacity = static_cast<std::int16_t>(count + 50);
  chart.ChartAccounts.assign(static_cast<std::size_t>(chart.ChartCapacity) + 1, LedgerCoaRec{});
  for (int i = 0; i < count; ++i) {
    chart.ChartAccounts[static_cast<std::size_t>(i) + 1] =
        LedgerCoaRec::fromBytes(ConstBytes(all.data() + static_cast<std::size_t>(i) * LedgerCoaRec::kLength,
                                           LedgerCoaRec::kLength));
  }
  return {};
}

int periodsInUse(const PeriodBreaks& breaks) {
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
