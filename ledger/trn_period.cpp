/*
 * Presents one period of the transaction file as a range of record numbers, and keeps the file,
 * the live count and the period table in step. Single reads and writes are checked against a range
 * worked out from the configuration on each call. Inserting and removing edit a local copy of the
 * table, shift the later live records by one slot through copyRecord, and only then change the
 * count and store the table through saveTable.
 */
#include "ledger/trn_period.h"

#include <array>
#include <cerrno>

#include "formats/ledger/period_breaks.h"

namespace brisko::ledger {

TrnPeriod::TrnPeriod(RecordFile& file, shell::ConfigRecord& config, std::string dataPath,
                     std::int32_t& trnCount)
    : file_(file), config_(config), dataPath_(std::move(dataPath)), trnCount_(trnCount) {}

std::int32_t TrnPeriod::first() const {
  const LedgerCfgRec c = cfg();
  return periodRange(c.PeriodBreaks, c.CurrentPeriod).first;
}

std::int32_t TrnPeriod::last() const {
  const LedgerCfgRec c = cfg();
  return periodRange(c.PeriodBreaks, c.CurrentPeriod).last;
}

bool TrnPeriod::readAny(std::int32_t n, LedgerTrnRec& rec) const {
  if (n < 1 || n > trnCount_) return false;
  std::array<std::uint8_t, LedgerTrnRec::kLength> bytes{};
  if (!file_.read(n, bytes)) return false;
  rec.decode(bytes);
  return true;
}

bool TrnPeriod::read(std::int32_t n, LedgerTrnRec& rec) const {
  if (n < first() || n > last()) return false;
  return readAny(n, rec);
}

bool TrnPeriod::write(std::int32_t n, const LedgerTrnRec& rec) {
  error_ = {};
  if (n < first() || n > last()) return false;
  return file_.write(n, rec.encode(), &error_);
}

// Moves raw bytes without decoding them. A failed read that leaves errno at 0 is reported as EIO.
bool TrnPeriod::copyRecord(std::int32_t from, std::int32_t to) {
  std::array<std::uint8_t, LedgerTrnRec::kLength> bytes{};
  if (!file_.read(from, bytes)) {
    error_ = fileErrorFromErrno(errno ? errno : EIO);
    return false;
  }
  return file_.write(to, bytes, &error_);
}

bool TrnPeriod::saveTable(const LedgerCfgRec& c) {
  c.encode(config_.raw());
  error_ = shell::saveConfig(dataPath_, config_);
  return !error_;
}

bool TrnPeriod::insert(std::int32_t n, const LedgerTrnRec& rec) {
  error_ = {};
  LedgerCfgRec c = cfg();
  const LedgerRecordRange range = periodRange(c.PeriodBreaks, c.CurrentPeriod);
  // One past the end is allowed, which appends: a period of records 5 to 9 accepts 10.
  if (n < range.first || n > range.last + 1) return false;
  PeriodBreaks breaks = c.PeriodBreaks;
  if (!insertRecords(breaks, c.CurrentPeriod, 1)) return false;
  // From the top down, so no record is overwritten before it has moved; the last one
  // lands in the first free slot or extends the file.
  for (std::int32_t k = trnCount_; k >= n; --k) {
    if (!copyRecord(k, k + 1)) return false;
  }
  if (!file_.write(n, rec.encode(), &error_)) return false;
  if (!file_.flush()) {
    error_ = fileErrorFromErrno(errno);
    return false;
  }
  // Changed only once the records are flushed, as the count must not cover a record that is not
  // written.
  ++trnCount_;
  c.PeriodBreaks = breaks;
  return saveTable(c);
}

bool TrnPeriod::remove(std::int32_t n) {
  error_ = {};
  LedgerCfgRec c = cfg();
  const LedgerRecordRange range = periodRange(c.PeriodBreaks, c.CurrentPeriod);
  if (n < range.first || n > range.last) return false;
  PeriodBreaks breaks = c.PeriodBreaks;
  if (!removeRecord(breaks, c.CurrentPeriod)) return false;
  // Bottom up here: removing 3 of 5 copies 4 to 3, then 5 to 4, and leaves slot 5 to be freed.
  for (std::int32_t k = n; k < trnCount_; ++k) {
    if (!copyRecord(k + 1, k)) return false;
  }
  // The old last record stays as it was but for its account: the mark of a free slot.
  LedgerTrnRec freed;
  // Read before the count drops, because readAny refuses numbers above it.
  if (!readAny(trnCount_, freed)) {
    error_ = fileErrorFromErrno(errno ? errno : EIO);
    return false;
  }
  freed.Account = "dEL ";
  if (!file_.write(trnCount_, freed.encode(), &error_)) return false;
  if (!file_.flush()) {
    error_ = fileErrorFromErrno(errno);
    return false;
  }
  --trnCount_;
  c.PeriodBreaks = breaks;
  return saveTable(c);
}

}  // namespace brisko::ledger
