// The receivables period files: period 0 is the open period (KVAR.INV and KVAR.LIN), period n
// lies n periods back (KVAR01.INV ... KVAR99.INV, .LIN alike). Live records come first; the
// first record marked deleted ends a period's data, whatever lies after it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/currency.h"
#include "runtime/record_file.h"

namespace brisko {

inline constexpr int kMaxPeriodBack = 99;
inline constexpr std::int32_t kMaxPeriodRecords = 32760;  // live records of one period file
inline constexpr std::size_t kLineRecordLength = 66;     // an invoice line of a .LIN file

// "KVAR.INV" for 0, else "KVAR" + n in two digits + ".INV"; LineFileName the same with ".LIN".
std::string TransFileName(int period);
std::string LineFileName(int period);

// Whether the record's customer code marks a deleted record (a free slot).
bool isDeletedCharge(const ReceivablesInvRec& rec);

// The live records of a period file, decoded from its bytes (a whole number of records or not:
// a tail shorter than a record is ignored).
std::vector<ReceivablesInvRec> liveCharges(ConstBytes fileBytes);
// Reads the whole open file and decodes its live records; false when it cannot be read.
bool readLiveCharges(const RecordFile& file, std::vector<ReceivablesInvRec>& out);
// Reads a period file's bytes by its path without taking its lock, as readers do while the
// program holds the edited period's file open; false when it cannot be read.
bool readPeriodFile(const std::string& path, std::vector<std::uint8_t>& out);

// The record numbers of the open period's live records in display order, positions
// 1..count(). Its capacity starts at 500 and grows when the count reaches it: to count + 500,
// and to 32761 once the count exceeds 31999; the numbers held are kept.
class RecordIndex {
 public:
  static constexpr std::int32_t kMostPlaces = kMaxPeriodRecords + 1;

  RecordIndex();
  std::int32_t count() const { return static_cast<std::int32_t>(numbers_.size()) - 1; }
  std::int32_t capacity() const { return capacity_; }
  // Position 1..count().
  std::int32_t operator[](std::int32_t position) const { return numbers_[static_cast<std::size_t>(position)]; }
  std::int32_t& operator[](std::int32_t position) { return numbers_[static_cast<std::size_t>(position)]; }
  void clear();
  // Positions 1..count() in order, for sorting the display order in place.
  std::span<std::int32_t> positions() { return std::span<std::int32_t>(numbers_).subspan(1); }
  // Appends a record number at position count() + 1; the capacity then grows if it is reached.
  void add(std::int32_t recordNumber);
  // An entry put in before `position` (1..count() + 1): the later positions move one down.
  void insert(std::int32_t position, std::int32_t recordNumber);
  // The entry at `position` taken out: the later positions move one up.
  void erase(std::int32_t position);
  // The capacity after `count` records, from `capacity`.
  static std::int32_t grownCapacity(std::int32_t count, std::int32_t capacity);

 private:
  std::vector<std::int32_t> numbers_ = {0};
  std::int32_t capacity_ = 0;
};

// What the loader keeps of the open period: its live records' index and totals.
struct PeriodTotals {
  RecordIndex index;
  Currency charges;  // amounts above 0
  Currency credits;  // payments and credits: amounts of 0 or below
  // An amount written into (or taken out of) the period, on its side.
  void addAmount(Currency amount) { (amount > Currency() ? charges : credits) += amount; }
  void removeAmount(Currency amount) { (amount > Currency() ? charges : credits) -= amount; }
};
PeriodTotals scanPeriod(const std::vector<ReceivablesInvRec>& live);
// Record `record` (from 1) of a period file's bytes; empty when the bytes do not hold it whole.
ConstBytes periodRecordAt(ConstBytes fileBytes, std::int32_t record);
// The records at positions 1..index.count() of a period file's bytes, in the index's order; a
// number outside the bytes is passed over.
std::vector<ReceivablesInvRec> indexedCharges(ConstBytes fileBytes, const RecordIndex& index);

// The tax fields a new charge or payment gets. A record of the sales-tax code is a tax line
// of the customer's tax type and taxable under none; any other is taxable under the
// customer's tax type unless its sales code exists and is not taxable, or the customer is
// tax exempt (0). `codeTaxable` is the sales code's own flag, empty when the code is unknown
// (which counts as taxable). Every writer of a new record calls it.
struct NewChargeTax {
  std::int16_t TaxStatus = 0;
  std::int16_t TaxType = 0;
};
NewChargeTax newChargeTax(const std::string& salesCode, std::optional<bool> codeTaxable,
                          const std::string& salesTaxCode, std::int16_t customerTaxType);

}  // namespace brisko
