/*
 * Keeps the deposits as fixed 112-byte records and handles the file as a whole in memory. Both the
 * reader and the writer go through readWhole, which refuses a wrong file type or a partial record
 * before a record is decoded or changed. The writer alters one record's bytes in that copy and
 * hands the whole copy to atomicRewrite. The totals work on decoded records and touch no file.
 */
#include "payroll/entry/tax_deposit_file.h"

#include <cerrno>
#include <filesystem>

#include "runtime/atomic_write.h"
#include "runtime/record_file.h"

namespace brisko::payroll {

TaxDepositRec TaxDepositRec::decode(ConstBytes rec) {
  TaxDepositRec r;
  r.DepositDate = getI32(rec, 0);
  r.PayrollDate = getI32(rec, 4);
  // Two 4-byte dates fill bytes 0 to 7, eleven 8-byte amounts 8 to 95 and two more 96 to 111;
  // encode must keep the same offsets.
  for (int i = 0; i < kDepositAmountCount; ++i) r.DepositAmounts[i] = Currency::fromRaw(getI64(rec, 8 + 8 * i));
  for (int i = 0; i < 2; ++i) r.Reserved[i] = Currency::fromRaw(getI64(rec, 96 + 8 * i));
  return r;
}

void TaxDepositRec::encode(Bytes rec) const {
  putI32(rec, 0, DepositDate);
  putI32(rec, 4, PayrollDate);
  for (int i = 0; i < kDepositAmountCount; ++i) putI64(rec, 8 + 8 * i, DepositAmounts[i].raw());
  for (int i = 0; i < 2; ++i) putI64(rec, 96 + 8 * i, Reserved[i].raw());
}

bool TaxDepositRec::allAmountsZero() const {
  for (const Currency& a : DepositAmounts) {
    if (!a.isZero()) return false;
  }
  return true;
}

namespace {

// A missing file is an empty one; anything but a regular file (a folder, a device, a pipe) is
// refused before it is opened, so that reading it can neither fail midway nor never end.
FileError readWhole(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  // Tested before ec, because status can report a missing path through ec too.
  if (st.type() == std::filesystem::file_type::not_found) return {};
  if (ec || st.type() != std::filesystem::file_type::regular) return fileErrorFromErrno(ec ? ec.value() : EACCES);
  FileError err;
  RecordFile f = RecordFile::open(path, TaxDepositRec::kLength, RecordFile::Mode::ReadOnly, &err);
  if (err) return err;
  // An errno of 0 becomes EIO, so that a failed read still carries an error number.
  if (!f.readAll(out)) return fileErrorFromErrno(errno ? errno : EIO);
  if (out.size() % TaxDepositRec::kLength != 0) return {FileErrc::BadRecordLength, "Bad record length"};
  return {};
}

}  // namespace

FileError readTaxDeposits(const std::string& path, std::vector<TaxDepositRec>& out) {
  out.clear();
  std::vector<std::uint8_t> whole;
  if (FileError e = readWhole(path, whole)) return e;
  for (std::size_t at = 0; at < whole.size(); at += TaxDepositRec::kLength) {
    out.push_back(TaxDepositRec::decode(ConstBytes(whole.data() + at, TaxDepositRec::kLength)));
  }
  return {};
}

FileError writeTaxDeposit(const std::string& path, int n, const TaxDepositRec& rec) {
  std::vector<std::uint8_t> whole;
  if (FileError e = readWhole(path, whole)) return e;
  // Deposit 3 starts at byte 224, which in a file of two deposits is its end, so the record is
  // appended. For n below 1 the cast wraps, but n is tested before the offset is used.
  const std::size_t at = static_cast<std::size_t>(n - 1) * TaxDepositRec::kLength;
  if (n < 1 || at > whole.size()) return {FileErrc::BadRecordNumber, "Bad record number"};
  if (at == whole.size()) whole.resize(at + TaxDepositRec::kLength);
  rec.encode(Bytes(whole.data() + at, TaxDepositRec::kLength));
  return atomicRewrite(path, whole);
}

DepositTotals totalDeposits(const std::vector<TaxDepositRec>& deposits) {
  DepositTotals t;
  for (const TaxDepositRec& d : deposits) {
    const int month = civilDateOf(d.PayrollDate).month;
    // May gives (5 - 1) / 3 = 1, the second quarter.
    const int quarter = (month - 1) / 3;
    for (int i = 0; i < kDepositAmountCount; ++i) {
      t.month[month - 1][i] += d.DepositAmounts[i];
      t.quarter[quarter][i] += d.DepositAmounts[i];
      t.year[i] += d.DepositAmounts[i];
    }
  }
  return t;
}

int depositLargeChange(int depositCount) { return depositCount <= 10 ? 1 : 10; }

}  // namespace brisko::payroll
