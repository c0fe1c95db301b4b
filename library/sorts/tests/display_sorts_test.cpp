/*
 * Checks the record-number sorts against record files written to a temporary data folder. The
 * fixture writes four payables records before each test, with a repeated date, a repeated amount
 * and vendor codes that differ only in letter case, so that ties show whether the order is stable.
 * Each test passes an array of record numbers and compares it after the call, including cases that
 * must leave it unchanged.
 */
#include "library/sorts/display_sorts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "library/vendors/tests/temp_data_folder.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

template <typename Rec>
std::vector<std::uint8_t> encodeAll(const std::vector<Rec>& records) {
  std::vector<std::uint8_t> bytes(records.size() * Rec::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].encode(Bytes(bytes).subspan(i * Rec::kLength, Rec::kLength));
  }
  return bytes;
}

PayablesInvRec inv(std::string vendor, DayNumber checkDate, std::int64_t raw) {
  PayablesInvRec r;
  r.VendorCode = std::move(vendor);
  r.CheckDate = checkDate;
  r.Amount = Currency::fromRaw(raw);
  return r;
}

class DisplaySorts : public ::testing::Test {
 protected:
  void SetUp() override {
    // records 1..4 of the register
    folder_.write("KVAP.INV", encodeAll(std::vector<PayablesInvRec>{
                                  inv("beta", 38600, 500), inv("ALPHA", 38500, 100),
                                  inv("Gamma", 38600, -300), inv("alpha", 38400, 100)}));
  }
  test_support::TempDataFolder folder_;
};

TEST_F(DisplaySorts, PayablesColumns) {
  struct Case {
    int column;
    std::vector<std::int32_t> expected;
  } cases[] = {
      {7, {4, 2, 1, 3}},  // check date; 1 and 3 share a date and keep their order
      {1, {2, 4, 1, 3}},  // vendor code, case folded, stable
      {6, {3, 2, 4, 1}},  // amount
      {9, {1, 2, 3, 4}},  // no such column
  };
  for (const auto& c : cases) {
    // 99 lies beyond count and also beyond the four records. If the sort looked at it, the whole
    // array would stay unsorted and the first three cases would fail.
    std::vector<std::int32_t> numbers = {1, 2, 3, 4, 99};  // the element past count stays
    APSORTDISPLAY(numbers, 4, c.column, folder_.path());
    std::vector<std::int32_t> expected = c.expected;
    expected.push_back(99);
    EXPECT_EQ(numbers, expected) << "column " << c.column;
  }
}

TEST_F(DisplaySorts, SortsOnlyTheGivenRecords) {
  // Records 3 and 1 have amounts -300 and 500, so they are in order already, and records 2 and 4
  // must not come in.
  std::vector<std::int32_t> numbers = {3, 1};
  APSORTDISPLAY(numbers, 2, 6, folder_.path());
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 1}));
  APSORTDISPLAY(numbers, 2, 7, folder_.path());
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 1})) << "equal dates keep their order";
}

TEST_F(DisplaySorts, UnreadableInputLeavesTheArray) {
  // 5 is outside the four records and stands after a valid number, so the sort must give up
  // without having moved anything.
  std::vector<std::int32_t> outside = {2, 5, 1};
  APSORTDISPLAY(outside, 3, 1, folder_.path());
  EXPECT_EQ(outside, (std::vector<std::int32_t>{2, 5, 1}));

  // Must stay open during the sort below, whose own open of the file is expected to fail.
  RecordFile holder = RecordFile::open(folder_.file("KVAP.INV"), 65, RecordFile::Mode::ReadWrite);
  ASSERT_TRUE(holder.isOpen());
  std::vector<std::int32_t> locked = {1, 2};
  APSORTDISPLAY(locked, 2, 1, folder_.path());
  EXPECT_EQ(locked, (std::vector<std::int32_t>{1, 2})) << "file held by another open";
}

TEST_F(DisplaySorts, ReceivablesChargesFromAnEarlierPeriodFile) {
  auto c = [](std::string customer, DayNumber date) {
    ReceivablesInvRec r;
    r.CustomerCode = std::move(customer);
    r.TransDate = date;
    return r;
  };
  folder_.write("kvar03.inv", encodeAll(std::vector<ReceivablesInvRec>{
                                  c("SMITH", 38500), c("jones", 38400), c("ADAMS", 38450)}));
  std::vector<std::int32_t> numbers = {1, 2, 3};
  ARSORTDISPLAY(numbers, 3, 1, folder_.file("KVAR03.INV"));  // found without regard to case
  // Folding decides this: by raw bytes SMITH would come before jones, giving 3, 1, 2.
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 2, 1}));
  ARSORTDISPLAY(numbers, 3, 2, folder_.file("KVAR03.INV"));
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 3, 1}));
}

}  // namespace
}  // namespace brisko
