/*
 * Fills the budget tables from the ledger's files and the budget's own, and writes the budgets
 * back. loadBudgetData comes first: it builds the chart rows that loadPriorYear and saveBudgetData
 * work on, then places budgets and transactions on them by account. Tables are 1-based, with row 0
 * meaning an account not in the chart; in each row slot 0 is the balance forward, followed by the
 * periods and then the total. Problems come back in the outcome or as a FileError.
 */
#include "budget/budget_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "budget/budget_cfg.h"
#include "budget/table_index.h"
#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_files.h"
#include "formats/ledger/ledger_trn.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"
#include "runtime/text.h"
#include "shell/chart_store.h"

namespace brisko::budget {

namespace {

using Outcome = BudgetLoad::Outcome;

// Failed comes with a FileError for the caller to report; NotPlain has none, and readRecords turns
// it into damage.
enum class Read { Ok, Failed, NotPlain };

// The whole file, read without its lock; a missing file reads as empty and is not created.
// Anything but a plain file in its place (a folder, a pipe, a device) is NotPlain.
Read readUnlocked(const std::string& path, std::vector<std::uint8_t>& out, FileError& err) {
  out.clear();
  // O_NONBLOCK keeps the open from waiting for a writer when a pipe stands in the file's place;
  // fstat then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Read::Ok;
    if (errno == EISDIR) return Read::NotPlain;
    err = fileErrorFromErrno(errno);
    return Read::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Read::NotPlain;
  }
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = fileErrorFromErrno(errno);
      ::close(fd);
      return Read::Failed;
    }
    // The file became shorter after fstat. The resize below keeps just the bytes that were read.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return Read::Ok;
}

// A ledger file of whole records; sets the outcome on failure or damage.
bool readRecords(const std::string& dataPath, const std::string& name, std::size_t length, const char* damagedWhat,
                 std::vector<std::uint8_t>& out, BudgetLoad& load) {
  const Read r = readUnlocked(findDataFile(dataPath, name), out, load.error);
  if (r == Read::Failed) {
    load.outcome = Outcome::Failed;
    return false;
  }
  // A missing or empty file passes as zero records, since 0 leaves no remainder.
  if (r == Read::NotPlain || out.size() % length != 0) {
    load.outcome = Outcome::Damaged;
    load.damaged = damagedWhat;
    return false;
  }
  return true;
}

// Record 1 of a ledger configuration, its missing tail as zeros.
std::vector<std::uint8_t> firstRecord(std::vector<std::uint8_t> raw, std::size_t length) {
  // A longer file is cut to its first record as well, so fixed offsets can be read whatever the
  // size on disk.
  raw.resize(length, 0);
  return raw;
}

// Period ends from the ledger's table: positive slots only; the last one read.
std::int32_t periodEndsOf(ConstBytes cfg, std::array<std::int32_t, kBudgetSlots>& ends, int& lastPeriod) {
  // ends is indexed by period number, so slot 0 stays 0. The value returned is the end of the
  // highest period with a positive entry, or 0 when there is none.
  ends.fill(0);
  lastPeriod = 0;
  std::int32_t lastRecord = 0;
  for (int n = 1; n <= kMaxBudgetPeriods; ++n) {
    const std::int16_t end = getI16(cfg, LedgerCfgRec::kPeriodBreaksOffset + 2 * at(n));
    if (end > 0) {
      ends[at(n)] = end;
      lastPeriod = n;
      lastRecord = end;
    }
  }
  return lastRecord;
}

// The first period whose end reaches the record. With ends 40, 0, 95, record 40 is in period 1 and
// record 41 in period 3, because the unused slot's 0 is below every record number. 0 comes back
// only for a record past all the ends, which readTransactions does not ask for: its last record is
// itself one of the ends.
int periodOf(const std::array<std::int32_t, kBudgetSlots>& ends, std::int32_t record) {
  for (int n = 1; n <= kMaxBudgetPeriods; ++n) {
    if (ends[at(n)] >= record) return n;
  }
  return 0;
}

// Reads every transaction up to `lastRecord` and hands its row (0 when not in the chart),
// period and record to `take`. A table that claims more records than the file holds is damage.
template <typename Take>
bool readTransactions(const std::string& dataPath, const std::string& name, const char* damagedWhat,
                      const BudgetTables& t, const std::array<std::int32_t, kBudgetSlots>& ends,
                      std::int32_t lastRecord, BudgetLoad& load, Take take) {
  std::vector<std::uint8_t> trn;
  if (!readRecords(dataPath, name, LedgerTrnRec::kLength, damagedWhat, trn, load)) return false;
  // lastRecord is 0 or a positive period end, so the cast keeps its value. Records in the file
  // beyond it belong to no period and are left out.
  if (static_cast<std::size_t>(lastRecord) > trn.size() / LedgerTrnRec::kLength) {
    load.outcome = Outcome::Damaged;
    load.damaged = damagedWhat;
    return false;
  }
  LedgerTrnRec rec;
  for (std::int32_t i = 1; i <= lastRecord; ++i) {
    rec.decode(ConstBytes(trn).subspan(at(i - 1) * LedgerTrnRec::kLength, LedgerTrnRec::kLength));
    take(t.findChartRow(rec.Account), periodOf(ends, i), rec);
  }
  return true;
}

}  // namespace

std::string laterDataQuestion(int version) {
  return "Using " + std::to_string(version) + " data with the " + std::to_string(kBudgetDataVersion) +
         " program may cause data loss.\n\nContinue anyway?";
}

std::string missingAccountsText(const std::string& list) {
  return "Accounts with transactions have been deleted. Reenter the following accounts: " + list;
}

// The order matters: budgets and transactions need the indexed chart, and the totals need the
// final period count. cfgRaw and t are filled as the steps go, so after any early return they hold
// only what was done up to then and must not be used as a full load.
BudgetLoad loadBudgetData(const std::string& dataPath, std::vector<std::uint8_t>& cfgRaw, BudgetTables& t,
                          const BudgetLoadHooks& hooks) {
  BudgetLoad load;
  auto failed = [&load](const FileError& err) {
    load.outcome = Outcome::Failed;
    load.error = err;
    return load;
  };
  t = BudgetTables{};
  // The configuration is written once every file has been found whole, so that damage found
  // on the way leaves the folder as it was.
  bool saveCfg = false;

  // The configuration, created or brought to the current layout.
  {
    std::vector<std::uint8_t> raw;
    {
      FileError err;
      RecordFile file =
          RecordFile::open(findDataFile(dataPath, "KVBUDGET.CFG"), kBudgetCfgLength, RecordFile::Mode::ReadWrite, &err);
      if (!file.isOpen()) return failed(err);
      if (!file.readAll(raw)) return failed(fileErrorFromErrno(errno));
    }
    BudgetCfgUpgrade upgrade = upgradeBudgetCfg(std::move(raw));
    cfgRaw = std::move(upgrade.raw);
    saveCfg = upgrade.rewrite;
  }
  // Works over the caller's cfgRaw, so the company name and period count set below end up in the
  // caller's record.
  BudgetCfg cfg(cfgRaw);

  // The chart.
  std::vector<std::uint8_t> coa;
  if (!readRecords(dataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Coa), LedgerCoaRec::kLength,
                   "COA file", coa, load)) {
    return load;
  }
  // More accounts than a ledger's chart holds: the ledger itself refuses such a chart.
  if (coa.size() / LedgerCoaRec::kLength > static_cast<std::size_t>(shell::kChartMaxAccounts)) {
    load.outcome = Outcome::Damaged;
    load.damaged = "COA file";
    return load;
  }
  t.RowCount = static_cast<int>(coa.size() / LedgerCoaRec::kLength);
  // One extra element, so that chart row r sits at index r and 0 stays free for "not found".
  t.ChartRows.resize(at(t.RowCount + 1));
  t.ActualRows.assign(at(t.RowCount + 1), Slots{});
  for (int r = 1; r <= t.RowCount; ++r) {
    LedgerCoaRec& row = t.ChartRows[at(r)];
    row.decode(ConstBytes(coa).subspan(at(r - 1) * LedgerCoaRec::kLength, LedgerCoaRec::kLength));
    t.ActualRows[at(r)][0] = row.BalanceForward;
    // The first row with an account type above 2; it stays 0 when the chart has none.
    if (t.FirstIncomeRow == 0 && row.AccountType > 2) t.FirstIncomeRow = r;
  }
  t.indexChart();

  // The budgets: a record goes to its account's row when that row is in the income statement.
  t.BudgetRows.assign(at(t.RowCount + 1), BudgetDatRec{});
  {
    std::vector<std::uint8_t> dat;
    {
      FileError err;
      RecordFile file = RecordFile::open(findDataFile(dataPath, "KVBUDGET.DAT"), BudgetDatRec::kLength,
                                         RecordFile::Mode::ReadWrite, &err);
      if (!file.isOpen()) return failed(err);
      if (!file.readAll(dat)) return failed(fileErrorFromErrno(errno));
    }
    if (dat.size() % BudgetDatRec::kLength != 0) {
      load.outcome = Outcome::Damaged;
      load.damaged = "budget data";
      return load;
    }
    for (std::size_t i = 0; i < dat.size() / BudgetDatRec::kLength; ++i) {
      BudgetDatRec rec = BudgetDatRec::fromBytes(ConstBytes(dat).subspan(i * BudgetDatRec::kLength, BudgetDatRec::kLength));
      const int row = t.findChartRow(rec.Account);
      // Other records are dropped here, and the next save leaves them out too because it writes
      // only from BudgetRows. If an account occurs twice, the later record wins.
      if (row > 0 && t.isBudgetRow(row)) t.BudgetRows[at(row)] = std::move(rec);
    }
  }

  // The ledger's company, data year and period table.
  std::vector<std::uint8_t> ledgerCfg;
  if (readUnlocked(findDataFile(dataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Cfg)), ledgerCfg,
                   load.error) == Read::Failed) {
    return failed(load.error);
  }
  // A missing or empty ledger configuration becomes zeros: version 0, no period ends, and
  // therefore no transactions summed.
  ledgerCfg = firstRecord(std::move(ledgerCfg), LedgerCfgRec::kLength);
  // A changed name does not set saveCfg; it reaches the disk only when something else causes a
  // save.
  cfg.setText(cfg_at::CompanyName, 32, getText(ConstBytes(ledgerCfg), 0, 32));
  const std::int16_t version = getI16(ConstBytes(ledgerCfg), 775);
  // Asked before anything is saved, so declining leaves the configuration unwritten.
  if (version > kBudgetDataVersion && !hooks.goOnWithLaterData(version)) {
    load.outcome = Outcome::Declined;
    return load;
  }
  const std::int32_t lastRecord = periodEndsOf(ConstBytes(ledgerCfg), t.PeriodEnds, t.LastDataPeriod);
  // The ledger may use more periods than the budget is set to: with 12 stored and an end in slot
  // 13, the count becomes 13. It is never lowered here.
  if (cfg.integer(cfg_at::PeriodsPerYear) < t.LastDataPeriod) {
    cfg.setInteger(cfg_at::PeriodsPerYear, static_cast<std::int16_t>(t.LastDataPeriod));
    saveCfg = true;
  }
  // Read after the raise above, so it is at least LastDataPeriod and the clearing further down
  // cannot remove a period that has transactions.
  const int periods = cfg.periodsPerYear();

  // The year's transactions, summed per account and period.
  std::string missingUpper;
  const bool read = readTransactions(
      dataPath, ledgerFileName(LedgerYearSet::Current, LedgerFile::Trn), "TRN file", t, t.PeriodEnds, lastRecord, load,
      [&](int row, int period, const LedgerTrnRec& rec) {
        // Accounts missing from the chart do not stop the load. Each is listed once regardless of
        // case, in the spelling met first: "ab10" followed by "AB10" adds only "ab10, ".
        if (row == 0) {
          const std::string upper = upperText(rec.Account) + ", ";
          if (missingUpper.find(upper) == std::string::npos) {
            missingUpper += upper;
            load.missingAccounts += rec.Account + ", ";
          }
          return;
        }
        t.ActualRows[at(row)][at(period)] += rec.Amount;
      });
  if (!read) return load;
  // The last file has been read by now, so a save can no longer be followed by a finding of
  // damage.
  if (saveCfg) {
    if (const FileError err = hooks.saveConfig()) return failed(err);
  }

  for (int r = 1; r <= t.RowCount; ++r) {
    Slots& actual = t.ActualRows[at(r)];
    BudgetDatRec& budget = t.BudgetRows[at(r)];
    // Slots beyond the periods in use are emptied before the total goes in. With 12 periods, 13 to
    // 16 are cleared and 13 then receives the total, so a total stored in the file is always
    // worked out anew.
    for (int k = periods + 1; k < kBudgetSlots; ++k) {
      actual[at(k)] = Currency();
      budget.Slot[at(k)] = Currency();
    }
    // Rows outside the income statement keep their actual figures but get no total, and their
    // budget is emptied.
    if (!t.isBudgetRow(r)) {
      budget = BudgetDatRec{};
      continue;
    }
    Currency actualSum, budgetSum;
    // Starts at 0, so the balance forward counts towards the total.
    for (int k = 0; k <= periods; ++k) {
      actualSum += actual[at(k)];
      budgetSum += budget.Slot[at(k)];
    }
    actual[at(periods + 1)] = actualSum;
    // Only the budget total is rounded, and only after summing, so it can differ from a sum of
    // rounded periods.
    budget.Slot[at(periods + 1)] = roundWhole(budgetSum);
  }
  buildPeriodHeadings(t, cfg.numberedHeadings(), hooks.months);
  return load;
}

// All three files are required because loadPriorYear reads a missing one as empty and would show
// zeros instead of reporting it.
bool hasPriorYear(const std::string& dataPath) {
  for (LedgerFile f : {LedgerFile::Trn, LedgerFile::Cfg, LedgerFile::Coa}) {
    if (!std::filesystem::exists(findDataFile(dataPath, ledgerFileName(LedgerYearSet::Prior, f)))) return false;
  }
  return true;
}

// Lays the prior year's figures over the current chart's rows, so t must already hold the chart,
// and periods must be 1 to 15 for the total's slot to exist. Sums are gathered in work and
// ComparisonRows is replaced only after every file has been read, so a failed load leaves the
// earlier comparison standing.
BudgetLoad loadPriorYear(const std::string& dataPath, BudgetTables& t, int periods, bool flipOdd) {
  BudgetLoad load;
  std::vector<std::uint8_t> coa;
  if (!readRecords(dataPath, ledgerFileName(LedgerYearSet::Prior, LedgerFile::Coa), LedgerCoaRec::kLength,
                   "prior COA file", coa, load)) {
    return load;
  }
  t.indexChart();
  std::vector<Slots> work(at(t.RowCount + 1), Slots{});
  for (std::size_t i = 0; i < coa.size() / LedgerCoaRec::kLength; ++i) {
    const LedgerCoaRec prior =
        LedgerCoaRec::fromBytes(ConstBytes(coa).subspan(i * LedgerCoaRec::kLength, LedgerCoaRec::kLength));
    if (const int row = t.findChartRow(prior.Account)) work[at(row)][0] = prior.BalanceForward;
  }

  std::vector<std::uint8_t> priorCfg;
  if (readUnlocked(findDataFile(dataPath, ledgerFileName(LedgerYearSet::Prior, LedgerFile::Cfg)), priorCfg,
                   load.error) == Read::Failed) {
    load.outcome = Outcome::Failed;
    return load;
  }
  priorCfg = firstRecord(std::move(priorCfg), LedgerCfgRec::kLength);
  // Kept apart from t.PeriodEnds, which describes the current year; the two years may break at
  // different records.
  std::array<std::int32_t, kBudgetSlots> ends{};
  int lastPeriod = 0;
  const std::int32_t lastRecord = periodEndsOf(ConstBytes(priorCfg), ends, lastPeriod);
  const bool read = readTransactions(dataPath, ledgerFileName(LedgerYearSet::Prior, LedgerFile::Trn),
                                     "prior TRN file", t, ends, lastRecord, load,
                                     [&](int row, int period, const LedgerTrnRec& rec) {
                                       // An account no longer in the chart is passed over without
                                       // being reported, unlike in loadBudgetData.
                                       if (row == 0) return;
                                       // The type comes from the current chart, not the prior one.
                                       // With flipOdd set, -250 on an odd-type row adds 250.
                                       const bool negate = flipOdd && isOddType(t.ChartRows[at(row)]);
                                       work[at(row)][at(period)] += negate ? -rec.Amount : rec.Amount;
                                     });
  if (!read) return load;
  t.ComparisonRows.assign(at(t.RowCount + 1), Slots{});
  for (int r = 1; r <= t.RowCount; ++r) {
    Slots& row = work[at(r)];
    Currency sum;
    // Prior periods beyond the current count are left out of the total. With 12 periods, a prior
    // period 13 is cleared and its slot then takes the sum of slots 0 to 12.
    for (int k = 0; k <= periods; ++k) sum += row[at(k)];
    for (int k = periods + 1; k < kBudgetSlots; ++k) row[at(k)] = Currency();
    row[at(periods + 1)] = sum;
    t.ComparisonRows[at(r)] = row;
  }
  return load;
}

// Rewrites the whole budget file from BudgetRows. Title rows and rows outside the income statement
// are emptied in memory as well and get no record, so a record's position in the file is not its
// chart row; loading matches by account instead.
FileError saveBudgetData(const std::string& dataPath, BudgetTables& t) {
  std::vector<std::uint8_t> content;
  content.reserve(at(t.RowCount) * BudgetDatRec::kLength);
  for (int r = 1; r <= t.RowCount; ++r) {
    BudgetDatRec& row = t.BudgetRows[at(r)];
    if (t.isTitleRow(r) || !t.isBudgetRow(r)) {
      row = BudgetDatRec{};
      continue;
    }
    const std::size_t start = content.size();
    content.resize(start + BudgetDatRec::kLength);
    row.encode(Bytes(content).subspan(start, BudgetDatRec::kLength));
  }
  // The content is complete before the file is touched, and the caller gets any write error back.
  return atomicRewrite(findDataFile(dataPath, "KVBUDGET.DAT"), ConstBytes(content));
}

}  // namespace brisko::budget
