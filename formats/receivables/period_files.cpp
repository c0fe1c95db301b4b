/*
 * Names, reads and indexes the receivables files of a period. Charges are read up to the first
 * deleted one, scanPeriod totals them and numbers them from 1, and the index of those numbers
 * later picks records out of the file's bytes. A last function works out the tax fields of a new
 * charge.
 */
#include "formats/receivables/period_files.h"

#include <cstdio>

#include "formats/payables/deleted_code.h"
#include "runtime/text.h"

namespace brisko {

// Period 0 has no number in its name; 7 gives KVAR07.INV and 12 gives KVAR12.INV.
std::string TransFileName(int period) {
  if (period == 0) return "KVAR.INV";
  const std::string n = std::to_string(period);
  return "KVAR" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n + ".INV";
}

std::string LineFileName(int period) {
  std::string name = TransFileName(period);
  return name.replace(name.size() - 3, 3, "LIN");
}

bool isDeletedCharge(const ReceivablesInvRec& rec) { return rec.CustomerCode == kDeletedCode; }

std::vector<ReceivablesInvRec> liveCharges(ConstBytes fileBytes) {
  std::vector<ReceivablesInvRec> out;
  // The division ignores an incomplete record at the end.
  const std::size_t records = fileBytes.size() / ReceivablesInvRec::kLength;
  out.reserve(records);
  for (std::size_t r = 0; r < records; ++r) {
    ReceivablesInvRec rec =
        ReceivablesInvRec::decode(fileBytes.subspan(r * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength));
    // Stopping, rather than skipping, keeps the list position equal to the record number less one,
    // which scanPeriod relies on.
    if (isDeletedCharge(rec)) break;
    out.push_back(std::move(rec));
  }
  return out;
}

// On failure out keeps its former contents, whereas readPeriodFile empties it first.
bool readLiveCharges(const RecordFile& file, std::vector<ReceivablesInvRec>& out) {
  std::vector<std::uint8_t> bytes;
  if (!file.isOpen() || !file.readAll(bytes)) return false;
  out = liveCharges(ConstBytes(bytes));
  return true;
}

bool readPeriodFile(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::uint8_t chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) out.insert(out.end(), chunk, chunk + got);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

RecordIndex::RecordIndex() { clear(); }

void RecordIndex::clear() {
  // Place 0 is a filler, so positions count from 1 and can be used as subscripts directly.
  numbers_.assign(1, 0);
  capacity_ = grownCapacity(0, 0);
}

// Capacity stays put until count reaches it, then becomes count + 500: 500 at first, 1000 at the
// 500th entry.
std::int32_t RecordIndex::grownCapacity(std::int32_t count, std::int32_t capacity) {
  if (count < capacity) return capacity;
  return count > 31999 ? kMostPlaces : count + 500;
}

void RecordIndex::add(std::int32_t recordNumber) {
  numbers_.push_back(recordNumber);
  capacity_ = grownCapacity(count(), capacity_);
}

void RecordIndex::insert(std::int32_t position, std::int32_t recordNumber) {
  numbers_.insert(numbers_.begin() + position, recordNumber);
  capacity_ = grownCapacity(count(), capacity_);
}

void RecordIndex::erase(std::int32_t position) { numbers_.erase(numbers_.begin() + position); }

PeriodTotals scanPeriod(const std::vector<ReceivablesInvRec>& live) {
  PeriodTotals t;
  std::int32_t n = 0;
  for (const ReceivablesInvRec& rec : live) {
    t.addAmount(rec.Amount);
    t.index.add(++n);
  }
  return t;
}

ConstBytes periodRecordAt(ConstBytes fileBytes, std::int32_t record) {
  constexpr std::size_t kLength = ReceivablesInvRec::kLength;
  // Requires the whole record to lie within the bytes; otherwise the result is empty, which
  // indexedCharges skips.
  if (record < 1 || static_cast<std::size_t>(record) * kLength > fileBytes.size()) return {};
  return fileBytes.subspan(static_cast<std::size_t>(record - 1) * kLength, kLength);
}

std::vector<ReceivablesInvRec> indexedCharges(ConstBytes fileBytes, const RecordIndex& index) {
  std::vector<ReceivablesInvRec> out;
  out.reserve(static_cast<std::size_t>(index.count()));
  for (std::int32_t p = 1; p <= index.count(); ++p) {
    const ConstBytes rec = periodRecordAt(fileBytes, index[p]);
    if (!rec.empty()) out.push_back(ReceivablesInvRec::decode(rec));
  }
  return out;
}

NewChargeTax newChargeTax(const std::string& salesCode, std::optional<bool> codeTaxable,
                          const std::string& salesTaxCode, std::int16_t customerTaxType) {
  // Codes compare at four characters, so padding makes no difference. The blank test keeps an
  // empty tax code from matching a blank sales code.
  const bool taxLine = !trimText(salesTaxCode).empty() && fixedText(salesCode, 4) == fixedText(salesTaxCode, 4);
  if (taxLine) return {customerTaxType, 0};
  // A code of unknown taxability counts as taxable.
  if ((codeTaxable && !*codeTaxable) || customerTaxType == 0) return {0, 0};
  return {0, customerTaxType};
}

}  // namespace brisko
