// The month's closing over files in a temporary folder: posting to the ledger, the period
// roll with the balances forward, and the automatic bills.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/ledger/ledger_cfg.h"
#include "formats/receivables/period_files.h"
#include "library/customers/customer_files.h"
#include "receivables/charge_runs.h"
#include "receivables/ledger_posting.h"
#include "receivables/month_commands.h"
#include "receivables/period_roll.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/tests/money.h"

namespace brisko::receivables {
namespace {

using namespace fixture;
namespace fs = std::filesystem;

using ::brisko::testing::money;

// Tests the steps that close a month, working on real files and checking many results byte by
// byte. The posting tests write sales codes, a ledger and an open period, collect ledger lines
// from the unposted charges, write them and then look at the ledger's transactions, its breaks and
// the charges' posting groups. The roll tests shift the numbered period files and carry the
// period's sums into the customers' balances, forward and back. The last tests turn customers'
// standing charges into entries of a chosen month. Amounts are stored in ten-thousandths, so
// 100.00 is 1000000 in the file.
ReceivablesInvRec posted(const std::string& code, std::int64_t cents, std::int16_t group) {
  ReceivablesInvRec r = charge("ACME", cents, code);
  r.PostingGroup = group;
  return r;
}

std::string bytesAt(const std::string& file, std::size_t offset, std::size_t width) { return file.substr(offset, width); }
// Takes ints because byte values above 0x7F would not be accepted in a braced list of char where
// char is signed.
std::string hex(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

class PostingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeSalesCodes(dir_.path(), {postedCode("LAB", "Labor", "400 "), postedCode("PMT", "Payment received", "110 "),
                                  postedCode("SVC", "Service calls", "400 ")});
    // The codes are held in memory, so a test that writes other sales codes has to load them
    // again.
    ASSERT_EQ(codes_.load(dir_.path()), SalesCodes::Load::Loaded);
  }
  // Posts `entries` of the open period after the checks, as the program does from the period
  // file's bytes read once; the result of the write.
  LedgerPostingTarget::WriteResult post(const std::vector<ReceivablesInvRec>& entries, PostingLines* out = nullptr) {
    writeCharges(dir_.file("KVAR.INV"), entries);
    LedgerPostingTarget target = LedgerPostingTarget::open(dir_.path(), "120");
    // EXPECT and not ASSERT, since the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_EQ(target.error(), "");
    // Opened for writing too, because a successful posting also marks the charges with their
    // posting group.
    RecordFile inv = RecordFile::open(dir_.file("KVAR.INV"), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
    std::vector<ReceivablesInvRec> live;
    readLiveCharges(inv, live);
    const RecordIndex index = scanPeriod(live).index;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(inv.readAll(bytes));
    const PostingLines lines = collectPostingLines(ConstBytes(bytes), index, codes_, target.entryAccounts(), "120 ",
                                                   dayNumberOf(2006, 3, 31));
    if (out) *out = lines;
    // The target and the period file close when this function returns, so a test can read the
    // files or post again afterwards.
    return target.write(lines, inv, index, bytes);
  }
  std::string read(const std::string& name) const { return dir_.read(name); }
  std::int16_t ledgerBreak(int p) const {
    const std::string cfg = read("KVGL.CFG");
    return LedgerCfgRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(cfg.data()), cfg.size()))
        .PeriodBreaks[p];
  }

  brisko::testing::TempFolder dir_;
  SalesCodes codes_;
};

// Of the four charges the first already has posting group 1 and is left out. The other three get
// group 2, the highest found plus one, and the reference "AR 2 ". They give three code lines and
// one change line behind the 12 transactions already there.
TEST_F(PostingTest, NewEntriesPostOneLinePerCodeInAccountOrderAfterTheBreak) {
  writeLedger(dir_.path(), {"110 ", "120 ", "400 "}, 1, {12}, 12);
  const std::string cfgBefore = read("KVGL.CFG");
  const std::string trnBefore = read("KVGL.TRN");
  PostingLines lines;
  const auto result =
      post({posted("SVC", 4000, 1), posted("SVC", 20000, 0), posted("LAB", 7500, 0), posted("PMT", -10000, 0)}, &lines);
  ASSERT_FALSE(result.error);
  ASSERT_FALSE(result.full);
  const std::string trn = read("KVGL.TRN");
  ASSERT_EQ(trn.size(), 16 * LedgerTrnRec::kLength);
  EXPECT_EQ(trn.substr(0, 12 * LedgerTrnRec::kLength), trnBefore);
  // A transaction takes 52 bytes, so the first new one, number 13, begins at 12 * 52 = 624. The
  // offsets that follow lie in it: reference at 21, date at 30, account at 34 and amount at 38.
  EXPECT_EQ(bytesAt(trn, 624, 16), "Payment received");
  EXPECT_EQ(bytesAt(trn, 645, 5), "AR 2 ");
  // 0x9797 is 38807, the day number of March 31, 2006, stored low byte first.
  EXPECT_EQ(bytesAt(trn, 654, 4), hex({0x97, 0x97, 0, 0}));
  EXPECT_EQ(bytesAt(trn, 658, 4), "110 ");
  // 0x0F4240 is 1000000, or 100.00. The payment is -100.00 in receivables and is posted with the
  // sign turned.
  EXPECT_EQ(bytesAt(trn, 662, 8), hex({0x40, 0x42, 0x0F, 0, 0, 0, 0, 0}));
  const auto line = [&](int n) { return bytesAt(trn, (n - 1) * LedgerTrnRec::kLength, LedgerTrnRec::kLength); };
  EXPECT_EQ(line(14).substr(0, 21), "Labor                ");
  // -750000, the 75.00 of labor with its sign turned.
  EXPECT_EQ(line(14).substr(34, 12), "400 " + hex({0x50, 0x8E, 0xF4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(line(15).substr(0, 21), "Service calls        ");
  // -2000000, or -200.00. The 40.00 for the same code belongs to group 1 and is not in it.
  EXPECT_EQ(line(15).substr(34, 12), "400 " + hex({0x80, 0x7B, 0xE1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(line(16).substr(0, 21), "Change in A/R Balance");
  // 0x1AB3F0 is 1750000, or 175.00: 200.00 + 75.00 - 100.00 with the sign kept. It offsets the
  // three code lines, so the posting adds up to zero.
  EXPECT_EQ(line(16).substr(34, 12), "120 " + hex({0xF0, 0xB3, 0x1A, 0, 0, 0, 0, 0}));
  EXPECT_EQ(line(16).substr(26, 4), hex({0, 0, 0, 0}));  // no year-to-date flag
  // Only the period's break changed in the ledger's settings.
  const std::string cfg = read("KVGL.CFG");
  // The break of period 1 moves from 12 to 16, by the four lines written.
  EXPECT_EQ(bytesAt(cfg, 452, 2), hex({0x10, 0}));
  EXPECT_EQ(cfg.substr(0, 452) + cfg.substr(454), cfgBefore.substr(0, 452) + cfgBefore.substr(454));
  const std::string inv = read("KVAR.INV");
  EXPECT_EQ(bytesAt(inv, 61, 2), hex({1, 0}));
  for (int n = 2; n <= 4; ++n) {
    // A charge takes 63 bytes with its posting group in the last two, so the second charge has it
    // at 63 + 61 = 124.
    EXPECT_EQ(bytesAt(inv, static_cast<std::size_t>(n - 1) * 63 + 61, 2), hex({2, 0})) << n;
  }
  EXPECT_EQ(postingCompletedText(lines.total), "Posting to KVGL completed.\n175.00 change in A/R Balance.");
  // A second posting finds nothing new.
  std::vector<ReceivablesInvRec> again;
  RecordFile inv2 = RecordFile::open(dir_.file("KVAR.INV"), ReceivablesInvRec::kLength, RecordFile::Mode::ReadOnly);
  readLiveCharges(inv2, again);
  // Without new entries there is not even a change line.
  EXPECT_TRUE(collectPostingLines(again, codes_, {"110 ", "120 ", "400 "}, "120 ", 1).lines.empty());
}

// Runs each case through both forms of collectPostingLines, once from records and once from the
// period file's bytes, and expects identical lines. The expected lists are in account order with
// the change line last, whatever its account.
TEST_F(PostingTest, LinesAreMergedPerCodeAndBalanceWithTheChangeLine) {
  writeSalesCodes(dir_.path(), {postedCode("A", "Code A", "400 "), postedCode("B", "Code B", "300 "),
                                postedCode("P", "Code P", "101 "), postedCode("C", "Code C", "400 ")});
  // Loaded again because SetUp's codes are still in memory.
  ASSERT_EQ(codes_.load(dir_.path()), SalesCodes::Load::Loaded);
  const std::vector<std::string> chart = {"101 ", "120 ", "300 ", "400 "};
  struct Case {
    std::vector<ReceivablesInvRec> entries;
    std::vector<std::pair<std::string, std::int64_t>> lines;  // account and cents
    std::string reference;
  };
  // In the first case code A collects 10.00 + 5.00 and posts -15.00, B posts -7.00 and P posts
  // 12.00. The change line takes the remaining 10.00. In the later cases, entries with a group
  // other than 0 add nothing to the amounts but still decide the next group number.
  const Case cases[] = {
      {{posted("A", 1000, 0), posted("B", 700, 0), posted("A", 500, 0), posted("P", -1200, 0)},
       {{"101 ", 1200}, {"300 ", -700}, {"400 ", -1500}, {"120 ", 1000}},
       "AR 1 "},
      // Entries that cancel out post their code lines and no change line.
      {{posted("A", 1000, 0), posted("P", -1000, 0)}, {{"101 ", 1000}, {"400 ", -1000}}, "AR 1 "},
      {{posted("A", 1000, 1), posted("A", 1000, 2), posted("A", 300, 0)}, {{"400 ", -300}, {"120 ", 300}}, "AR 3 "},
      {{posted("A", 1000, 123), posted("A", 300, 0)}, {{"400 ", -300}, {"120 ", 300}}, "AR 12"},
      // Two codes on one account: the table's order, not the entries'.
      {{posted("C", 200, 0), posted("A", 1000, 0), posted("C", 50, 0)},
       {{"400 ", -1000}, {"400 ", -250}, {"120 ", 1250}},
       "AR 1 "},
  };
  for (const Case& c : cases) {
    const PostingLines got = collectPostingLines(c.entries, codes_, chart, "120 ", 1);
    ASSERT_EQ(got.lines.size(), c.lines.size()) << c.reference;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(got.lines[i].Account, c.lines[i].first) << c.reference << " " << i;
      EXPECT_EQ(got.lines[i].Amount, money(c.lines[i].second)) << c.reference << " " << i;
      // The reference is compared at the five characters it has in the file. Group 124 would give
      // "AR 124", which is cut to "AR 12".
      EXPECT_EQ(fixedText(got.lines[i].Reference, 5), c.reference);
    }
    // The same lines from the period file's bytes, read by the index.
    constexpr std::size_t kLength = ReceivablesInvRec::kLength;
    std::vector<std::uint8_t> bytes(c.entries.size() * kLength);
    RecordIndex index;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      c.entries[i].encode(Bytes(bytes).subspan(i * kLength, kLength));
      // Index entries are record numbers counted from 1, while the byte offsets above count from
      // 0.
      index.add(static_cast<std::int32_t>(i + 1));
    }
    const PostingLines fromBytes = collectPostingLines(ConstBytes(bytes), index, codes_, chart, "120 ", 1);
    ASSERT_EQ(fromBytes.lines.size(), got.lines.size()) << c.reference;
    for (std::size_t i = 0; i < got.lines.size(); ++i) {
      EXPECT_EQ(fromBytes.lines[i].encode(), got.lines[i].encode()) << c.reference << " " << i;
    }
  }
  // The first fault found stops the posting.
  writeSalesCodes(dir_.path(), {postedCode("A", "Code A", "400 "), postedCode("N", "No account", ""),
                                postedCode("X", "Elsewhere", "999 ")});
  ASSERT_EQ(codes_.load(dir_.path()), SalesCodes::Load::Loaded);
  EXPECT_EQ(collectPostingLines({posted("ZZ", 100, 0)}, codes_, chart, "120 ", 1).error, "Sales Code 'ZZ' not found");
  // The code "a" is found as "A", so the search stops at N and not at the first entry.
  EXPECT_EQ(collectPostingLines({posted("a", 100, 0), posted("N", 100, 0)}, codes_, chart, "120 ", 1).error,
            "No GL account found for Sales Code N");
  EXPECT_EQ(collectPostingLines({posted("X", 100, 0)}, codes_, chart, "120 ", 1).error, "Account 999 not found in COA");
}

// When a later period already has a break, new lines cannot go before it. In the second case the
// current period is 2, but period 3 ends at 90, so the lines go to period 3 after record 90. With
// no breaks at all they start at the beginning of the current period.
TEST_F(PostingTest, TheLinesGoAfterTheLastBreakFromTheCurrentPeriodOn) {
  struct Case {
    std::int16_t period;
    std::vector<std::int16_t> breaks;
    int target;
    std::int32_t after;
  };
  for (const Case& c : {Case{2, {40, 75}, 2, 75}, Case{2, {40, 75, 90}, 3, 90}, Case{1, {}, 1, 0}}) {
    // The ledger gets as many transactions as its last break, so the new lines follow directly on
    // the old ones.
    writeLedger(dir_.path(), {"110 ", "120 ", "400 "}, c.period, c.breaks, c.breaks.empty() ? 0 : c.breaks.back());
    {
      // The block closes this target before post() opens the ledger, since a target holds the
      // ledger as long as it lives.
      const LedgerPostingTarget target = LedgerPostingTarget::open(dir_.path(), "120");
      ASSERT_EQ(target.error(), "");
      EXPECT_EQ(target.period(), c.target);
      EXPECT_EQ(target.lastBreak(), c.after);
    }
    ASSERT_FALSE(post({posted("SVC", 1000, 0)}).error);
    // One sales code makes two lines, its own and the change line.
    EXPECT_EQ(ledgerBreak(c.target), c.after + 2);
    EXPECT_EQ(read("KVGL.TRN").size(), static_cast<std::size_t>(c.after + 2) * LedgerTrnRec::kLength);
  }
}

// Starts each case from a good ledger, spoils one thing and expects open() to report it without
// touching the transactions or settings. Two holders of the ledger and a full ledger follow as
// separate steps.
TEST_F(PostingTest, ARefusedPostingChangesNoByte) {
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string error;
  };
  // Replaces the chart with account 400 and one other record, which is either 120 as a title or an
  // account marked as deleted.
  const auto coa = [this](std::int16_t titleType, const std::string& account) {
    LedgerCoaRec r;
    r.Account = account;
    r.TitleType = titleType;
    LedgerCoaRec entry;
    entry.Account = "400 ";
    brisko::testing::writeFile(dir_.file("KVGL.COA"), fileOf(std::vector<LedgerCoaRec>{entry, r}, LedgerCoaRec::kLength));
  };
  // Changes the settings that writeLedger has just written, so it can only run after it. Slots not
  // named in `table` keep their breaks.
  const auto cfg = [this](std::int16_t period, std::vector<std::pair<int, std::int16_t>> table) {
    std::string raw = read("KVGL.CFG");
    LedgerCfgRec c = LedgerCfgRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
    c.CurrentPeriod = period;
    for (const std::pair<int, std::int16_t>& slot : table) c.PeriodBreaks[slot.first] = slot.second;
    const std::vector<std::uint8_t> bytes = c.encode();
    brisko::testing::writeFile(dir_.file("KVGL.CFG"), std::string(bytes.begin(), bytes.end()));
  };
  // Two cases sit right next to the accepted values: a period of 0, and a break at 13 in a ledger
  // of 12 transactions. In the case with breaks 12 and 5, the break of period 2 lies before that
  // of period 1.
  const Case cases[] = {
      {"title", [&] { coa(1, "120 "); }, "Invalid KVGL A/R account. Enter a valid account on the Configure screen"},
      {"deleted", [&] { coa(0, "dEL "); }, "Invalid KVGL A/R account. Enter a valid account on the Configure screen"},
      {"old ledger", [this] { brisko::testing::writeFile(dir_.file("KVGL.CFG"), std::string(1000, ' ')); },
       "Must use the current version of KVGL (1000)"},
      {"no ledger settings", [this] { fs::remove(dir_.file("KVGL.CFG")); }, "Must use the current version of KVGL (0)"},
      {"period 0", [&] { cfg(0, {}); }, "Invalid KVGL.CFG"},
      {"period 16", [&] { cfg(16, {}); }, "Invalid KVGL.CFG"},
      {"break below an earlier one", [&] { cfg(2, {{1, 12}, {2, 5}}); }, "Invalid KVGL.CFG"},
      {"break past the ledger's records", [&] { cfg(1, {{1, 13}}); }, "Invalid KVGL.CFG"},
  };
  for (const Case& c : cases) {
    writeLedger(dir_.path(), {"110 ", "120 ", "400 "}, 1, {12}, 12);
    // Runs after writeLedger, which would otherwise overwrite the damage. The files are read after
    // it, so the comparison is with the damaged state.
    c.arrange();
    const std::string trn = read("KVGL.TRN");
    const std::string settings = read("KVGL.CFG");
    const LedgerPostingTarget target = LedgerPostingTarget::open(dir_.path(), "120");
    EXPECT_EQ(target.error(), c.error) << c.name;
    EXPECT_EQ(read("KVGL.TRN"), trn) << c.name;
    EXPECT_EQ(read("KVGL.CFG"), settings) << c.name;
  }
  // The ledger running: its transactions held elsewhere.
  writeLedger(dir_.path(), {"110 ", "120 ", "400 "}, 1, {12}, 12);
  {
    // Even a handle opened just for reading is enough for the ledger to count as in use.
    RecordFile held = RecordFile::open(dir_.file("KVGL.TRN"), LedgerTrnRec::kLength, RecordFile::Mode::ReadOnly);
    ASSERT_TRUE(held.isOpen());
    EXPECT_TRUE(LedgerPostingTarget::open(dir_.path(), "120").ledgerOpen());
  }
  // While a posting holds the ledger, another cannot start.
  {
    const LedgerPostingTarget first = LedgerPostingTarget::open(dir_.path(), "120");
    ASSERT_EQ(first.error(), "");
    EXPECT_TRUE(LedgerPostingTarget::open(dir_.path(), "120").ledgerOpen());
  }
  // A ledger too full for the lines takes none of them.
  writeLedger(dir_.path(), {"110 ", "120 ", "400 "}, 1, {32758}, 32758);
  const std::string trn = read("KVGL.TRN");
  const std::string settings = read("KVGL.CFG");
  // Three codes and the change line need four records, which would bring the ledger to 32762, more
  // than it takes. The answer is `full` and not an error.
  const auto result = post({posted("SVC", 20000, 0), posted("LAB", 7500, 0), posted("PMT", -10000, 0)});
  EXPECT_TRUE(result.full);
  EXPECT_EQ(read("KVGL.TRN"), trn);
  EXPECT_EQ(read("KVGL.CFG"), settings);
  // The charges keep group 0, so they can still be posted later.
  EXPECT_EQ(bytesAt(read("KVAR.INV"), 61, 2), hex({0, 0}));
}

// ---- the period roll

class RollTest : public ::testing::Test {
 protected:
  // The customer file is closed here, while the temporary folder still exists.
  void TearDown() override { customers_.closeFile(); }
  void openCustomers(const std::vector<CustomerRec>& list) {
    writeCustomers(dir_.path(), list);
    ASSERT_TRUE(customers_.openCustomerFile(dir_.path()));
    // The positions that sumsOf and balances use come from this index, so it is built as soon as
    // the file is open.
    customers_.buildCustomerIndex();
  }
  // Adds up a period file per customer position. The sums fit the index as it is at this moment,
  // so they are taken anew for each call of carryBalances.
  CustomerPeriodSums sumsOf(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(readPeriodFile(dir_.file(file), bytes));
    return sumPeriodByCustomer(liveCharges(ConstBytes(bytes)), static_cast<std::int32_t>(customers_.index().size()),
                               [this](const std::string& code) { return customers_.customerPosition(code); });
  }
  std::vector<std::string> balances() {
    std::vector<std::string> out;
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(customers_.index().size()); ++p) {
      CustomerRec c;
      customers_.getCustomer(p, c);
      // Raw amounts are ten-thousandths, so dividing by 100 gives cents: 10.00 reads as "ACME
      // 1000". The list is in index order, where "~ACME" comes after the letters although it was
      // written first.
      out.push_back(rtrimText(c.Code) + " " + std::to_string(c.BalanceForward.raw() / 100));
    }
    return out;
  }
  brisko::testing::TempFolder dir_;
  CustomerFiles customers_;
};

// Each file holds its own number, so its content shows where it came from after the shift. Files 0
// to 30 exist in both kinds, 62 in all.
TEST_F(RollTest, ThePeriodFilesMoveOneNumberBackAndTheOldestGoes) {
  for (int n = 0; n <= 30; ++n) {
    dir_.write(TransFileName(n), "inv" + std::to_string(n));
    dir_.write(LineFileName(n), "lin" + std::to_string(n));
  }
  // A damaged number of periods to keep moves nothing: the open period would be the oldest.
  for (int keep : {0, -4, 100}) {
    EXPECT_TRUE(shiftPeriodFiles(dir_.path(), keep).error) << keep;
    EXPECT_EQ(dir_.read("KVAR.INV"), "inv0") << keep;
  }
  const PeriodShift shift = shiftPeriodFiles(dir_.path(), 30);
  ASSERT_FALSE(shift.error) << shift.name;
  EXPECT_FALSE(dir_.exists("KVAR.INV"));
  EXPECT_FALSE(dir_.exists("KVAR.LIN"));
  EXPECT_EQ(dir_.read("KVAR01.INV"), "inv0");
  EXPECT_EQ(dir_.read("KVAR01.LIN"), "lin0");
  EXPECT_EQ(dir_.read("KVAR30.INV"), "inv29");
  EXPECT_EQ(dir_.read("KVAR30.LIN"), "lin29");
  // Numbers 1 to 30 of both kinds remain. The count also shows that the oldest pair was not left
  // behind under another name.
  EXPECT_EQ(dir_.entryCount(), 60);
}

// A folder that is not empty cannot be replaced by a renamed file, so it stops the shift partway.
// KVAR05.INV blocks the place that period 4 would move to. KVAROLD.LIN blocks the place where the
// oldest .LIN is put aside, so the .INV moves made before it have to be taken back.
TEST_F(RollTest, SomethingInTheWayLeavesEveryFileAsItWas) {
  for (int n = 0; n <= 4; ++n) {
    dir_.write(TransFileName(n), "inv" + std::to_string(n));
    dir_.write(LineFileName(n), "lin" + std::to_string(n));
  }
  struct Case {
    std::string name;  // a non-empty folder of that name
  };
  for (const Case& c : {Case{"KVAR05.INV"}, Case{"KVAROLD.LIN"}}) {
    fs::create_directories(dir_.file(c.name + "/inside"));
    if (c.name == "KVAROLD.LIN") dir_.write("KVAR30.LIN", "oldest");  // put aside last, after the .INV moves
    const PeriodShift shift = shiftPeriodFiles(dir_.path(), 30);
    EXPECT_TRUE(shift.error) << c.name;
    for (int n = 0; n <= 4; ++n) {
      EXPECT_EQ(dir_.read(TransFileName(n)), "inv" + std::to_string(n)) << c.name;
      EXPECT_EQ(dir_.read(LineFileName(n)), "lin" + std::to_string(n)) << c.name;
    }
    // Clears the way again, so that the next case fails for its own reason alone.
    fs::remove_all(dir_.file(c.name));
  }
  EXPECT_EQ(dir_.read("KVAR30.LIN"), "oldest");
}

TEST_F(RollTest, BalancesForwardFollowThePeriodAndSettledTildeCustomersGo) {
  openCustomers({customer("~ACME", 1000), customer("ACME", 1000), customer("BAKER", 5000)});
  writeCharges(dir_.file("KVAR.INV"),
               {charge("~ACME", -1000), charge("ACME", -1000), charge("BAKER", 2500), charge("GONE", 9900)});
  writeCharges(dir_.file("KVAR01.INV"), {charge("BAKER", 700), charge("BAKER", -200)});
  const std::vector<std::string> first = balances();
  // Back to the period before and forward again: every balance as it was.
  ASSERT_TRUE(carryBalances(customers_, sumsOf("KVAR01.INV"), false, false));
  EXPECT_EQ(balances(), (std::vector<std::string>{"ACME 1000", "BAKER 4500", "~ACME 1000"}));
  ASSERT_TRUE(carryBalances(customers_, sumsOf("KVAR01.INV"), true, false));
  EXPECT_EQ(balances(), first);
  // Going forward into the open period deletes nobody.
  ASSERT_TRUE(carryBalances(customers_, sumsOf("KVAR.INV"), true, false));
  // ACME and ~ACME come to 10.00 - 10.00 = 0.00, and BAKER to 50.00 + 25.00 = 75.00.
  EXPECT_EQ(balances(), (std::vector<std::string>{"ACME 0", "BAKER 7500", "~ACME 0"}));
  // Takes the open period off again, so that the closing below starts from the first balances and
  // does not count it twice.
  ASSERT_TRUE(carryBalances(customers_, sumsOf("KVAR.INV"), false, false));
  // Closing the open period: ~ACME settled is gone, ACME stays at 0.00; GONE's entry goes nowhere.
  ASSERT_TRUE(carryBalances(customers_, sumsOf("KVAR.INV"), true, true));
  // Rebuilt because a customer has left the file and the old positions no longer hold.
  customers_.buildCustomerIndex();
  EXPECT_EQ(balances(), (std::vector<std::string>{"ACME 0", "BAKER 7500"}));
}

TEST(WhereAmI, TheMessageNamesThePeriodAndWhatIsAvailable) {
  EXPECT_EQ(whereAmIText(0, 4, 2, "03/31/06"),
            "Editing current period data\n\n4 transactions\n\n2 prior period(s) available\n\nLast Backup:  03/31/06");
  // rfind with position 0 matches at the start of the text only. One period is "period" and two
  // are "periods".
  EXPECT_EQ(whereAmIText(1, 0, 0, "").rfind("Editing data from 1 period ago\n\n0 transactions", 0), 0u);
  EXPECT_EQ(whereAmIText(2, 0, 0, "").substr(0, 31), "Editing data from 2 periods ago");
  EXPECT_NE(whereAmIText(2, 0, 0, "").find("Last Backup:  unknown"), std::string::npos);
  brisko::testing::TempFolder dir;
  for (const char* name : {"KVAR.INV", "KVAR01.INV", "KVAR02.INV", "KVAR04.INV"}) dir.write(name, "");
  // Counting stops at the first gap: 01 and 02 are there, 03 is missing, so 04 does not count. The
  // open period is not a prior one.
  EXPECT_EQ(periodsOnFile(dir.path(), 30), 2);
  // The number of periods to keep limits the count as well.
  EXPECT_EQ(periodsOnFile(dir.path(), 1), 1);
}

// ---- automatic bills

TEST(AutoBill, StandingChargesBecomeEntriesOfTheMonth) {
  brisko::testing::TempFolder dir;
  CustomerRec acme = customer("ACME", 0, 2);
  acme.AutoAmount1 = money(4500);
  acme.AutoSalesCode1 = "SVC";
  acme.AutoDay1 = 31;
  // This second charge of 0.01 has no day set, and it makes no entry: with it the run would come
  // to 54.99.
  acme.AutoAmount2 = money(1);
  acme.AutoSalesCode2 = "SVC";
  CustomerRec baker = customer("BAKER");
  baker.AutoAmount1 = money(-2);
  baker.AutoSalesCode1 = "SVC";
  baker.AutoDay1 = 15;
  baker.AutoAmount2 = money(9900);  // no sales code: no entry
  CustomerRec carter = customer("CARTER", 0, 2);
  carter.AutoAmount1 = money(1000);
  carter.AutoSalesCode1 = "PRT";
  carter.AutoDay1 = 29;
  writeCharges(dir.file("KVAR.INV"), {charge("ACME", 100)});
  RecordFile inv = RecordFile::open(dir.file("KVAR.INV"), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
  std::vector<ReceivablesInvRec> live;
  readLiveCharges(inv, live);
  // Scanned before the run, because addAutoBills carries these totals and the index forward as it
  // adds entries.
  PeriodTotals period = scanPeriod(live);
  CustomerBook book;
  book.customers = {acme, baker, carter};
  AutoBillRun run;
  run.year = 2007;
  run.month = 2;
  run.names = {"Monthly 1", "Monthly 2"};
  // Codes may arrive padded to their field width, so they are trimmed before the comparison. No
  // value means that the code is unknown.
  run.codeTaxable = [](const std::string& code) -> std::optional<bool> {
    if (rtrimText(code) == "SVC") return false;
    if (rtrimText(code) == "PRT") return true;
    return std::nullopt;
  };
  const ChargeRunResult result = addAutoBills(inv, period, book, run);
  EXPECT_FALSE(result.error);
  // 45.00 for ACME, -0.02 for BAKER and 10.00 for CARTER.
  EXPECT_EQ(chargeRunMessage("Auto Bill Total: ", result), "Auto Bill Total: 54.98");
  EXPECT_EQ(period.index.count(), 4);
  // The 1.00 already in the period counts here, but not in the run's own total. Credits are kept
  // apart from charges.
  EXPECT_EQ(period.charges, money(100 + 4500 + 1000));
  EXPECT_EQ(period.credits, money(-2));
  // Closed before the file is read back by name.
  inv.close();
  const std::string file = dir.read("KVAR.INV");
  ASSERT_EQ(file.size(), 4u * 63);
  // Bytes 63 to 125 are the second record, the first one added by the run.
  const std::string a = file.substr(63, 63);
  EXPECT_EQ(a.substr(0, 10), "ACME      ");
  // 0x98E5 is 39141, February 28, 2007: day 31 is brought back to the last day of the month.
  EXPECT_EQ(a.substr(10, 4), hex({0xE5, 0x98, 0, 0}));
  EXPECT_EQ(a.substr(14, 4), "SVC ");
  EXPECT_EQ(a.substr(18, 8), hex({0xD0, 0xDD, 0x06, 0, 0, 0, 0, 0}));
  EXPECT_EQ(a.substr(26, 14), "Monthly 1     ");
  EXPECT_EQ(a.substr(55, 2), hex({0, 0}));  // a code that is not taxable
  const std::string b = file.substr(126, 63);
  EXPECT_EQ(b.substr(0, 10), "BAKER     ");
  // 0x98D8 is 39128, February 15, a day that the month has and that stays as it is.
  EXPECT_EQ(b.substr(10, 4), hex({0xD8, 0x98, 0, 0}));
  // -200 in ten-thousandths, or -0.02. A negative standing amount is billed as a credit.
  EXPECT_EQ(b.substr(18, 8), hex({0x38, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  const std::string c = file.substr(189, 63);
  EXPECT_EQ(c.substr(0, 10), "CARTER    ");
  EXPECT_EQ(c.substr(10, 4), hex({0xE5, 0x98, 0, 0}));  // the 29th of February 2007 is the 28th
  EXPECT_EQ(c.substr(55, 2), hex({2, 0}));              // taxable for tax type 2, not yet taxed
  EXPECT_EQ(c.substr(44, 2), hex({0, 0}));
}

// Typed numbers arrive as doubles. A month is rounded, so 1.6 is 2, and one above 12 becomes 12,
// while zero and negative numbers give no month.
TEST(AutoBill, TypedMonthsAndYears) {
  const std::pair<double, std::optional<int>> months[] = {{2, 2}, {14, 12}, {0, std::nullopt}, {-3, std::nullopt},
                                                          {1.6, 2}};
  for (const auto& [typed, month] : months) EXPECT_EQ(autoBillMonth(typed), month) << typed;
  // Two-digit years turn at 80: 79 is 2079 and 80 is 1980. Four digits are taken as typed.
  const std::pair<double, std::optional<int>> years[] = {
      {5, 2005}, {95, 1995}, {79, 2079}, {80, 1980}, {2006, 2006}, {0, std::nullopt}, {-7, std::nullopt}};
  for (const auto& [typed, year] : years) EXPECT_EQ(autoBillYear(typed), year) << typed;
  EXPECT_EQ(autoBillQuestion(2007, 2), "Post Auto Bill entries dated\nFebruary 2007?");
  EXPECT_EQ(autoBillQuestion(2005, 12), "Post Auto Bill entries dated\nDecember 2005?");
}

}  // namespace
}  // namespace brisko::receivables
