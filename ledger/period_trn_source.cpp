/*
 * Reads and writes transaction records by 1-based number, through a caller's open file or a
 * vector. Both sources leave the caller's record untouched when a read fails.
 */
#include "ledger/period_trn_source.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

namespace brisko::ledger {

std::int32_t FileTrnSource::recordCount() const {
  // Clamps the file's 64-bit count so the narrowing cast cannot wrap.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(file_.count(), std::numeric_limits<std::int32_t>::max()));
}

bool FileTrnSource::read(std::int32_t n, LedgerTrnRec& rec) const {
  std::array<std::uint8_t, LedgerTrnRec::kLength> bytes{};
  if (n < 1 || !file_.read(n, bytes)) return false;
  rec.decode(bytes);
  return true;
}

FileError FileTrnSource::write(std::int32_t n, const LedgerTrnRec& rec) {
  FileError err;
  // A failed write that set no error takes errno, or EIO when that is zero, so failure is still
  // reported.
  if (!file_.write(n, rec.encode(), &err) && !err) err = fileErrorFromErrno(errno ? errno : EIO);
  return err;
}

bool MemoryTrnSource::read(std::int32_t n, LedgerTrnRec& rec) const {
  if (n < 1 || n > recordCount()) return false;
  rec = records[static_cast<std::size_t>(n - 1)];
  return true;
}

FileError MemoryTrnSource::write(std::int32_t n, const LedgerTrnRec& rec) {
  if (n < 1) return FileError{FileErrc::BadRecordNumber, "Bad record number"};
  // Any gap fills with default records.
  if (n > recordCount()) records.resize(static_cast<std::size_t>(n));
  records[static_cast<std::size_t>(n - 1)] = rec;
  return {};
}

}  // namespace brisko::ledger
