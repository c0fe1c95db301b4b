// The ledger's period table: slot p (1..15) holds the record number in KVGL.TRN of the
// last record of period p, so period p is records breaks[p-1]+1 .. breaks[p]. Slot 0 and
// slot 16 are always 0; the used periods are 1..L where L is the last slot above 0.
// Every writer of KVGL.TRN (ledger, payables, receivables) keeps these rules.
#pragma once

#include <array>
#include <cstdint>

namespace brisko {

inline constexpr int kLedgerMaxPeriods = 15;
inline constexpr std::int32_t kLedgerMaxTransactions = 32760;

struct PeriodBreaks {
  std::array<std::int16_t, 17> values{};

  std::int16_t& operator[](int p) { return values[static_cast<std::size_t>(p)]; }
  std::int16_t operator[](int p) const { return values[static_cast<std::size_t>(p)]; }
  bool operator==(const PeriodBreaks&) const = default;
};

// Records first..last; empty when last < first.
struct LedgerRecordRange {
  std::int32_t first = 1;
  std::int32_t last = 0;
  std::int32_t count() const { return last >= first ? last - first + 1 : 0; }
  bool operator==(const LedgerRecordRange&) const = default;
};

// L: the last of slots 1..15 above 0, or 0 when no period holds records.
int lastUsedPeriod(const PeriodBreaks& b);

// Live records 1..TrnCount: the break of the last used period, which is the last used
// period at or after any valid current period; 0 for an empty year. On a damaged table
// it is the highest break, so no record that a period claims counts as free.
std::int32_t trnCount(const PeriodBreaks& b);

// The period (1..L) holding record `record`, or 0 when the record is not live.
int periodOfRecord(const PeriodBreaks& b, std::int32_t record);

// Records of period p (1..15). An empty period's range starts where its records would go;
// a period after L is empty and starts after the last live record.
LedgerRecordRange periodRange(const PeriodBreaks& b, int p);

// The table changes of the operations that add or remove transactions. Each returns false
// and leaves the table alone when the change would break the rules: a period outside the
// used ones, a removal from an empty period, more than kLedgerMaxTransactions live records.
// The caller moves the records in KVGL.TRN.

// k records added inside or at the end of period p: breaks[p] and every later slot above
// 0 grow by k. p must be a used period, or any period of an empty year.
bool insertRecords(PeriodBreaks& b, int p, std::int32_t k);
// One record of period p removed: every slot from p on that is above 0 drops by 1.
bool removeRecord(PeriodBreaks& b, int p);
// Period p+1 opened after the last used period p with k records appended to it.
bool openNextPeriod(PeriodBreaks& b, int p, std::int32_t k);

enum class PeriodTableFault {
  None,
  FirstSlotNotZero,      // slot 0
  NotCumulative,         // a slot below the one before it, or below 0
  PastEndOfFile,         // a break beyond the last record of KVGL.TRN
  TooManyRecords,        // more than kLedgerMaxTransactions live records
  LastSlotNotZero,       // slot 16
  BadCurrentPeriod,      // CurrentPeriod outside 1..15
  CurrentAfterLastUsed,  // CurrentPeriod beyond L while earlier periods hold records
};

// Accepts the table only when 0 = slot 0 <= slot 1 <= ... <= slot L <= recordCount, the
// slots after L and slot 16 are 0, and currentPeriod is 1..15 and not beyond L (unless
// the year is empty). Reports the first fault found.
PeriodTableFault validatePeriodTable(const PeriodBreaks& b, int currentPeriod,
                                     std::int64_t recordCount);

struct PeriodScan {
  std::int32_t trnCount = 0;
  bool damaged = false;  // the user is told to repair the table
};

// The loader's scan of the table against KVGL.TRN of `recordCount` records, which leaves
// a table every screen can index: breaks past the end of the file are cut to it (10, 30
// over 20 records become 10, 20), negative ones become 0, a break below the one before it
// is raised to it, slots 0 and 16 become 0, and a current period outside 1..15 becomes L
// (1 in an empty year). A full load moves a current period at or before L to L. Any fault,
// mended or not, marks the table damaged; the live count never leaves records of used
// periods outside it.
PeriodScan scanPeriodTable(PeriodBreaks& b, std::int16_t& currentPeriod, std::int64_t recordCount,
                           bool fullLoad);

}  // namespace brisko
