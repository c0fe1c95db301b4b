/*
 * Inserts, deletes, rewrites and reads single entries of the period file while keeping the index
 * and the totals in step with it. The index maps display positions to record numbers, and the live
 * entries fill records 1 to count, with free slots behind them. Each change goes to the file
 * first; index and totals follow only when that succeeded, so a reported failure leaves them as
 * they were. Small helpers check and advance invoice numbers.
 */
#include "receivables/period_entries.h"

#include <algorithm>
#include <cerrno>

#include "formats/payables/deleted_code.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"

namespace brisko::receivables {

namespace {

constexpr std::size_t kEntryLength = ReceivablesInvRec::kLength;

std::vector<std::uint8_t> encoded(const ReceivablesInvRec& rec) {
  std::vector<std::uint8_t> bytes(kEntryLength);
  rec.encode(Bytes(bytes));
  return bytes;
}

// Records first..last (from 1) of `bytes`, those the file holds.
void appendRecords(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes, std::int64_t first,
                   std::int64_t last) {
  // Whole records only. Limiting the range to them lets callers name records past the end, which
  // add nothing.
  const std::int64_t held = static_cast<std::int64_t>(bytes.size() / kEntryLength);
  for (std::int64_t n = first; n <= std::min(last, held); ++n) {
    out.insert(out.end(), bytes.begin() + (n - 1) * kEntryLength, bytes.begin() + n * kEntryLength);
  }
}

}  // namespace

// A position past the last entry writes the record after the live ones. Any other position gives
// the new entry the record number of the entry shown there and moves the later records up by one.
// With index 2, 1, 3 and position 1, the new entry takes record 2, the old numbers become 3, 1, 4,
// and the index ends as 2, 3, 1, 4.
FileError insertEntry(RecordFile& file, PeriodTotals& period, std::int32_t position, const ReceivablesInvRec& rec) {
  RecordIndex& index = period.index;
  const std::int32_t count = index.count();
  if (position > count) {
    FileError err;
    if (!file.write(count + 1, ConstBytes(encoded(rec)), &err)) return err;
    index.add(count + 1);
  } else {
    const std::int32_t r = index[position];
    std::vector<std::uint8_t> bytes;
    if (!file.readAll(bytes)) return fileErrorFromErrno(errno);
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() + kEntryLength);
    appendRecords(out, bytes, 1, r - 1);
    const std::vector<std::uint8_t> added = encoded(rec);
    out.insert(out.end(), added.begin(), added.end());
    appendRecords(out, bytes, r, count);
    // The free slot after the last entry is where the last entry moves.
    appendRecords(out, bytes, count + 2, static_cast<std::int64_t>(bytes.size() / kEntryLength));
    if (FileError err = file.replaceContent(ConstBytes(out))) return err;
    // Old numbers are raised before the new entry joins the index; afterwards its own number r
    // would be raised too.
    for (std::int32_t p = 1; p <= count; ++p) {
      if (index[p] >= r) ++index[p];
    }
    index.insert(position, r);
  }
  period.addAmount(rec.Amount);
  return {};
}

// Closes the gap in the file and the index: deleting position 1 of index 2, 3, 1, 4 frees number
// 2, leaves 3, 1, 4 and lowers that to 2, 1, 3.
FileError deleteEntry(RecordFile& file, PeriodTotals& period, std::int32_t position) {
  RecordIndex& index = period.index;
  const std::int32_t count = index.count();
  const std::int32_t r = index[position];
  std::vector<std::uint8_t> bytes;
  if (!file.readAll(bytes)) return fileErrorFromErrno(errno);
  const std::int64_t held = static_cast<std::int64_t>(bytes.size() / kEntryLength);
  if (position < 1 || position > count || count > held) return {FileErrc::BadRecordNumber, "no such entry"};
  const ReceivablesInvRec gone =
      ReceivablesInvRec::decode(ConstBytes(bytes).subspan(static_cast<std::size_t>(r - 1) * kEntryLength, kEntryLength));
  // The last live slot becomes free when the records move down. It keeps the last entry's contents
  // under the deleted code, so the file holds as many records as before.
  ReceivablesInvRec freed =
      ReceivablesInvRec::decode(ConstBytes(bytes).subspan(static_cast<std::size_t>(count - 1) * kEntryLength, kEntryLength));
  freed.CustomerCode = std::string(kDeletedCode);
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size());
  appendRecords(out, bytes, 1, r - 1);
  appendRecords(out, bytes, r + 1, count);
  const std::vector<std::uint8_t> marked = encoded(freed);
  out.insert(out.end(), marked.begin(), marked.end());
  appendRecords(out, bytes, count + 1, held);
  if (FileError err = file.replaceContent(ConstBytes(out))) return err;
  index.erase(position);
  for (std::int32_t p = 1; p < count; ++p) {
    if (index[p] > r) --index[p];
  }
  period.removeAmount(gone.Amount);
  return {};
}

// The entry keeps its record number and position. The stored record is read first because its
// amount must leave the totals when the new one enters.
FileError rewriteEntry(RecordFile& file, PeriodTotals& period, std::int32_t position, const ReceivablesInvRec& rec) {
  ReceivablesInvRec stored;
  if (!readEntry(file, period, position, stored)) return fileErrorFromErrno(errno);
  FileError err;
  if (!file.write(period.index[position], ConstBytes(encoded(rec)), &err)) return err;
  period.removeAmount(stored.Amount);
  period.addAmount(rec.Amount);
  return {};
}

// On a failed read `rec` is left untouched.
bool readEntry(const RecordFile& file, const PeriodTotals& period, std::int32_t position, ReceivablesInvRec& rec) {
  std::uint8_t bytes[kEntryLength];
  if (!file.read(period.index[position], Bytes(bytes))) return false;
  rec = ReceivablesInvRec::decode(ConstBytes(bytes));
  return true;
}

FileError normalizeEntryDates(RecordFile& file, const PeriodTotals& period) {
  // Goes by record number, not display position, as the order does not matter here. Only records
  // whose date changes are written; a failure stops the run and leaves earlier corrections in the
  // file.
  for (std::int32_t n = 1; n <= period.index.count(); ++n) {
    std::uint8_t bytes[kEntryLength];
    if (!file.read(n, Bytes(bytes))) return fileErrorFromErrno(errno);
    ReceivablesInvRec rec = ReceivablesInvRec::decode(ConstBytes(bytes));
    const DayNumber moved = shell::centuryWindow(rec.TransDate);
    if (moved == rec.TransDate) continue;
    rec.TransDate = moved;
    FileError err;
    if (!file.write(n, ConstBytes(encoded(rec)), &err)) return err;
  }
  return {};
}

// Takes an optional sign, digits and at most one point: "-12.5" and "5." pass, while "", "+", "."
// and "1.2.3" do not. Blanks are refused, so callers trim first.
bool isNumberText(const std::string& text) {
  std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Moves the next number on only when the reference used has reached it: with 103 next, "103" and
// "105" give a new number, while "99" and "A12" give nothing.
std::optional<std::string> nextInvoiceNumberAfter(const std::string& reference, const std::string& nextNumber) {
  const std::string number = trimText(reference);
  if (!isNumberText(number) || val(number) < val(trimText(nextNumber))) return std::nullopt;
  return shell::NextNumberString(number);
}

}  // namespace brisko::receivables
