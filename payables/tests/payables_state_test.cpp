// The payables state over a real KVAP.INV: the current period's lists and totals, their growth,
// and the routines that put records in, take them out and rename a vendor.
#include "payables/payables_state.h"

#include <gtest/gtest.h>

#include "payables/check_run.h"
#include "payables/tests/payables_test_files.h"
#include "payables/vendor_totals.h"

namespace brisko::payables {
namespace {

using test::record;

// Each test fills a real file through open, then calls build; the helpers compare the lists held
// in state_ with the bytes on disk. build must follow open, since the indexes are made from the
// opened file.
class PayablesStateTest : public ::testing::Test {
 protected:
  // Writes the records and opens them as the program holds KVAP.INV.
  void open(const std::vector<PayablesInvRec>& records) {
    dir_.write("KVAP.INV", test::bytesOf(records));
    state_.InvoiceFile = RecordFile::open(dir_.file("KVAP.INV"), PayablesInvRec::kLength, RecordFile::Mode::ReadWrite);
    // A fatal assertion leaves this helper, not the test that called it, so a failed open is
    // reported here while the test body runs on.
    ASSERT_TRUE(state_.InvoiceFile.isOpen());
  }
  // Takes the last record number of each period, counted through the year. With current 2 and
  // breaks {3, 7}, PeriodBreaks[2] is 7, so seven records are live and the current period runs
  // from 4 to 7. The live count has to be set before the indexes are built.
  PayablesState::IndexBuild build(int current, const std::vector<int>& breaks) {
    cfg_ = test::cfgWith(current, breaks);
    state_.LiveRecordCount = cfg_.PeriodBreaks[current];
    return state_.buildIndexes(cfg_);
  }
  // Entries start at element 1 and element 0 is skipped, so the vector needs at least ChecksCount
  // + 1 elements. unpaid reads its list the same way.
  std::vector<std::int32_t> checks() const {
    return {state_.ChecksIndex.begin() + 1, state_.ChecksIndex.begin() + 1 + state_.ChecksCount};
  }
  std::vector<std::int32_t> unpaid() const {
    return {state_.UnpaidIndex.begin() + 1, state_.UnpaidIndex.begin() + 1 + state_.UnpaidCount};
  }
  // Reads the file back from disk, not from state_, so a change that had reached only memory would
  // fail the comparison. Free slots are listed too, and padding is trimmed from the codes.
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const PayablesInvRec& r : test::readInv(dir_.file("KVAP.INV"))) out.push_back(rtrimText(r.VendorCode));
    return out;
  }

  // Declared before state_ because members are destroyed in reverse order: the state with its open
  // file goes first, the folder after it.
  testing::TempFolder dir_;
  PayablesState state_;
  PayablesCfgRec cfg_;
};

// A year of two periods: period 1 holds records 1 to 3, the current period 2 records 4 to 7.
TEST_F(PayablesStateTest, TheCurrentPeriodFallsIntoItsTwoLists) {
  open({record("OLD", 700, true), record("OLD", 800, true), record("OLD", 900, true), record("ACME", 10000, true),
        record("ACME", 5000, false, true), record("BOLT", 2500, false), record("ACME", -1000, true)});
  // Records 4 and 7 are checks, 100.00 and -10.00, which gives the 90.00 of ChecksTotal. Records 5
  // and 6 are unpaid, and of these just the marked 50.00 counts in MarkedTotal.
  ASSERT_EQ(build(2, {3, 7}), PayablesState::IndexBuild::Built);
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{4, 7}));
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(state_.ChecksTotal, Currency::fromCents(9000));
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(5000));
  EXPECT_EQ(state_.LiveRecordCount, 7);
  // Two entries plus 500 spare. Both lists happen to hold two, so both capacities are 502.
  EXPECT_EQ(state_.ChecksCapacity, 502);
  EXPECT_EQ(state_.UnpaidCapacity, 502);
  state_.LedgerCashBalance = Currency::fromCents(115000);
  // The balance is the ledger cash less the current period's checks: 1150.00 - 90.00 = 1060.00.
  EXPECT_EQ(state_.bankBalance(), Currency::fromCents(106000));
}

TEST_F(PayablesStateTest, AnAmountBeyondTheLimitIsDamage) {
  // The largest amount accepted is 99,999,999.99 of either sign; one cent more on either side
  // stops the build.
  struct Case {
    std::int64_t cents;
    PayablesState::IndexBuild result;
  } cases[] = {
      {9'999'999'999, PayablesState::IndexBuild::Built},
      {-9'999'999'999, PayablesState::IndexBuild::Built},
      {10'000'000'000, PayablesState::IndexBuild::AmountOutOfRange},
      {-10'000'000'000, PayablesState::IndexBuild::AmountOutOfRange},
  };
  for (const Case& c : cases) {
    // The amount under test sits in an unpaid record, after a check with an ordinary amount, so
    // the build has to get past the first record to find it.
    open({record("ACME", 100, true), record("ACME", c.cents, false)});
    EXPECT_EQ(build(1, {2}), c.result) << c.cents;
    // The next pass writes KVAP.INV again, so the handle is given up first.
    state_.InvoiceFile.close();
  }
  // Only the current period is read.
  open({record("ACME", 10'000'000'000, true), record("ACME", 100, false)});
  // The oversized amount is record 1, in closed period 1. The current period starts at record 2,
  // so the build succeeds.
  EXPECT_EQ(build(2, {1, 2}), PayablesState::IndexBuild::Built);
}

TEST_F(PayablesStateTest, ListsGrowBy500UntilTheYearsLimit) {
  // A name starting with C in either case grows the checks; the other names here, the empty one
  // included, grow the unpaid list. The new capacity is the count plus 500, as in 31999 + 500 =
  // 32499, but a count of 32000 goes straight to 32761.
  struct Case {
    const char* which;
    std::int32_t count;
    std::int32_t checksCapacity, unpaidCapacity;
  } cases[] = {
      {"C", 10, 510, 0},   {"c", 31999, 32499, 0},     {"Checks", 32000, 32761, 0},
      {"I", 10, 0, 510},   {"Unpaid", 32000, 0, 32761}, {"", 0, 0, 500},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so the list that was not named must still show capacity 0.
    PayablesState s;
    s.ChecksCount = c.count;
    s.UnpaidCount = c.count;
    s.GrowRecordIndex(c.which);
    EXPECT_EQ(s.ChecksCapacity, c.checksCapacity) << c.which << " " << c.count;
    EXPECT_EQ(s.UnpaidCapacity, c.unpaidCapacity) << c.which << " " << c.count;
    // One element more than the capacity, because element 0 holds no entry. A checks list that was
    // never grown therefore has size 1.
    EXPECT_EQ(s.ChecksIndex.size(), static_cast<std::size_t>(std::max(c.checksCapacity, 0) + 1));
  }
}

// Period 2 of records 3 to 5, with a free slot behind them.
class RecordMovesTest : public PayablesStateTest {
 protected:
  // GoogleTest runs this before each test on a new fixture, so the tests start alike: check 3 for
  // 10.00, unpaid 4 (20.00, marked) and 5 (30.00), five live records. Record 6 lies beyond the
  // period's break and is not live.
  void SetUp() override {
    PayablesInvRec free = record("zzzzzzzzzz", 0, false);
    open({record("P1", 100, true), record("P1", 200, true), record("A", 1000, true), record("B", 2000, false, true),
          record("C", 3000, false), free});
    ASSERT_EQ(build(2, {2, 5}), PayablesState::IndexBuild::Built);
  }
};

TEST_F(RecordMovesTest, AnInsertMovesLaterRecordsUpIntoTheFreeSlot) {
  // A true result means refusal or failure, so ASSERT_FALSE asks for success. B and C move from 4
  // and 5 to 5 and 6, overwriting the free slot, and the file keeps its six records.
  ASSERT_FALSE(state_.insertRecord(cfg_, 4, record("NEW", 500, false, true)));
  EXPECT_EQ(codes(), (std::vector<std::string>{"P1", "P1", "A", "NEW", "B", "C"}));
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{3}));
  // The entries for B and C must go up by one along with their records, or they would point at the
  // wrong invoices.
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{4, 5, 6}));
  // The new invoice arrives marked, so its 5.00 joins B's 20.00.
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(2500));
  EXPECT_EQ(state_.LiveRecordCount, 6);
  // The break in cfg_ moves together with LiveRecordCount; the two have to agree on where the
  // period ends.
  EXPECT_EQ(cfg_.PeriodBreaks[2], 6);
  // With no free slot left the file grows; a check joins the checks at its place.
  ASSERT_FALSE(state_.insertRecord(cfg_, 3, record("CHK", 700, true)));
  EXPECT_EQ(codes(), (std::vector<std::string>{"P1", "P1", "CHK", "A", "NEW", "B", "C"}));
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{5, 6, 7}));
  // A's 10.00 plus the new check's 7.00.
  EXPECT_EQ(state_.ChecksTotal, Currency::fromCents(1700));
  // At the period's end, after its last record.
  ASSERT_FALSE(state_.insertRecord(cfg_, 8, record("END", 1, false)));
  EXPECT_EQ(codes().back(), "END");
  EXPECT_EQ(cfg_.PeriodBreaks[2], 8);
  // The file is held throughout.
  EXPECT_EQ(testExclusiveOpen(dir_.file("KVAP.INV")).code, FileErrc::InUse);
}

TEST_F(RecordMovesTest, InsertsOutsideThePeriodOrTheYearAreRefused) {
  const std::string before = dir_.read("KVAP.INV");
  // Record 2 belongs to closed period 1, and 7 is past the first place after the last record. With
  // five live records the places allowed are 3 to 6.
  for (std::int32_t at : {2, 7}) EXPECT_TRUE(state_.insertRecord(cfg_, at, record("X", 1, false))) << at;
  // Just the count is raised; the file still has six records. Place 6 lies within the period, so
  // the refusal below comes from the full year.
  state_.LiveRecordCount = kMaxPayablesRecords;
  EXPECT_FALSE(state_.hasRoomForRecord());
  EXPECT_TRUE(state_.capacityReached());
  EXPECT_TRUE(state_.insertRecord(cfg_, 6, record("X", 1, false)));
  // Compares the whole file, so none of the refused inserts may have moved a record before giving
  // up.
  EXPECT_EQ(dir_.read("KVAP.INV"), before);
}

TEST_F(RecordMovesTest, ADeleteMovesLaterRecordsDownAndFreesTheLastSlot) {
  // B is removed and C moves down from 5 to 4. The file is not shortened: slot 5 gets the free
  // code and keeps C's old amount.
  ASSERT_FALSE(state_.deleteRecord(cfg_, 4));
  const std::vector<PayablesInvRec> recs = test::readInv(dir_.file("KVAP.INV"));
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_EQ(codes(), (std::vector<std::string>{"P1", "P1", "A", "C", "zzzzzzzzzz", "zzzzzzzzzz"}));
  EXPECT_EQ(recs[4].Amount, Currency::fromCents(3000));  // the former last record, marked free
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{4}));
  // B was the one marked invoice, so its 20.00 leaves the total and nothing remains.
  EXPECT_EQ(state_.MarkedTotal, Currency());
  EXPECT_EQ(state_.LiveRecordCount, 4);
  EXPECT_EQ(cfg_.PeriodBreaks[2], 4);
  // The last record: its own slot is the one freed.
  ASSERT_FALSE(state_.deleteRecord(cfg_, 4));
  EXPECT_EQ(codes(), (std::vector<std::string>{"P1", "P1", "A", "zzzzzzzzzz", "zzzzzzzzzz", "zzzzzzzzzz"}));
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{}));
  ASSERT_FALSE(state_.deleteRecord(cfg_, 3));
  EXPECT_EQ(state_.ChecksTotal, Currency());
  // Period 2 is now empty, and the live count has fallen back to the break of period 1.
  EXPECT_EQ(state_.LiveRecordCount, 2);
  // Closed periods cannot be reached.
  EXPECT_TRUE(state_.deleteRecord(cfg_, 2));
}

TEST_F(RecordMovesTest, ARenameReachesEveryLiveRecordAndNoFreeSlot) {
  PayablesInvRec freeOfA = record("A", 0, false);
  // Adds record 7 with the code A behind the live records. Matching by code over the whole file
  // would rename it too, so the rename must stop at the live count.
  dir_.write("KVAP.INV", dir_.read("KVAP.INV") + test::bytesOf(std::vector{freeOfA}));
  std::vector<int> heard;
  // Both P1 records are in closed period 1, so a rename, unlike an insert or a delete, reaches
  // back past the current period.
  ASSERT_FALSE(state_.renameVendor("P1", "PONE", [&](int percent) { heard.push_back(percent); }));
  ASSERT_FALSE(state_.renameVendor("A", "ACMECO"));
  EXPECT_EQ(codes(), (std::vector<std::string>{"PONE", "PONE", "ACMECO", "B", "C", "zzzzzzzzzz", "A"}));
  EXPECT_TRUE(heard.empty());  // fewer than 100 records
}

TEST_F(RecordMovesTest, AMarkCountsOnceInTheMarkedTotal) {
  ASSERT_FALSE(state_.setMarked(5, true));
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(5000));
  // Marking a marked invoice again must not add its amount twice: 20.00 + 30.00 stays 50.00.
  // Clearing record 4 then takes off 20.00.
  ASSERT_FALSE(state_.setMarked(5, true));
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(5000));
  ASSERT_FALSE(state_.setMarked(4, false));
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(3000));
  const std::vector<PayablesInvRec> recs = test::readInv(dir_.file("KVAP.INV"));
  EXPECT_EQ(recs[3].Marked, 0);
  // A set mark is stored as -1 and a cleared one as 0, so code reading the field should not
  // compare it with 1.
  EXPECT_EQ(recs[4].Marked, -1);
}

// The current period: ACME marked 10.00, BOLT marked 5.00, ACME unmarked 7.00, an ACME check.
TEST_F(PayablesStateTest, MarkingEveryInvoiceOrOneVendors) {
  open({record("OLD", 100, true), record("ACME", 1000, false, true), record("BOLT", 500, false, true),
        record("ACME", 700, false), record("ACME", 300, true)});
  ASSERT_EQ(build(2, {1, 5}), PayablesState::IndexBuild::Built);
  auto marks = [this] {
    std::vector<int> out;
    for (const PayablesInvRec& r : test::readInv(dir_.file("KVAP.INV"))) out.push_back(r.Marked);
    return out;
  };
  // A vendor code limits the change to that vendor, and std::nullopt takes in all of them. ACME's
  // 10.00 comes off the 15.00 marked, leaving BOLT's 5.00.
  ASSERT_FALSE(state_.markInvoices(false, std::string("ACME")));
  EXPECT_EQ(marks(), (std::vector<int>{0, 0, -1, 0, 0}));
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(500));
  ASSERT_FALSE(state_.markInvoices(true, std::nullopt));
  EXPECT_EQ(marks(), (std::vector<int>{0, -1, -1, -1, 0}));  // the check stays as it is
  // 10.00 + 5.00 + 7.00. BOLT was already marked and is counted once.
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(2200));
  ASSERT_FALSE(state_.markInvoices(false, std::nullopt));
  EXPECT_EQ(state_.MarkedTotal, Currency());
}

TEST_F(RecordMovesTest, AnInvoicePaidByHandBecomesACheckInPlace) {
  state_.LedgerCashBalance = Currency::fromCents(500000);
  const Currency before = state_.bankBalance();
  // Record 4 keeps its place in the file; its entry moves from the unpaid list to the checks, and
  // its mark is cleared so that a later check run does not pick it up.
  ASSERT_FALSE(state_.payByHand(4, "01041", 38800));
  const std::vector<PayablesInvRec> recs = test::readInv(dir_.file("KVAP.INV"));
  EXPECT_EQ(rtrimText(recs[3].VendorCode), "B");
  EXPECT_EQ(recs[3].CheckNumber, "01041");
  EXPECT_EQ(recs[3].CheckDate, 38800);
  EXPECT_EQ(recs[3].Marked, 0);
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{5}));
  EXPECT_EQ(state_.MarkedTotal, Currency());
  // B's 20.00 is now part of the checks, which lowers the bank balance by the same amount.
  EXPECT_EQ(state_.bankBalance(), before - Currency::fromCents(2000));
  // A check cannot be paid again.
  EXPECT_TRUE(state_.payByHand(4, "01042", 38800));
  EXPECT_EQ(state_.ChecksCount, 2);
}

TEST_F(RecordMovesTest, VendorActivityOverTheYear) {
  struct Case {
    std::optional<std::string> code;
    std::int64_t thisPeriod, ytd, unpaid, marked;
  } cases[] = {
      {std::nullopt, 1000, 1300, 5000, 2000},
      {"P1", 0, 300, 0, 0},
      {"B", 0, 0, 2000, 2000},
      {"NONE", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const VendorActivity a = SumVendorActivity(state_, cfg_, c.code);
    EXPECT_EQ(a.checksThisPeriod, Currency::fromCents(c.thisPeriod)) << c.code.value_or("all");
    EXPECT_EQ(a.checksYearToDate, Currency::fromCents(c.ytd)) << c.code.value_or("all");
    EXPECT_EQ(a.unpaid, Currency::fromCents(c.unpaid)) << c.code.value_or("all");
    EXPECT_EQ(a.unpaidMarked, Currency::fromCents(c.marked)) << c.code.value_or("all");
  }
}

// ACME over period 1 (paid 100.00 and 40.00) and the current period 2 (paid 60.00, unpaid
// marked 30.00, unpaid 20.00), with a check of BOLT's.
TEST_F(PayablesStateTest, TheTotalsMessageOfOneVendor) {
  open({record("ACME", 10000, true), record("ACME", 4000, true), record("ACME", 6000, true),
        record("ACME", 3000, false, true), record("ACME", 2000, false), record("BOLT", 500, true)});
  ASSERT_EQ(build(2, {2, 6}), PayablesState::IndexBuild::Built);
  const std::string b15(15, ' ');
  // Not Marked is the unpaid 50.00 less the marked 30.00. The year takes in both periods, 100.00 +
  // 40.00 + 60.00, without BOLT's 5.00. The longer amount gets 13 spaces in front instead of 15.
  EXPECT_EQ(vendorTotalsText(SumVendorActivity(state_, cfg_, "ACME")),
            "Invoices:\n" + b15 + "30.00 Marked for Payment\n" + b15 + "20.00 Not Marked\n\n" +
                "Checks, Deposits, and Adjustments:\n" + b15 + "60.00 Current Period\n" + std::string(13, ' ') +
                "200.00 Year to Date");
}

TEST(VendorTotals, OnlyAllMeansEveryVendor) {
  struct Case {
    // The quotes must come as a pair around exactly ALL. A vendor code that merely begins with
    // those letters, such as ALLIED, stays a single vendor.
    const char* answer;
    bool all;
  } cases[] = {{"ALL", true},      {"\"ALL\"", true}, {"ALLIED", false},
               {"\"ALLIED", false}, {"AL", false},     {"ACME", false}};
  for (const Case& c : cases) EXPECT_EQ(meansAllVendors(c.answer), c.all) << c.answer;
}

// ---- the marked-check run

PayablesInvRec invoice(const std::string& code, const std::string& number, std::int64_t cents) {
  PayablesInvRec r = record(code, cents, false, true);
  // Padded to the field's 14 characters, which is why the stub lines below are compared with
  // padded text as well.
  r.InvoiceNumber = fixedText(number, 14);
  return r;
}

// One check per vendor's run of marked invoices, stub lines by invoice number; a group that
// is no payment is no check, and a later invoice of its vendor goes alone.
TEST_F(PayablesStateTest, AMarkedCheckRunGroupsNumbersAndRecords) {
  const std::vector<PayablesInvRec> list = {invoice("ACME", "INV1", 10000), invoice("ACME", "INV1", 5000),
                                            invoice("ACME", "INV2", 2500), invoice("BOLT", "CR", -3000),
                                            invoice("BOLT", "INV9", 2000)};
  open(list);
  ASSERT_EQ(build(1, {5}), PayablesState::IndexBuild::Built);
  // The second argument is the number of lines a stub can hold. The list is the whole file and the
  // period starts at record 1, so positions in the plan equal record numbers here.
  const CheckRunPlan plan = planCheckRun(list, 13, "00099");
  ASSERT_EQ(plan.checks.size(), 2u);
  const PlannedCheck& acme = plan.checks[0];
  EXPECT_EQ(acme.number, "00099");
  EXPECT_EQ(acme.total, Currency::fromCents(17500));
  EXPECT_EQ(acme.positions, (std::vector<std::int32_t>{1, 2, 3}));
  // Two lines for three invoices: both INV1 amounts share one, 100.00 + 50.00.
  ASSERT_EQ(acme.lines.size(), 2u);
  EXPECT_EQ(acme.lines[0].invoiceNumber, fixedText("INV1", 14));
  EXPECT_EQ(acme.lines[0].amount, Currency::fromCents(15000));
  EXPECT_EQ(acme.lines[1].amount, Currency::fromCents(2500));
  EXPECT_EQ(plan.checks[1].vendorCode, "BOLT");
  EXPECT_EQ(plan.checks[1].number, "00100");
  // The credit of -30.00 is not set off against INV9, which gets a check for its full 20.00.
  EXPECT_EQ(plan.checks[1].positions, (std::vector<std::int32_t>{5}));
  // The skipped credit used up no number.
  EXPECT_EQ(plan.nextNumber, "00101");

  const Currency checksBefore = state_.ChecksTotal;
  const Currency markedBefore = state_.MarkedTotal;
  ASSERT_FALSE(recordCheckRun(state_, plan, 38800));
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{4}));  // CR still marked
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{1, 2, 3, 5}));
  // 175.00 for ACME and 20.00 for BOLT. The same sum has to leave MarkedTotal, or the two totals
  // would drift apart.
  EXPECT_EQ(state_.ChecksTotal - checksBefore, Currency::fromCents(19500));
  EXPECT_EQ(markedBefore - state_.MarkedTotal, Currency::fromCents(19500));
  const std::vector<PayablesInvRec> after = test::readInv(dir_.file("KVAP.INV"));
  // Zero-based places of records 1, 2, 3 and 5. Record 4, the credit, must come through untouched.
  for (int i : {0, 1, 2, 4}) {
    EXPECT_EQ(after[static_cast<std::size_t>(i)].CheckDate, 38800) << i;
    EXPECT_EQ(after[static_cast<std::size_t>(i)].Marked, 0) << i;
    EXPECT_EQ(after[static_cast<std::size_t>(i)].CheckNumber, i == 4 ? "00100" : "00099") << i;
  }
  EXPECT_EQ(after[3].Marked, -1);
  EXPECT_EQ(after[3].CheckDate, 0);
}

TEST(CheckRunNumbers, AfterTheLastNumberComesTheFirstAndAWordStays) {
  const std::vector<PayablesInvRec> list = {invoice("ACME", "A", 100), invoice("BOLT", "B", 200)};
  const CheckRunPlan wrapped = planCheckRun(list, 13, "99999");
  ASSERT_EQ(wrapped.checks.size(), 2u);
  // Numbering restarts at 00001, not 00000, and the plan reports the turn in its wrapped flag.
  EXPECT_EQ(wrapped.checks[1].number, "00001");
  EXPECT_EQ(wrapped.nextNumber, "00002");
  EXPECT_TRUE(wrapped.wrapped);
  const CheckRunPlan word = planCheckRun(list, 13, "CASH");
  // Text that is not a number cannot be counted up, so the second check carries the same word,
  // padded to five characters, and no next number is offered.
  EXPECT_EQ(word.checks[1].number, "CASH ");
  EXPECT_EQ(word.nextNumber, "");
  // A full stub leaves the vendor's further invoices to a check of their own.
  const CheckRunPlan full =
      planCheckRun({invoice("ACME", "A", 100), invoice("ACME", "B", 200), invoice("ACME", "C", 400)}, 2, "00010");
  // With room for two lines, A and B fill the first stub (1.00 + 2.00) and C goes on a second
  // check with the next number.
  ASSERT_EQ(full.checks.size(), 2u);
  EXPECT_EQ(full.checks[0].total, Currency::fromCents(300));
  EXPECT_EQ(full.checks[1].total, Currency::fromCents(400));
  EXPECT_EQ(full.checks[1].number, "00011");
}

// ---- voids

PayablesInvRec checkLine(const std::string& code, const std::string& number, std::int64_t cents) {
  PayablesInvRec r = record(code, cents, true);
  // An empty number becomes five blanks, which is how a check line without a number looks in the
  // file.
  r.CheckNumber = fixedText(number, 5);
  return r;
}

// A void returns every line of the check's number, whatever its vendor, marked for payment,
// and adds the void line after the period's last record, over the free slot.
TEST_F(PayablesStateTest, AVoidReturnsTheChecksLinesAndAddsTheVoidLine) {
  PayablesInvRec free = record("zzzzzzzzzz", 0, false);
  open({checkLine("ACME", "01041", 10000), checkLine("BOLT", "01040", 900), checkLine("ACME", "01041", 20000),
        checkLine("ZED", "01041", 5000), checkLine("ACME", "", 700), checkLine("BOLT", "", 800), free});
  ASSERT_EQ(build(1, {6}), PayablesState::IndexBuild::Built);
  const Currency bank = state_.bankBalance();
  // Starting from record 3, the void also finds records 1 and 4 by their number: 100.00 + 200.00 +
  // 50.00 = 350.00 comes back as marked unpaid invoices.
  ASSERT_EQ(state_.voidCheck(cfg_, 3, "103 "), PayablesState::VoidOutcome::Voided);
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{2, 5, 6, 7}));
  EXPECT_EQ(state_.bankBalance() - bank, Currency::fromCents(35000));
  EXPECT_EQ(state_.MarkedTotal, Currency::fromCents(35000));
  EXPECT_EQ(cfg_.PeriodBreaks[1], 7);
  const std::string inv = dir_.read("KVAP.INV");
  // Still seven records of 65 bytes, because the void line took over the free slot.
  ASSERT_EQ(inv.size(), 7u * 65);
  for (int r : {1, 3, 4}) {
    // Record r starts at byte (r - 1) * 65. The raw bytes are checked to pin the layout on disk: a
    // blank check number, a zero check date and a mark of -1 in two bytes.
    const std::string rec = inv.substr(static_cast<std::size_t>(r - 1) * 65, 65);
    EXPECT_EQ(rec.substr(48, 5), "     ") << r;
    EXPECT_EQ(rec.substr(18, 4), std::string(4, '\0')) << r;
    EXPECT_EQ(rec.substr(53, 2), "\xff\xff") << r;
  }
  const std::string v = inv.substr(6 * 65, 65);
  // The vendor is that of the check's last line, record 4, and not of record 3 from which the void
  // was started.
  EXPECT_EQ(v.substr(0, 10), "ZED       ");
  EXPECT_EQ(v.substr(22, 14), "*VOIDED CHECK*");
  EXPECT_EQ(v.substr(36, 4), "103 ");
  // The void line carries a zero amount, so it joins the checks without changing the bank balance.
  EXPECT_EQ(v.substr(40, 8), std::string(8, '\0'));
  EXPECT_EQ(v.substr(48, 5), "01041");
  // The check's invoice and due dates and its check date (38720).
  EXPECT_EQ(v.substr(10, 12), inv.substr(3 * 65 + 10, 8) + std::string("\x40\x97\0\0", 4));

  // The void line itself, and a line without a number: that line alone.
  EXPECT_EQ(state_.voidCheck(cfg_, 7, "103 "), PayablesState::VoidOutcome::AlreadyVoided);
  // Record 6 has no number either but stays a check: blank numbers must not be matched with each
  // other as one shared check.
  ASSERT_EQ(state_.voidCheck(cfg_, 5, ""), PayablesState::VoidOutcome::Voided);
  EXPECT_EQ(unpaid(), (std::vector<std::int32_t>{1, 3, 4, 5}));
  EXPECT_EQ(checks(), (std::vector<std::int32_t>{2, 6, 7, 8}));
  EXPECT_EQ(test::readInv(dir_.file("KVAP.INV"))[7].Account, "520 ");  // no cash account: the line's

  // A full year takes no void line, and nothing changes.
  state_.LiveRecordCount = kMaxPayablesRecords;
  const std::string before = dir_.read("KVAP.INV");
  // The room has to be checked before any line is returned; otherwise record 6 would become unpaid
  // with no void line to show for it.
  EXPECT_EQ(state_.voidCheck(cfg_, 6, "103 "), PayablesState::VoidOutcome::Full);
  EXPECT_EQ(dir_.read("KVAP.INV"), before);
}

}  // namespace
}  // namespace brisko::payables
