/*
 * Checks the period file helpers on byte buffers built in memory, without touching the disk.
 * Records are encoded into consecutive slots, then read back as live charges or through a record
 * index, and the totals, order and index growth are compared with worked values. The tax rules for
 * new charges are checked from a table of cases.
 */
#include "formats/receivables/period_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace brisko {
namespace {

TEST(PeriodFiles, NamesCountPeriodsBackInTwoDigits) {
  // The cases cover the open period without digits, the zero padding at 1 and 9, and the upper
  // limit of 99.
  const struct {
    int period;
    const char* inv;
    const char* lin;
  } cases[] = {{0, "KVAR.INV", "KVAR.LIN"}, {1, "KVAR01.INV", "KVAR01.LIN"},
               {9, "KVAR09.INV", "KVAR09.LIN"}, {12, "KVAR12.INV", "KVAR12.LIN"},
               {99, "KVAR99.INV", "KVAR99.LIN"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TransFileName(c.period), c.inv);
    EXPECT_EQ(LineFileName(c.period), c.lin);
  }
}

// Readers stop at the first free slot, whatever follows it.
TEST(PeriodFiles, LiveRecordsEndAtTheFirstDeletedOne) {
  std::vector<std::uint8_t> bytes(100 * ReceivablesInvRec::kLength);
  for (int n = 1; n <= 100; ++n) {
    ReceivablesInvRec r;
    // Slots 61 to 100 hold ordinary codes, so a reader that merely skipped deleted records would
    // return 99 instead of 59.
    r.CustomerCode = n == 60 ? "zzzzzzzzzz" : "C" + std::to_string(n);
    r.Amount = Currency::fromUnits(n % 2 == 0 ? 10 : -5);
    r.encode(Bytes(bytes).subspan(static_cast<std::size_t>(n - 1) * ReceivablesInvRec::kLength,
                                  ReceivablesInvRec::kLength));
  }
  const std::vector<ReceivablesInvRec> live = liveCharges(ConstBytes(bytes));
  ASSERT_EQ(live.size(), 59u);
  const PeriodTotals t = scanPeriod(live);
  EXPECT_EQ(t.index.count(), 59);
  EXPECT_EQ(t.index[59], 59);
  // Even records 2 to 58 are 29 charges of 10, or 290; odd records 1 to 59 are 30 credits of -5,
  // or -150.
  EXPECT_EQ(t.charges, Currency::fromUnits(29 * 10));
  EXPECT_EQ(t.credits, Currency::fromUnits(-30 * 5));
}

// The records come in the index's order; a number past the file's end is passed over.
TEST(PeriodFiles, IndexedRecordsFollowTheIndex) {
  std::vector<std::uint8_t> bytes(3 * ReceivablesInvRec::kLength);
  for (int n = 1; n <= 3; ++n) {
    ReceivablesInvRec r;
    r.CustomerCode = "C";
    // The date carries the record number, which shows later which record was decoded.
    r.TransDate = n;
    r.encode(Bytes(bytes).subspan(static_cast<std::size_t>(n - 1) * ReceivablesInvRec::kLength,
                                  ReceivablesInvRec::kLength));
  }
  RecordIndex index;
  // Record 4 lies past the three in the buffer, so the expected order is 3, 1, 2.
  for (const std::int32_t record : {3, 1, 4, 2}) index.add(record);
  std::vector<DayNumber> records;
  for (const ReceivablesInvRec& r : indexedCharges(ConstBytes(bytes), index)) records.push_back(r.TransDate);
  EXPECT_EQ(records, (std::vector<DayNumber>{3, 1, 2}));
}

TEST(PeriodFiles, TheIndexGrowsByFiveHundredUpToItsLimit) {
  RecordIndex index;
  EXPECT_EQ(index.capacity(), 500);
  // Adds 499 entries, one short of the capacity; the 500th reaches it and triggers the growth to
  // 1000.
  for (int n = 1; n < 500; ++n) index.add(n);
  EXPECT_EQ(index.capacity(), 500);
  index.add(500);
  EXPECT_EQ(index.capacity(), 1000);
  EXPECT_EQ(index[500], 500);
  // 31999 + 500 gives 32499; one record more passes the threshold and jumps to 32761. In the last
  // case 32760 is still below the capacity, which therefore stays.
  EXPECT_EQ(RecordIndex::grownCapacity(31999, 31999), 32499);
  EXPECT_EQ(RecordIndex::grownCapacity(32000, 32000), 32761);
  EXPECT_EQ(RecordIndex::grownCapacity(32760, 32761), 32761);
}

TEST(PeriodFiles, NewChargesTakeTheirTaxFromCodeAndCustomer) {
  const struct {
    const char* code;
    std::optional<bool> taxable;
    std::int16_t customerType;
    std::int16_t status, type;
  } cases[] = {
      {"SVC", true, 2, 0, 2},           // taxable code, taxed customer
      {"SVC", false, 2, 0, 0},          // a non-taxable code
      {"SVC", true, 0, 0, 0},           // a tax-exempt customer
      {"NEW", std::nullopt, 3, 0, 3},   // an unknown code counts as taxable
      {"TAX", false, 4, 4, 0},          // the sales-tax code makes a tax line
  };
  for (const auto& c : cases) {
    // The sales-tax code is passed with its stored padding, so "TAX" has to match "TAX " for the
    // last case to become a tax line.
    const NewChargeTax t = newChargeTax(c.code, c.taxable, "TAX ", c.customerType);
    EXPECT_EQ(t.TaxStatus, c.status) << c.code;
    EXPECT_EQ(t.TaxType, c.type) << c.code;
  }
  // Without a sales-tax code no charge is a tax line.
  EXPECT_EQ(newChargeTax("    ", true, "    ", 2).TaxType, 2);
}

}  // namespace
}  // namespace brisko
