// The open period's entries written through the period file: inserts and deletes that move
// the later records, and the sales-tax and late-charge runs.
#include "receivables/period_entries.h"

#include <gtest/gtest.h>

#include "receivables/charge_runs.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/tests/money.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

using ::brisko::testing::money;

// Exercises inserting, deleting, date correction, sales tax and late charges against a real
// KVAR.INV in a temporary folder. Each test of the fixture starts with open(), which fills file_
// and period_; the functions under test take both and must keep them in step. The helpers read the
// file again from disk, so they show what was really written and still work after file_ is closed.
// Record numbers and display positions both count from 1.
class PeriodEntriesTest : public ::testing::Test {
 protected:
  // The file of `records`, opened as the program holds it, with its index and totals.
  void open(const std::vector<ReceivablesInvRec>& records) {
    // The records must be on disk before the file is opened. Only live ones reach scanPeriod, so a
    // "zzzzzzzzzz" slot takes up room in the file but has no place in the index or the totals.
    writeCharges(path(), records);
    file_ = RecordFile::open(path(), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
    ASSERT_TRUE(file_.isOpen());
    std::vector<ReceivablesInvRec> live;
    ASSERT_TRUE(readLiveCharges(file_, live));
    period_ = scanPeriod(live);
  }
  std::string path() const { return dir_.file("KVAR.INV"); }
  std::string bytes() const { return dir_.read("KVAR.INV"); }
  // n counts from 1 and must name a whole record: record 4 starts at 3 * 63 = 189. The local copy
  // of the bytes has to outlive the decode, which reads through a view of it.
  ReceivablesInvRec record(int n) const {
    const std::string b = bytes();
    return ReceivablesInvRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(b.data()) +
                                                    (n - 1) * ReceivablesInvRec::kLength,
                                                ReceivablesInvRec::kLength));
  }
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    // Counts whole records by size, free slots included, so a test sees "zzzzzzzzzz" where a slot
    // was freed.
    for (std::size_t n = 1; n <= bytes().size() / ReceivablesInvRec::kLength; ++n) {
      out.push_back(rtrimText(record(static_cast<int>(n)).CustomerCode));
    }
    return out;
  }
  std::vector<std::int32_t> order() const {
    std::vector<std::int32_t> out;
    // Position p on the screen shows record index[p]; {4, 1, 2, 3} means that the fourth record is
    // displayed first.
    for (std::int32_t p = 1; p <= period_.index.count(); ++p) out.push_back(period_.index[p]);
    return out;
  }

  brisko::testing::TempFolder dir_;
  RecordFile file_;
  PeriodTotals period_;
};

// Displayed and stored order are the same here, so position 3 is record 3 and C, D and E each move
// up one. Six records of 63 bytes make 378. Charges come to 1000 + 1000 cents, while the negative
// entry counts in the credits alone.
TEST_F(PeriodEntriesTest, AnInsertMovesTheLaterRecordsUpWithoutAGap) {
  open({charge("A", 100), charge("B", 200), charge("C", 300), charge("D", 400), charge("E", -500)});
  ASSERT_FALSE(insertEntry(file_, period_, 3, charge("NEW", 1000)));
  EXPECT_EQ(bytes().size(), 378u);
  EXPECT_EQ(codes(), (std::vector<std::string>{"A", "B", "NEW", "C", "D", "E"}));
  EXPECT_EQ(order(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(period_.charges, money(2000));
  EXPECT_EQ(period_.credits, money(-500));

  // After the last entry: one record more, the same order.
  ASSERT_FALSE(insertEntry(file_, period_, 7, charge("LAST", -100)));
  EXPECT_EQ(codes().back(), "LAST");
  EXPECT_EQ(period_.credits, money(-600));
}

// A sorted display order: the index follows the records that moved.
TEST_F(PeriodEntriesTest, TheIndexFollowsMovedRecordsInAnyDisplayOrder) {
  open({charge("A", 100), charge("B", 200), charge("C", 300), charge("zzzzzzzzzz", 0)});
  period_.index[1] = 3;  // shown C, A, B
  period_.index[2] = 1;
  period_.index[3] = 2;
  ASSERT_FALSE(insertEntry(file_, period_, 2, charge("NEW", 50)));  // before A: takes record 1
  EXPECT_EQ(codes(), (std::vector<std::string>{"NEW", "A", "B", "C"}));  // the free slot is used
  // C, A and B moved up one record, from 3, 1, 2 to 4, 2, 3. The new entry holds record 1 and is
  // shown second, which gives 4, 1, 2, 3.
  EXPECT_EQ(order(), (std::vector<std::int32_t>{4, 1, 2, 3}));

  ASSERT_FALSE(deleteEntry(file_, period_, 3));  // A
  EXPECT_EQ(codes(), (std::vector<std::string>{"NEW", "B", "C", "zzzzzzzzzz"}));
  EXPECT_EQ(rtrimText(record(4).SalesCode), "SVC");  // a copy of the last entry, marked
  // A was record 2, so each higher number in the index drops by one: C goes from 4 to 3 and B from
  // 3 to 2, while NEW stays 1. The charges are 100 + 200 + 300 + 50 - 100 = 550 cents.
  EXPECT_EQ(order(), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(period_.charges, money(550));
}

// A delete does not shorten the file: the single 63-byte record stays and its customer code
// becomes the free mark, while index and charges go to nothing.
TEST_F(PeriodEntriesTest, DeletingTheOnlyEntryLeavesAFreeSlot) {
  open({charge("A", 100)});
  ASSERT_FALSE(deleteEntry(file_, period_, 1));
  EXPECT_EQ(bytes().size(), 63u);
  EXPECT_EQ(bytes().substr(0, 10), "zzzzzzzzzz");
  EXPECT_EQ(period_.index.count(), 0);
  EXPECT_EQ(period_.charges, Currency());
}

TEST_F(PeriodEntriesTest, AFileThatCannotBeWrittenKeepsFileAndIndex) {
  open({charge("A", 100), charge("B", 200)});
  file_.close();  // the handle is gone: nothing can be read or written
  const std::string before = bytes();
  // A true result is an error. Both calls must fail before they touch the index or totals, or
  // period_ would describe records that the file does not have.
  EXPECT_TRUE(insertEntry(file_, period_, 1, charge("NEW", 50)));
  EXPECT_TRUE(deleteEntry(file_, period_, 1));
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(order(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(period_.charges, money(300));
}

TEST_F(PeriodEntriesTest, DatesOfTwoDigitYearsMoveIntoThisCentury) {
  ReceivablesInvRec old = charge("A", 100);
  old.TransDate = dayNumberOf(1906, 3, 31);
  ReceivablesInvRec recent = charge("B", 100);
  recent.TransDate = dayNumberOf(1985, 1, 2);
  open({old, recent, charge("zzzzzzzzzz", 0)});
  // The day and month are kept and only the century changes: 1906 becomes 2006, while 1985 stays
  // as it is.
  ASSERT_FALSE(normalizeEntryDates(file_, period_));
  EXPECT_EQ(record(1).TransDate, dayNumberOf(2006, 3, 31));
  EXPECT_EQ(record(2).TransDate, dayNumberOf(1985, 1, 2));
  EXPECT_EQ(record(3).TransDate, 0);  // free slots are left alone
}

TEST(NextInvoiceNumber, ANumberFromTheNextOneOnMovesItPastIt) {
  // An empty optional means that the next number stays. "0099" gives "0100" with its width kept,
  // "0040" lies behind "0050", "A-17" and "" are no numbers, and with no next number set "7" still
  // gives "8".
  const struct {
    const char* reference;
    const char* next;
    std::optional<std::string> becomes;
  } cases[] = {{"0099", "0050", "0100"}, {"0050", "0050", "0051"}, {"0040", "0050", std::nullopt},
               {"A-17", "0050", std::nullopt}, {"", "0050", std::nullopt}, {"7", "", "8"}};
  for (const auto& c : cases) EXPECT_EQ(nextInvoiceNumberAfter(c.reference, c.next), c.becomes) << c.reference;
}

// SMITH is of tax type 1, JONES of type 0.
CustomerBook taxBook() {
  CustomerBook book;
  book.customers = {customer("JONES", 0, 0), customer("SMITH", 0, 1)};
  // The result is the place in book.customers counted from 0, so it must follow the order of the
  // list above; -1 stands for a code without a customer, as GONE is below.
  book.position = [](const std::string& code) {
    const std::string c = rtrimText(code);
    return c == "JONES" ? 0 : c == "SMITH" ? 1 : -1;
  };
  return book;
}

ReceivablesInvRec taxable(const std::string& customer, std::int64_t cents) {
  ReceivablesInvRec r = charge(customer, cents, "PRT");
  r.TaxType = 1;
  return r;
}

// Only SMITH's taxable entries bear tax: 100.00 + 50.00 - 30.00 = 120.00, and 7.25 percent of it
// is 8.70. The 99.00 charge is not taxable, JONES is exempt and GONE has no customer. Type 1 uses
// rates[0].
TEST_F(PeriodEntriesTest, SalesTaxIsOneLinePerCustomerOnEntriesNotYetTaxed) {
  open({taxable("SMITH", 10000), taxable("SMITH", 5000), taxable("SMITH", -3000), charge("SMITH", 9900),
        taxable("JONES", 4000), taxable("GONE", 4000)});
  SalesTaxRun run;
  run.salesTaxCode = "TAX";
  run.reference = "Sales tax collected";
  run.date = dayNumberOf(2006, 3, 31);
  run.rates[0] = Currency::fromDouble(7.25);
  const ChargeRunResult first = calculateSalesTax(file_, period_, taxBook(), run);
  EXPECT_FALSE(first.error);
  EXPECT_EQ(first.total, money(870));
  EXPECT_EQ(chargeRunMessage("Total Tax Added: ", first), "Total Tax Added: 8.70");
  ASSERT_EQ(bytes().size(), 7u * 63);
  const std::string line = bytes().substr(6 * 63, 63);
  EXPECT_EQ(line.substr(0, 10), "SMITH     ");
  EXPECT_EQ(line.substr(14, 4), "TAX ");
  // Amounts are stored as little-endian integers of 1/10000: 0x000153D8 is 87000, or 8.70. The
  // length is given because the literal contains zero bytes.
  EXPECT_EQ(line.substr(18, 8), std::string("\xD8\x53\x01\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(line.substr(26, 14), "Sales tax coll");
  // Zero bytes from 40 on, but the customer's tax type (01 00) at 44; tax type 00 00 at 55.
  std::string tail(23, '\0');
  tail[4] = '\x01';
  EXPECT_EQ(line.substr(40, 23), tail);
  EXPECT_EQ(record(7).PostingGroup, 0);
  // The three taxable entries and JONES's (exempt now) are marked; the rest are not.
  for (const auto& [n, status] : std::vector<std::pair<int, int>>{{1, -1}, {2, -1}, {3, -1}, {4, 0}, {5, -1}, {6, 0}}) {
    EXPECT_EQ(record(n).TaxStatus, status) << n;
  }
  EXPECT_EQ(period_.index.count(), 7);
  EXPECT_EQ(period_.charges, money(10000 + 5000 + 9900 + 4000 + 4000 + 870));

  // The marks left by the first run keep the same entries from being taxed twice, and the tax line
  // itself has tax type 0.
  const ChargeRunResult again = calculateSalesTax(file_, period_, taxBook(), run);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(chargeRunMessage("Total Tax Added: ", again), "Total Tax Added: 0.00");
}

TEST_F(PeriodEntriesTest, LateChargesAreOnTheOverdueBalanceWithAMinimum) {
  CustomerBook book;
  CustomerRec owing = customer("OWING", 50000, 2);
  owing.LateChargeRate = 1.5f;
  CustomerRec paid = customer("PAID", 10000);
  paid.LateChargeRate = 1.5f;
  CustomerRec noRate = customer("NORATE", 50000);
  book.customers = {noRate, owing, paid};
  book.position = [](const std::string& code) {
    const std::string c = rtrimText(code);
    return c == "NORATE" ? 0 : c == "OWING" ? 1 : c == "PAID" ? 2 : -1;
  };
  struct Case {
    std::int64_t minimum;
    bool taxable;
    std::int64_t charged;
    const char* bytes;
  } cases[] = {{500, false, 500, "\x50\xC3\x00\x00\x00\x00\x00\x00"}, {0, true, 450, "\xC8\xAF\x00\x00\x00\x00\x00\x00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minimum);
    // The period's own charges never count toward the overdue balance.
    open({charge("OWING", -20000), charge("PAID", -10000), charge("OWING", 70000), charge("NORATE", -100)});
    LateChargeRun run;
    run.postingDate = dayNumberOf(2006, 4, 1);
    run.salesCode = "late";
    run.codeTaxable = c.taxable;
    run.reference = "LATE-0406";
    run.minimum = money(c.minimum);
    const ChargeRunResult result = addLateCharges(file_, period_, book, run);
    EXPECT_FALSE(result.error);
    ASSERT_EQ(result.added, 1);
    EXPECT_EQ(chargeRunMessage("Total Late Charges: ", result),
              "Total Late Charges: " + std::string(c.charged == 500 ? "5.00" : "4.50"));
    const ReceivablesInvRec late = record(5);
    EXPECT_EQ(late.CustomerCode, "OWING     ");
    EXPECT_EQ(late.TransDate, run.postingDate);
    EXPECT_EQ(late.SalesCode, "late");
    EXPECT_EQ(rtrimText(late.Reference), "LATE-0406");
    EXPECT_EQ(bytes().substr(4 * 63 + 18, 8), std::string(c.bytes, 8));
    EXPECT_EQ(bytes().substr(4 * 63 + 46, 9), std::string(9, '\0'));
    EXPECT_EQ(late.TaxStatus, 0);
    EXPECT_EQ(late.TaxType, c.taxable ? 2 : 0);
    // The next pass writes the same file anew, so the handle of this pass is let go first.
    file_.close();
  }
}

TEST_F(PeriodEntriesTest, AFailedWriteStopsTheRunAndIsReported) {
  open({taxable("SMITH", 10000)});
  file_.close();
  SalesTaxRun run;
  run.salesTaxCode = "TAX";
  run.rates[0] = Currency::fromUnits(5);
  const ChargeRunResult result = calculateSalesTax(file_, period_, taxBook(), run);
  EXPECT_TRUE(result.error);
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(bytes().size(), 63u);
  // rfind with position 0 tests how the text begins: the total so far comes first, then an empty
  // line and the error.
  EXPECT_EQ(chargeRunMessage("Total Tax Added: ", result).rfind("Total Tax Added: 0.00\n\nError ", 0), 0u);
}

}  // namespace
}  // namespace brisko::receivables
