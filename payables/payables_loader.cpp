/*
 * Reads the payables configuration and the ledger's files into plain results and builds the
 * start's texts, without showing anything itself. Failures travel in the returned structures,
 * where a file error and damaged contents are kept apart so that the caller can answer them
 * differently. The balance lookup depends on a chart that has already been loaded.
 */
#include "payables/payables_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_files.h"
#include "formats/ledger/ledger_trn.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"
#include "runtime/regular_file.h"
#include "shell/config_record.h"

namespace brisko::payables {

namespace {

// The whole file, created empty when missing; read without taking its lock. Anything but a
// plain file in its place (a folder, a pipe, a device) is damage: `plain` false.
FileError readShared(const std::string& path, std::vector<std::uint8_t>& out, bool& plain) {
  // Both outputs are reset first, so an early failure leaves an empty buffer and not the contents
  // of an earlier read.
  out.clear();
  plain = true;
  FileError err;
  const int fd = openRegularFile(path, O_RDONLY | O_CREAT, 0666, &err);
  // The first open only makes sure the file exists; the reading then goes by path.
  if (fd >= 0) {
    ::close(fd);
    err = readRegularFile(path, out);
  }
  // Tests the error of either step. Damage is reported through the flag with an empty error, so
  // the caller has to look at both.
  if (isNotPlainFile(err)) {
    plain = false;
    return {};
  }
  return err;
}

}  // namespace

PayablesCfgLoad loadPayablesConfig(const std::string& dataPath) {
  PayablesCfgLoad out;
  std::vector<std::uint8_t> raw;
  {
    // The inner block ends the file object's life before the upgrade starts, which then needs only
    // the bytes.
    RecordFile file = RecordFile::open(findDataFile(dataPath, "KVAP.CFG"), PayablesCfgRec::kLength,
                                       RecordFile::Mode::ReadWrite, &out.error);
    if (!file.isOpen()) return out;
    if (!file.readAll(raw)) {
      out.error = fileErrorFromErrno(errno);
      return out;
    }
  }
  out.cfg = upgradePayablesCfg(std::move(raw));
  return out;
}

CashBalance ledgerCashBalance(const std::string& dataPath, const shell::Chart& chart,
                              const std::string& cashAccount) {
  CashBalance out;
  // The account is brought to four characters because the comparisons below are exact.
  const std::string account = fixedText(cashAccount, 4);
  const LedgerCoaRec* entry = nullptr;
  // Chart positions start at 1, and the search stops at the first match.
  for (int i = 1; i <= chart.ChartCount && !entry; ++i) {
    if (chart.ChartAccounts[static_cast<std::size_t>(i)].Account == account) {
      entry = &chart.ChartAccounts[static_cast<std::size_t>(i)];
    }
  }
  if (!entry) return out;
  out.balance = entry->BalanceForward;

  std::vector<std::uint8_t> cfgBytes;
  std::vector<std::uint8_t> trn;
  bool plainCfg = true;
  bool plainTrn = true;
  // The error is assigned inside the condition, so a failure on the configuration skips the
  // transaction file.
  if ((out.error = readShared(findDataFile(dataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Cfg)),
                              cfgBytes, plainCfg)) ||
      (out.error = readShared(findDataFile(dataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Trn)),
                              trn, plainTrn))) {
    return out;
  }
  if (!plainCfg || !plainTrn) {
    out.damaged = true;
    return out;
  }
  cfgBytes.resize(LedgerCfgRec::kLength, 0);  // a short record reads as zeros past its end
  const LedgerCfgRec cfg = LedgerCfgRec::fromBytes(cfgBytes);
  std::int32_t last = 0;
  // The first break below 1 ends the scan: breaks 40, 95, 0 give 95 as the last live record.
  for (int p = 1; p <= kLedgerMaxPeriods && cfg.PeriodBreaks[p] >= 1; ++p) last = cfg.PeriodBreaks[p];
  // Records past the last break are allowed and ignored. The product is computed in size_t, so a
  // large break cannot overflow 32 bits.
  if (trn.size() % LedgerTrnRec::kLength != 0 ||
      static_cast<std::size_t>(last) * LedgerTrnRec::kLength > trn.size()) {
    out.damaged = true;
    return out;
  }
  for (std::int32_t r = 0; r < last; ++r) {
    const LedgerTrnRec rec =
        LedgerTrnRec::fromBytes(ConstBytes(trn).subspan(static_cast<std::size_t>(r) * LedgerTrnRec::kLength,
                                                        LedgerTrnRec::kLength));
    if (rec.Account == account) out.balance += rec.Amount;
  }
  return out;
}

// The usual result has 19 characters, such as "03/07/2024 09:05:02". Months count from 0 and years
// from 1900 in std::tm, hence the two additions.
std::string fileDateText(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "";
  std::tm t {};
  localtime_r(&st.st_mtime, &t);
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  return std::string(text).substr(0, 20);
}

std::string editingPeriodText(int period) { return "Editing Period " + std::to_string(period) + " Data"; }

std::string dataVersionQuestion(int dataVersion) {
  return "Using " + std::to_string(dataVersion) + " data with the " + std::to_string(kPayablesDataVersion) +
         " program may cause data loss.\n\nContinue anyway?";
}

// An empty backup date is shown as "unknown", and the accrual note appears only when that method
// is on.
std::string whereAmIText(const WhereAmI& w) {
  const std::string indent(10, ' ');
  return "Accounting Period Number:  " + std::to_string(w.period) + "\n" + indent + std::to_string(w.invoices) +
         " Invoices\n" + indent + std::to_string(w.checks) + " Checks\n\nAccounting Year:" +
         (w.accrual ? "  Accrual Method" : "") + "\n" + indent + std::to_string(w.transactions) +
         " transactions\n\nLast Backup:  " + (w.lastBackup.empty() ? "unknown" : w.lastBackup);
}

}  // namespace brisko::payables
