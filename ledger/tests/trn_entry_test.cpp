// The transaction screen's logic over a real KVGL.TRN and KVGL.CFG in a temp folder:
// record moves, the period table on disk after every change, totals and the grid states.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "shell/entry_grid.h"
#include "ledger/trn_entry.h"
#include "ledger/trn_period.h"
#include "runtime/day_date.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::ledger;
using brisko::shell::EntryGrid;
using brisko::shell::GridState;
using brisko::shell::kCursorRow;
using brisko::shell::kGridRows;

// Values land from slot 1 on, so period p covers records b[p-1]+1 to b[p]: breaksOf({10, 20})
// gives period 2 the records 11 to 20. An empty list leaves the table as constructed.
PeriodBreaks breaksOf(std::initializer_list<int> values) {
  PeriodBreaks b;
  int p = 1;
  for (int s : values) b[p++] = static_cast<std::int16_t>(s);
  return b;
}

// The text fields are set without padding, so tests compare either a text cut at the first blank
// or one that has gone through padAccount or entryFromBoxes. The fixed date is the "03/01/06" that
// the find test looks for.
LedgerTrnRec entry(const std::string& description, double amount, const std::string& reference = "",
                   const std::string& account = "103") {
  LedgerTrnRec r;
  r.Description = description;
  r.Reference = reference;
  r.Account = account;
  r.TrnDate = dayNumberOf(2006, 3, 1);
  r.Amount = Currency::fromDouble(amount);
  return r;
}

// The period works on the fixture's file, configuration and live count, and the tests read
// trnCount_ back after a change. Those members therefore have to be set before period_ is built
// and must outlive it.
class TrnPeriodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("trn_period_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_.string() + "/";
  }
  void TearDown() override {
    // The period goes first because it was built on file_; the file is closed before its folder is
    // deleted.
    period_.reset();
    file_.close();
    fs::remove_all(dir_);
  }

  // KVGL.TRN of `records` entries named "r1", "r2", ... (the last `freeSlots` of them free
  // slots) and a configuration with the breaks and current period.
  void make(const PeriodBreaks& breaks, int current, int records, int freeSlots = 0) {
    {
      RecordFile f = RecordFile::open(path_ + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
      for (int n = 1; n <= records; ++n) {
        LedgerTrnRec r = entry("r" + std::to_string(n), n);
        // With 120 records and 20 free slots, 101 to 120 get the free-slot account and 1 to 100
        // stay live.
        if (n > records - freeSlots) r.Account = "dEL ";
        f.write(n, r.encode());
      }
    }
    LedgerCfgRec cfg = LedgerCfgRec::fromBytes(upgradeLedgerCfg({}));
    cfg.PeriodBreaks = breaks;
    cfg.CurrentPeriod = static_cast<std::int16_t>(current);
    // The configuration is set up in memory only. KVGL.CFG appears in the folder once a change is
    // stored, which lets the tests use its presence as proof of a write.
    config_ = shell::ConfigRecord(shell::ProgramKind::Ledger, cfg.encode());
    file_ = RecordFile::open(path_ + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
    // The live count comes from the breaks, not from the file length, which also counts free
    // slots.
    trnCount_ = trnCount(breaks);
    period_ = std::make_unique<TrnPeriod>(file_, config_, path_, trnCount_);
  }
  // Decodes the file itself rather than asking config_, so a change that reached only the memory
  // copy does not pass.
  PeriodBreaks breaksOnDisk() {
    std::ifstream in(dir_ / "KVGL.CFG", std::ios::binary);
    std::vector<std::uint8_t> raw{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(raw.size(), LedgerCfgRec::kLength);
    return LedgerCfgRec::fromBytes(raw).PeriodBreaks;
  }
  // Reads by absolute record number through readAny and cuts at the first blank, which turns a
  // padded "r13" back into "r13". A text without a blank comes back whole.
  std::string description(int n) {
    LedgerTrnRec r;
    EXPECT_TRUE(period_->readAny(n, r)) << n;
    return r.Description.substr(0, r.Description.find(' '));
  }

  fs::path dir_;
  std::string path_;
  RecordFile file_;
  shell::ConfigRecord config_{shell::ProgramKind::Ledger, {}};
  std::int32_t trnCount_ = 0;
  std::unique_ptr<TrnPeriod> period_;
};

TEST_F(TrnPeriodTest, InsertMovesLaterRecordsAndWritesTheTableAtOnce) {
  struct Case {
    PeriodBreaks breaks;
    int current;
    int records, freeSlots;
    int at;
    PeriodBreaks want;
    std::uintmax_t wantBytes;
  };
  // Inserting at 15 falls in period 2 (11 to 20), so 20 becomes 21 and 35 becomes 36 while the 10
  // before it stays. With breaks 40, 40, 50 the empty period 2 can only take record 41. Sizes are
  // records times 52 bytes.
  const Case cases[] = {
      // A middle period: every later break moves, the unused slot stays 0.
      {breaksOf({10, 20, 35}), 2, 35, 0, 15, breaksOf({10, 21, 36}), 36 * 52},
      // The end of the last period reuses the first free slot; the file keeps its length.
      {breaksOf({100}), 1, 120, 20, 101, breaksOf({101}), 120 * 52},
      // An empty year.
      {breaksOf({}), 1, 0, 0, 1, breaksOf({1}), 52},
      // An empty period between two others.
      {breaksOf({40, 40, 50}), 2, 50, 0, 41, breaksOf({40, 41, 51}), 51 * 52},
  };
  for (const Case& c : cases) {
    make(c.breaks, c.current, c.records, c.freeSlots);
    // Remembers the record that has to move up by one. It stays empty when the insert goes just
    // past the last live record, as with 101 after 100, since nothing moves there.
    const std::string before = c.at <= trnCount(c.breaks) ? description(c.at) : "";
    ASSERT_TRUE(period_->insert(c.at, entry("new", 1))) << c.at;
    EXPECT_EQ(breaksOnDisk(), c.want) << c.at;
    EXPECT_EQ(trnCount_, trnCount(c.want));
    EXPECT_EQ(fs::file_size(dir_ / "KVGL.TRN"), c.wantBytes);
    EXPECT_EQ(description(c.at), "new");
    if (!before.empty()) {
      EXPECT_EQ(description(c.at + 1), before);
    }
    // Each case needs an empty folder, or make() would meet the files of the case before. The last
    // SetUp leaves a folder for the framework's own TearDown to remove.
    TearDown();
    SetUp();
  }
}

TEST_F(TrnPeriodTest, RemoveLeavesAFreeSlotAndWritesTheTableAtOnce) {
  make(breaksOf({10, 20, 21}), 3, 21);
  ASSERT_TRUE(period_->remove(21));
  EXPECT_EQ(breaksOnDisk(), breaksOf({10, 20, 20}));
  EXPECT_EQ(trnCount_, 20);
  // 21 records of 52 bytes are 1092, so the file is not shortened. Record 21 starts at byte 1040
  // and its account 34 bytes later, at 1074.
  EXPECT_EQ(fs::file_size(dir_ / "KVGL.TRN"), 1092u);
  std::ifstream in(dir_ / "KVGL.TRN", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes.substr(1074, 4), "dEL ");
  EXPECT_EQ(bytes.substr(1040, 3), "r21");  // the slot keeps its other fields
}

TEST_F(TrnPeriodTest, RemoveInsideAPeriodMovesTheYearDown) {
  // Period 2 is empty, yet its break has to fall along with that of period 1; if it stayed at 40,
  // it would claim a record that is no longer live.
  make(breaksOf({40, 40}), 1, 40);
  ASSERT_TRUE(period_->remove(12));
  EXPECT_EQ(breaksOnDisk(), breaksOf({39, 39}));
  EXPECT_EQ(description(12), "r13");
  EXPECT_EQ(description(39), "r40");
}

TEST_F(TrnPeriodTest, ChangesOutsideTheCurrentPeriodOrBeyondCapacityAreRefused) {
  // Period 2 holds 11 to 20, so inserts may go from 11 to 21. Records 3, 5 and 10 belong to period
  // 1, and 22 would leave a gap after the last record.
  make(breaksOf({10, 20}), 2, 20);
  EXPECT_FALSE(period_->insert(5, entry("x", 1)));   // period 1
  EXPECT_FALSE(period_->remove(10));
  EXPECT_FALSE(period_->insert(22, entry("x", 1)));  // past the end of the range
  EXPECT_FALSE(period_->write(3, entry("x", 1)));
  EXPECT_EQ(trnCount_, 20);
  EXPECT_FALSE(fs::exists(dir_ / "KVGL.CFG"));  // nothing was written

  make(breaksOf({kLedgerMaxTransactions}), 1, 0);
  // The position right after the last record would normally be accepted, so here it is the full
  // table that causes the refusal.
  EXPECT_FALSE(period_->insert(kLedgerMaxTransactions + 1, entry("x", 1)));
}

// The two limits differ on purpose of the check: at 32759 inserts are already refused although
// capacityReached still says no; it turns true at 32760.
TEST(TrnLimits, InsertsStopAtTheFileCapacity) {
  EXPECT_TRUE(insertAllowed(32758));
  EXPECT_FALSE(insertAllowed(32759));
  EXPECT_FALSE(capacityReached(32759));
  EXPECT_TRUE(capacityReached(32760));
}

// A record source in memory, for the grid's own rules.
class VectorSource : public RecordSource<LedgerTrnRec> {
 public:
  // Record numbers start at `first`, and each name carries its number so that a moved record can
  // be recognised. A count of 0 gives last() == first() - 1, the form an empty range takes.
  VectorSource(std::int32_t first, int count) : first_(first) {
    for (int i = 0; i < count; ++i) recs.push_back(entry("r" + std::to_string(first + i), 1));
  }
  std::int32_t first() const override { return first_; }
  std::int32_t last() const override { return first_ + static_cast<std::int32_t>(recs.size()) - 1; }
  bool read(std::int32_t n, LedgerTrnRec& r) const override {
    if (n < first() || n > last()) return false;
    r = recs[static_cast<std::size_t>(n - first_)];
    return true;
  }
  bool write(std::int32_t n, const LedgerTrnRec& r) override {
    if (n < first() || n > last()) return false;
    recs[static_cast<std::size_t>(n - first_)] = r;
    return true;
  }
  // No range check here: n must lie between first() and last() + 1, where the upper end appends.
  bool insert(std::int32_t n, const LedgerTrnRec& r) override {
    recs.insert(recs.begin() + (n - first_), r);
    return true;
  }
  bool remove(std::int32_t n) override {
    recs.erase(recs.begin() + (n - first_));
    return true;
  }
  std::string name(std::int32_t n) const { return recs[static_cast<std::size_t>(n - first_)].Description; }
  std::vector<LedgerTrnRec> recs;

 private:
  std::int32_t first_;
};

TEST(EntryGrid, RowsShowOnlyRecordsOfTheRange) {
  VectorSource src(1, 11);
  EntryGrid<LedgerTrnRec> grid(src);
  // Scrolling to record 5 puts it on row 9, so row r shows record r - 4. Rows 0 to 4 come before
  // the first record. The scroll range ends at 12, one past the 11 records, to reach the empty
  // row.
  grid.fullScroll(5);
  for (int row = 0; row < kGridRows; ++row) {
    EXPECT_EQ(grid.inRange(grid.recordOfRow(row)), row >= 5) << row;
  }
  EXPECT_EQ(grid.recordOfRow(5), 1);
  EXPECT_EQ(grid.recordOfRow(14), 10);
  EXPECT_EQ(grid.scrollMax(), 12);
}

TEST(EntryGrid, InsertCommitsMoveLaterRecordsAndStayOnTheNextRow) {
  VectorSource src(1, 30);
  EntryGrid<LedgerTrnRec> grid(src);
  grid.fullScroll(20);
  EXPECT_EQ(grid.startInsert(), 19);  // the boxes are preset from the record before
  // The commit returns the position taken, 20, and the cursor moves on to 21 still in insert
  // state, so a series of entries is stored in the order typed.
  EXPECT_EQ(grid.commitInsert(entry("new", 1)), 20);
  EXPECT_EQ(src.name(20), "new");
  EXPECT_EQ(src.name(21), "r20");
  EXPECT_EQ(src.name(31), "r30");
  EXPECT_EQ(grid.state(), GridState::Insert);
  EXPECT_EQ(grid.cursorRecord(), 21);
  ASSERT_TRUE(grid.endInsert());
  EXPECT_EQ(grid.state(), GridState::Browse);

  // At the first record of the range the screen's defaults apply.
  grid.fullScroll(1);
  // 0 means there is no record in the range to preset the boxes from.
  EXPECT_EQ(grid.startInsert(), 0);
  // Add goes to the empty row after the last record.
  grid.endInsert();
  // The earlier insert made 31 records, so the last one presets the boxes while the cursor stands
  // on the empty row below it.
  EXPECT_EQ(grid.startAdd(), 31);
  EXPECT_TRUE(grid.onEmptyRow());
}

TEST(EntryGrid, AnEmptyRangeCanOnlyBeInsertedInto) {
  // First is 11 and last is 10, so there is no record to browse. Leaving insert state is refused
  // until a first record has been committed at 11.
  VectorSource src(11, 0);
  EntryGrid<LedgerTrnRec> grid(src);
  grid.fullScroll(grid.scrollMax());
  grid.startInsert();
  EXPECT_FALSE(grid.endInsert());
  EXPECT_EQ(grid.state(), GridState::Insert);
  EXPECT_EQ(grid.commitInsert(entry("first", 1)), 11);
  EXPECT_TRUE(grid.endInsert());
}

TEST(EntryGrid, ClickedCellsPickTheEditBox) {
  struct Case {
    int label;
    bool edits;
    int column;
    std::int32_t record;
  };
  // A label is row times 10 plus column, and row 9 holds the scrolled record 20. Label 3 is
  // therefore row 0, column 3, record 11, while 141 is row 14, record 25, beyond the 24 held.
  // Column 5 shows the amount, which is edited in box 6.
  const Case cases[] = {
      {91, true, 1, 20}, {94, true, 4, 20}, {95, true, 6, 20},  // amount
      {96, true, 6, 20},                                        // the marker column edits the amount
      {3, true, 3, 11},  {141, false, 0, 0},                    // row 14 is past the range
      {151, false, 0, 0},
  };
  VectorSource src(1, 24);
  for (const Case& c : cases) {
    EntryGrid<LedgerTrnRec> grid(src, trnBoxOfColumn);
    grid.fullScroll(20);
    EXPECT_EQ(grid.startEdit(c.label), c.edits) << c.label;
    if (!c.edits) {
      EXPECT_EQ(grid.state(), GridState::Browse);
      // A refused click must leave the active row at the cursor as well as the state unchanged.
      EXPECT_EQ(grid.activeRow(), kCursorRow);
      continue;
    }
    EXPECT_EQ(grid.editColumn(), c.column) << c.label;
    EXPECT_EQ(grid.cursorRecord(), c.record) << c.label;
    EXPECT_TRUE(grid.commitEdit(entry("edited", 2)));
    EXPECT_EQ(src.name(c.record), "edited");
    EXPECT_EQ(grid.state(), GridState::Browse);
  }
}

TEST(EntryGrid, DeletingTheLastRecordStartsAnInsert) {
  VectorSource src(21, 2);
  EntryGrid<LedgerTrnRec> grid(src);
  grid.fullScroll(22);
  ASSERT_TRUE(grid.remove(22));
  EXPECT_EQ(grid.state(), GridState::Browse);
  // Record 21 is the last one left; removing it empties the range, so the grid goes to insert
  // state by itself and refuses further removals.
  ASSERT_TRUE(grid.remove(21));
  EXPECT_EQ(grid.state(), GridState::Insert);
  EXPECT_FALSE(grid.remove(21));
}

TEST(TrnTotals, EnterOnAnEmptyAmountBalancesThePeriod) {
  VectorSource src(1, 0);
  src.recs = {entry("a", 100.00), entry("b", -40.00)};
  const PeriodSums sums = sumPeriod(src);
  // 100.00 less 40.00 leaves 60.00, so -60.00 brings the period to zero.
  EXPECT_EQ(balancingAmount(sums.total), Currency::fromCents(-6000));
  EXPECT_FALSE(sums.anyYtd);
  src.recs[1].YtdFlag = -1;
  EXPECT_TRUE(sumPeriod(src).anyYtd);
}

TEST(TrnTotals, CheckTotalSumsTheRunUnderTheCursor) {
  VectorSource src(1, 0);
  src.recs = {entry("a", 5, "999"), entry("b", 1, "1001"), entry("c", 2, "1001"), entry("d", 4, "1001"),
              entry("e", 8, "1002"), entry("f", 16, ""), entry("g", 32, "")};
  struct Case {
    std::int32_t cursor;
    std::int32_t trnCount;
    std::string caption;
    int total;
  };
  // Cursors 2 and 4 lie in the same run of 1001, records 2 to 4, and both give 1 + 2 + 4 = 7: the
  // run is followed in both directions. With a single transaction nothing is grouped and the plain
  // caption remains.
  const Case cases[] = {
      {5, 7, "Check 1002 ", 8}, {4, 7, "Check 1001 ", 7}, {2, 7, "Check 1001 ", 7},
      {7, 7, "Check      ", 48},  // blank check numbers group too
      {8, 7, "Check      ", 48},  // the empty row counts as the last record
      {1, 1, "Check Total", 0},
  };
  for (const Case& c : cases) {
    const CheckTotal t = checkTotal(src, c.cursor, c.trnCount);
    EXPECT_EQ(t.caption(), c.caption) << c.cursor;
    EXPECT_EQ(t.total, Currency::fromUnits(c.total)) << c.cursor;
  }
}

TEST_F(TrnPeriodTest, AccountBalancesSplitCurrentAndYearToDate) {
  make(breaksOf({2, 5}), 2, 0);
  const LedgerTrnRec recs[] = {entry("a", 10), entry("b", 20, "", "200"), entry("c", 1),
                               entry("d", 100), entry("e", 1000)};
  // Written straight to the file because inserts would shift the breaks that make() has just set.
  for (int n = 1; n <= 5; ++n) file_.write(n, recs[n - 1].encode());
  LedgerTrnRec ytd = recs[3];
  ytd.YtdFlag = -1;
  file_.write(4, ytd.encode());

  shell::Chart chart;
  LedgerCoaRec acct;
  acct.Account = "103 ";
  acct.BalanceForward = Currency::fromUnits(5000);
  // Chart positions count from 1 and slot 0 is already present, so the first account pushed gets
  // index 1.
  chart.ChartAccounts.push_back(acct);
  chart.ChartCount = 1;
  const int index = findChartAccount(chart, padAccount("103"));
  ASSERT_EQ(index, 1);
  // Padding is added on the right only, so a leading blank makes a different account.
  EXPECT_EQ(findChartAccount(chart, " 103"), 0);
  const AccountBalances b = accountBalances(*period_, breaksOf({2, 5}), 2, chart.ChartAccounts[1]);
  // Period 2 is records 3 to 5. Record 4 carries the year-to-date flag and is left out, giving 1 +
  // 1000; the year-to-date figure includes it along with record 1 and the balance forward. Record
  // 2 belongs to account 200 and counts in neither.
  EXPECT_EQ(b.current, Currency::fromUnits(1001));
  EXPECT_EQ(b.ytd, Currency::fromUnits(5000 + 10 + 1 + 100 + 1000));
}

TEST(TrnBoxes, FindIgnoresCaseAndLooksAtEveryBox) {
  LedgerTrnRec r = entry("OFFICE RENT", -1250.5, "1001", "610");
  const std::string fmt = "MM/DD/YY";
  // Dates and amounts are matched as the text shown in their boxes, so "-1250.50" is found
  // although the entry was made from -1250.5.
  for (const char* text : {"rent", "Office", "1001", "03/01/06", "610", "-1250.50"}) {
    EXPECT_TRUE(entryContains(r, text, fmt)) << text;
  }
  EXPECT_FALSE(entryContains(r, "lease", fmt));
}

TEST(TrnBoxes, BoxesBecomeARecordFieldByField) {
  LedgerTrnRec base = entry("old", 7);
  base.YtdFlag = -1;
  BoxTexts boxes;
  boxes[1] = "Rent";
  boxes[2] = "1001";
  boxes[4] = "61";
  boxes[6] = "12.345";
  // The date comes from the argument; box 3 is left empty and plays no part. 12.345 is rounded to
  // 12.35, and the flag is carried over from the base record.
  LedgerTrnRec r = entryFromBoxes(boxes, base, dayNumberOf(2030, 1, 2));
  EXPECT_EQ(r.Description, "Rent" + std::string(17, ' '));
  EXPECT_EQ(r.Reference, "1001 ");
  EXPECT_EQ(r.TrnDate, dayNumberOf(2030, 1, 2));
  EXPECT_EQ(r.Account, "61  ");
  EXPECT_EQ(r.Amount, Currency::fromCents(1235));
  EXPECT_EQ(r.YtdFlag, -1);

  boxes[6] = "";  // an empty amount is 0.00, never the amount the buffer held before
  r = entryFromBoxes(boxes, base, dayNumberOf(2030, 1, 2));
  EXPECT_EQ(r.Amount, Currency());
  EXPECT_EQ(rowTexts(r, "MM/DD/YY")[6], "*");
}

TEST_F(TrnPeriodTest, AChartWithoutEntryAccountsGetsThePlaceholder) {
  shell::Chart chart;
  LedgerCoaRec title;
  title.Account = "100 ";
  // A title account takes no entries, so a chart holding nothing else counts as having no entry
  // account.
  title.TitleType = 1;
  chart.ChartAccounts.push_back(title);
  chart.ChartCount = 1;
  EXPECT_FALSE(chartHasEntryAccount(chart));
  const shell::StoreResult stored = addPlaceholderAccount(chart, path_);
  ASSERT_FALSE(stored.error);
  EXPECT_TRUE(chartHasEntryAccount(chart));
  // The whole chart is stored, the title that existed only in memory as well as the placeholder.
  EXPECT_EQ(fs::file_size(dir_ / "KVGL.COA"), 2 * LedgerCoaRec::kLength);
  const LedgerCoaRec& p = chart.ChartAccounts[static_cast<std::size_t>(stored.position)];
  EXPECT_EQ(p.Account, "000!");
  EXPECT_EQ(p.AccountType, 1);
  EXPECT_EQ(p.TotalLevel, 1);
  EXPECT_EQ(p.Description.substr(0, 20), "unidentified account");
}

}  // namespace
