// The budget's files and tables without screens: the configuration's creation and upgrade,
// loading a ledger folder with its damage checks, the prior year, saving, and the grid's
// subtotals and cell texts.
#include <gtest/gtest.h>

#include <limits>

#include "budget/budget_cfg.h"
#include "budget/budget_loader.h"
#include "budget/cfg_frm.h"
#include "budget/tests/budget_test_files.h"

namespace brisko::budget {
namespace {

using test::account;
using test::budget;
using test::entry;

// Copies a fixed-width field out of raw bytes, NULs included, so that padding is compared too. The
// iterators are not range-checked: offset plus width must lie within raw, which is why the tests
// check the size of the record first.
std::string slice(const std::vector<std::uint8_t>& raw, std::size_t offset, std::size_t width) {
  return std::string(raw.begin() + static_cast<std::ptrdiff_t>(offset),
                     raw.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

// The folder, the configuration bytes and the tables live as long as one test, so a second load in
// the same test starts from the configuration and the files the first one left. A test writes its
// ledger files, calls load() and then looks at tables, cfg and the files on disk.
class BudgetLoadTest : public ::testing::Test {
 protected:
  // The path ends in a separator, since file names are appended to it directly.
  const std::string& data() const { return folder_.path(); }
  std::string file(const std::string& name) const { return testing::readFile(data() + name); }
  // Loads the folder; the configuration is written back to KVBUDGET.CFG whenever asked.
  BudgetLoad load(int answerLaterYear = true) {
    BudgetLoadHooks hooks;
    // The hook writes the same cfg member that the loader is given, so the file gets the
    // configuration as it stands at the moment of the call. The count in saves shows how often
    // that happened.
    hooks.saveConfig = [this] {
      ++saves;
      testing::writeFile(data() + "KVBUDGET.CFG", std::string(cfg.begin(), cfg.end()));
      return FileError{};
    };
    // Keeps the year the loader asked about. askedVersion stays 0 when the question is never put.
    hooks.goOnWithLaterData = [this, answerLaterYear](int version) {
      askedVersion = version;
      return answerLaterYear != 0;
    };
    return loadBudgetData(data(), cfg, tables, hooks);
  }
  BudgetCfg settings() { return BudgetCfg(cfg); }
  // With the default break of 2, both transactions belong to period 1. In the tables the chart
  // rows count from 1: Cash is row 1, Sales row 2, Service row 3 and the title Total Income row 4.
  void incomeLedger(std::vector<int> breaks = {2}) {
    test::writeLedger(data(), "",
                      {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                       account("499", "Total Income", 3, 2, 1)},
                      breaks, {entry("101", 1000), entry("400", -1000)});
  }

  testing::TempFolder folder_;
  std::vector<std::uint8_t> cfg;
  BudgetTables tables;
  int saves = 0;
  int askedVersion = 0;
};

TEST_F(BudgetLoadTest, ANewConfigurationHoldsTheNewColumnAndTheLedgersCompany) {
  incomeLedger();
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  ASSERT_EQ(cfg.size(), 1169u);
  // Integers are stored low byte first, so 0A 00 is 10. The explicit length of 2 is needed because
  // a plain literal would end at the NUL.
  EXPECT_EQ(slice(cfg, 32, 2), std::string("\x0A\x00", 2));
  EXPECT_EQ(slice(cfg, 34, 20), "Arial" + std::string(15, ' '));
  EXPECT_EQ(slice(cfg, 60, 13), "Printed @Date");
  EXPECT_EQ(slice(cfg, 142, 255), std::string(255, ' '));
  EXPECT_EQ(slice(cfg, 397, 2), std::string("\x0C\x00", 2));
  EXPECT_EQ(slice(cfg, 399, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(slice(cfg, 411, 2), std::string("\x01\x00", 2));
  // D6 07 is 0x07D6, the year 2006. Neither byte is NUL, so the literal needs no length.
  EXPECT_EQ(slice(cfg, 413, 2), "\xD6\x07");
  EXPECT_EQ(slice(cfg, 700, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(slice(cfg, 1004, 2), "\xFF\xFF");
  EXPECT_EQ(slice(cfg, 415, 255), std::string(255, '\0'));
  // A new record has NULs here, while an upgraded one gets spaces, as the next test shows. The two
  // must not be merged into one default.
  EXPECT_EQ(slice(cfg, 702, 60), std::string(60, '\0'));
  EXPECT_EQ(slice(cfg, 0, 14), "Lakeside Books");  // copied in memory; the exit writes it
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(file("KVBUDGET.DAT"), "");
}

TEST_F(BudgetLoadTest, AnOlderConfigurationIsUpgradedByLength) {
  std::vector<std::uint8_t> old = newBudgetCfg();
  // r is a view into old, so what is put through it changes old itself. The puts come before the
  // resize, while the view still covers the vector.
  Bytes r(old);
  putI16(r, 407, 300);   // WindowLeft
  putI16(r, 409, 200);   // WindowTop
  putI16(r, 397, 13);
  // This 0 is cut off again by the resize to 700 bytes, so the 1 expected at 700 below is the
  // upgrade's own default and not a surviving value.
  putI16(r, 700, 0);
  old.resize(700);
  const BudgetCfgUpgrade up = upgradeBudgetCfg(old);
  ASSERT_EQ(up.raw.size(), 1169u);
  EXPECT_TRUE(up.rewrite);
  EXPECT_EQ(getI16(ConstBytes(up.raw), 700), 1);
  EXPECT_EQ(getI16(ConstBytes(up.raw), 1004), -1);
  EXPECT_EQ(slice(up.raw, 702, 60), std::string(60, ' '));
  EXPECT_EQ(slice(up.raw, 1148, 21), std::string(21, ' '));
  // Fields that lie wholly inside the old length keep their values, here the window position and
  // the 13 periods.
  EXPECT_EQ(getI16(ConstBytes(up.raw), 407), 300);
  EXPECT_EQ(getI16(ConstBytes(up.raw), 409), 200);
  EXPECT_EQ(getI16(ConstBytes(up.raw), 397), 13);
  // Shorter ones get the forms group, the bins and the reserved flag too.
  old.resize(400);
  // At 400 bytes the period count at 397 still fits, but everything from 400 on is filled in by
  // the upgrade. The field at 411 becomes 0, where a new record has 1.
  const BudgetCfgUpgrade oldest = upgradeBudgetCfg(old);
  EXPECT_EQ(getI16(ConstBytes(oldest.raw), 411), 0);
  EXPECT_EQ(getI16(ConstBytes(oldest.raw), 670), 10);
  EXPECT_EQ(getI16(ConstBytes(oldest.raw), 696), 7);
  EXPECT_EQ(getI16(ConstBytes(oldest.raw), 698), 7);
  EXPECT_EQ(getI16(ConstBytes(oldest.raw), 413), 2006);
  // A whole record is used as read.
  std::vector<std::uint8_t> whole = newBudgetCfg();
  // One byte too many, 1170 in all, is no reason to rewrite the file; the surplus byte is dropped
  // from the result.
  whole.push_back(9);
  EXPECT_FALSE(upgradeBudgetCfg(whole).rewrite);
  EXPECT_EQ(upgradeBudgetCfg(whole).raw.size(), 1169u);
}

TEST_F(BudgetLoadTest, ALedgerUsingMorePeriodsRaisesThePeriodCount) {
  // Each number is the last transaction record of its period, and 0 marks a period without any.
  // Record 1 is in period 1 and record 2 in period 13, one more than the 12 periods of a new
  // configuration.
  incomeLedger({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  EXPECT_EQ(tables.LastDataPeriod, 13);
  EXPECT_EQ(settings().integer(cfg_at::PeriodsPerYear), 13);
  // The raised count must reach the file too, not just the configuration in memory.
  EXPECT_EQ(file("KVBUDGET.CFG").substr(397, 2), std::string("\x0D\x00", 2));
  // With 13 periods, slot 13 is a period of its own. In a year of 12 it would hold the total.
  EXPECT_EQ(tables.ActualRows[2][13], Currency::fromCents(-1000));
}

TEST_F(BudgetLoadTest, TransactionsGoToTheFirstPeriodEndingAtOrAfterThem) {
  // Record 1 ends period 1 and record 3 ends period 3, so records 2 and 3 go to period 3: -200 and
  // -300 make -500. Record 4 lies past the last break.
  test::writeLedger(data(), "", {account("400", "Sales", 3)}, {1, 0, 3},
                    {entry("400", -100), entry("400", -200), entry("400", -300), entry("400", -900)});
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  const Slots& sales = tables.ActualRows[1];
  EXPECT_EQ(sales[1], Currency::fromCents(-100));
  EXPECT_EQ(sales[2], Currency());  // the gap's period gets nothing
  EXPECT_EQ(sales[3], Currency::fromCents(-500));
  EXPECT_EQ(sales[13], Currency::fromCents(-600));  // the total; the free record is not read
}

TEST_F(BudgetLoadTest, AccountsMissingFromTheChartAreListedOnceEach) {
  test::writeLedger(data(), "", {account("400", "Sales", 3)}, {4},
                    {entry("9999", 100), entry("8888", 100), entry("9999", 100), entry("400", -300)});
  const BudgetLoad l = load();
  ASSERT_EQ(l.outcome, BudgetLoad::Outcome::Loaded);
  // The accounts come in the order of their first transaction, not sorted, and 9999 is named once
  // despite two transactions. They are reported beside a load that still succeeds.
  EXPECT_EQ(missingAccountsText(l.missingAccounts),
            "Accounts with transactions have been deleted. Reenter the following accounts: 9999, 8888, ");
}

TEST_F(BudgetLoadTest, ALaterLedgerYearAsksAndNoStopsTheLoad) {
  // The ledger is of 2007 while a new configuration says 2006, which is what brings up the
  // question.
  test::writeLedger(data(), "", {account("400", "Sales", 3)}, {0}, {}, 2007);
  EXPECT_EQ(load(false).outcome, BudgetLoad::Outcome::Declined);
  EXPECT_EQ(askedVersion, 2007);
  EXPECT_EQ(laterDataQuestion(2007), "Using 2007 data with the 2006 program may cause data loss.\n\nContinue anyway?");
  EXPECT_EQ(load(true).outcome, BudgetLoad::Outcome::Loaded);
}

TEST_F(BudgetLoadTest, AFolderWithoutLedgerFilesKeepsNoneOfThem) {
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  EXPECT_EQ(tables.LastDataPeriod, 0);
  EXPECT_EQ(tables.FirstIncomeRow, 0);
  // Looking for the ledger must not leave empty files behind.
  for (const char* name : {"KVGL.COA", "KVGL.CFG", "KVGL.TRN"}) {
    EXPECT_FALSE(std::filesystem::exists(data() + name)) << name;
  }
}

TEST_F(BudgetLoadTest, FilesOfPartRecordsAreDamage) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* what;
  } cases[] = {
      {"KVGL.COA", std::string(66, 'x'), "COA file"},
      // One account more than a ledger's chart holds.
      {"KVGL.COA", std::string(32718 * LedgerCoaRec::kLength, ' '), "COA file"},
      {"KVBUDGET.DAT", std::string(149, '\0'), "budget data"},
      {"KVGL.TRN", std::string(53, '\0'), "TRN file"},
      // A period table claiming more records than the file holds.
      {"KVGL.TRN", test::bytesOf(std::vector{entry("400", 1)}), "TRN file"},
  };
  // A good ledger is written again for each case, so the damage of one case cannot be what the
  // next one reports.
  for (const Case& c : cases) {
    incomeLedger({2});
    // The budget file is reset as well; otherwise the 149 bytes of the third case, one more than a
    // record of 148, could stop the transaction cases first.
    testing::writeFile(data() + "KVBUDGET.DAT", "");
    testing::writeFile(data() + c.file, c.bytes);
    const BudgetLoad l = load();
    EXPECT_EQ(l.outcome, BudgetLoad::Outcome::Damaged) << c.what;
    EXPECT_EQ(l.damaged, c.what);
  }
  // A folder in a file's place is damage too, not a crash.
  incomeLedger();
  std::filesystem::remove(data() + "KVGL.COA");
  std::filesystem::create_directory(data() + "KVGL.COA");
  EXPECT_EQ(load().damaged, "COA file");
}

TEST_F(BudgetLoadTest, BudgetsLoadRoundedAndSaveWithoutTitleOrBalanceSheetRows) {
  incomeLedger();
  BudgetDatRec sales = budget("400", {});
  // A raw amount counts ten-thousandths of a unit, so this is 1234 and the next slot is 0.5. The
  // half goes away from zero and the total becomes 1235.
  sales.Slot[1] = Currency::fromRaw(12340000);
  sales.Slot[2] = Currency::fromRaw(5000);  // 1234.5 in all
  // These bytes mean nothing to the test except that they must come through loading and saving
  // unchanged.
  sales.Reserved = {1, 2, 3, 4, 5, 6, 7, 8};
  // Of the four records just Sales comes back out: 101 is above the income statement, 499 is a
  // title and 777 is not in the chart.
  testing::writeFile(data() + "KVBUDGET.DAT",
                     test::bytesOf(std::vector{budget("101", {5}), sales, budget("499", {7}), budget("777", {1})}));
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  EXPECT_EQ(tables.BudgetRows[2].Slot[13], Currency::fromUnits(1235));
  EXPECT_EQ(tables.BudgetRows[1].Slot[1], Currency());  // above the income statement: dropped
  tables.BudgetRows[4].Slot[1] = Currency::fromUnits(9);  // a title row
  // A false result is success. Saving also clears the title's figure in memory, as the last check
  // shows.
  ASSERT_FALSE(saveBudgetData(data(), tables));
  const std::string dat = file("KVBUDGET.DAT");
  ASSERT_EQ(dat.size(), 2 * BudgetDatRec::kLength);  // Sales and Service, in chart order
  const BudgetDatRec first = BudgetDatRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(dat.data()), 148));
  EXPECT_EQ(first.Account, "400 ");
  EXPECT_EQ(first.Slot[13], Currency::fromUnits(1235));
  EXPECT_EQ(first.Reserved, sales.Reserved);
  // Service still takes up a record, with NULs where the account would be.
  EXPECT_EQ(dat.substr(148, 4), std::string(4, '\0'));  // Service was never filled
  EXPECT_EQ(tables.BudgetRows[4].Slot[1], Currency());
}

// A damaged budget holding amounts at either end of what an amount holds loads with its total
// at that end, never wrapped to the other sign.
TEST_F(BudgetLoadTest, BudgetAmountsAtTheEndsLoadWithTheirTotalsSaturated) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const struct {
    std::int64_t slot1, slot2;
    // The total is rounded to whole units before it is held at the limit. The largest raw value
    // ends in 4775807 and would round up past the end, so it stays at the end. With 10000 less it
    // ends in 4765807 and rounds to 4770000, which fits. The largest and smallest values together
    // make -1, which rounds to 0.
    std::int64_t total;
  } cases[] = {{kMax, 0, kMax}, {kMax, 5000, kMax}, {kMin, 0, kMin}, {kMin, -5000, kMin},
               {kMax, kMin, 0}, {kMax - 10000, 0, 9223372036854770000}, {kMin + 10000, 0, -9223372036854770000}};
  incomeLedger();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot1) + " " + std::to_string(c.slot2));
    BudgetDatRec sales = budget("400", {});
    sales.Slot[1] = Currency::fromRaw(c.slot1);
    sales.Slot[2] = Currency::fromRaw(c.slot2);
    testing::writeFile(data() + "KVBUDGET.DAT", test::bytesOf(std::vector{sales}));
    ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
    EXPECT_EQ(tables.BudgetRows[2].Slot[13], Currency::fromRaw(c.total));
  }
}

TEST_F(BudgetLoadTest, ThePriorYearRoundsHalvesAwayFromZeroAndFlipsOddTypes) {
  incomeLedger();
  // The "PR" files sit beside the current ledger. Records 1 and 2 are in period 1 and record 3 in
  // period 2; Rent's 510 has no row in the current chart.
  test::writeLedger(data(), "PR",
                    {account("400", "Sales", 3), account("510", "Rent", 6, 1, 0, 5000), account("410", "Service", 3)},
                    {2, 3}, {entry("400", -100050), entry("510", 100040), entry("510", 100050)});
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  EXPECT_FALSE(hasPriorYear(data() + "none/"));
  ASSERT_TRUE(hasPriorYear(data()));
  ASSERT_EQ(loadPriorYear(data(), tables, 12, true).outcome, BudgetLoad::Outcome::Loaded);
  // Rent is not in the current chart: skipped. Sales, income, is taken with its sign reversed.
  EXPECT_EQ(tables.ComparisonRows[2][1], Currency::fromRaw(10005000));
  EXPECT_EQ(roundWhole(tables.ComparisonRows[2][1]), Currency::fromUnits(1001));
  EXPECT_EQ(roundWhole(Currency::fromRaw(10004000)), Currency::fromUnits(1000));
  EXPECT_EQ(roundWhole(Currency::fromRaw(-10005000)), Currency::fromUnits(-1001));
  EXPECT_EQ(tables.ComparisonRows[2][13], Currency::fromRaw(10005000));
  ASSERT_EQ(loadPriorYear(data(), tables, 12, false).outcome, BudgetLoad::Outcome::Loaded);
  // Without the reversal the ledger's credit stays negative. The second load replaces the first
  // one's figures: added together the two would give 0.
  EXPECT_EQ(tables.ComparisonRows[2][1], Currency::fromRaw(-10005000));
  testing::writeFile(data() + "PRKVGL.TRN", std::string(51, '\0'));
  EXPECT_EQ(loadPriorYear(data(), tables, 12, true).damaged, "prior TRN file");
  // The transaction file is still damaged at this point, yet the chart is named, so the chart is
  // checked first.
  testing::writeFile(data() + "PRKVGL.COA", std::string(68, '\0'));
  EXPECT_EQ(loadPriorYear(data(), tables, 12, true).damaged, "prior COA file");
}

TEST_F(BudgetLoadTest, TitleRowsShowSubtotalsByLevelAndSign) {
  test::writeLedger(data(), "",
                    {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                     account("499", "Total Income", 3, 2, 1), account("510", "Rent", 6),
                     account("599", "Net", 9, 3, 1)},
                    {1}, {entry("101", 0)});
  testing::writeFile(data() + "KVBUDGET.DAT",
                     test::bytesOf(std::vector{budget("400", {1000}), budget("410", {500}), budget("510", {300})}));
  ASSERT_EQ(load().outcome, BudgetLoad::Outcome::Loaded);
  const std::vector<GridRowFigures> rows = budgetGridFigures(tables, 12);
  // Six accounts give five rows, because the grid starts at the first income row. Index 0 is
  // therefore Sales, not Cash.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].figures[1], Currency::fromUnits(1000));
  EXPECT_EQ(rows[2].figures[1], Currency::fromUnits(1500));
  EXPECT_EQ(rows[2].figures[2], Currency());
  EXPECT_EQ(rows[2].figures[13], Currency::fromUnits(1500));
  EXPECT_TRUE(rows[2].plain);
  EXPECT_EQ(rows[3].figures[1], Currency::fromUnits(300));
  // The odd-type net: income counts positive, the expense negative.
  EXPECT_EQ(rows[4].figures[1], Currency::fromUnits(1200));
}

TEST(BudgetRules, CellTextsAndPeriods) {
  // A leading minus is stored as parentheses, a later one ends the number, so "12-3" gives 12, and
  // a zero is stored as an empty cell.
  const struct {
    const char* typed;
    const char* stored;
  } commits[] = {{"500", "500"}, {"-250", "(250)"}, {"-", ""}, {"12-3", "12"}, {"0", ""}, {"", ""}};
  for (const auto& c : commits) EXPECT_EQ(committedCellText(c.typed), c.stored) << c.typed;
  EXPECT_EQ(cellAmount("(250)"), Currency::fromUnits(-250));
  EXPECT_EQ(cellAmount("-250"), Currency::fromUnits(-250));
  EXPECT_EQ(cellAmount(""), Currency());
  EXPECT_EQ(formatBudgetCell(Currency::fromUnits(-250)), "-250");
  EXPECT_EQ(formatBudgetCell(Currency()), "");
  // 20 is cut to the 15 periods the tables allow. An empty or unreadable box keeps the count
  // passed in second.
  EXPECT_EQ(periodsFromBox("20", 12, 0), 15);
  EXPECT_EQ(periodsFromBox("10", 12, 12), 12);
  EXPECT_EQ(periodsFromBox("", 13, 0), 13);
  EXPECT_EQ(periodsFromBox("x", 13, 0), 13);

  BudgetTables t;
  t.BudgetRows.resize(2);
  for (int k = 1; k <= 13; ++k) t.BudgetRows[1].Slot[static_cast<std::size_t>(k)] = Currency::fromUnits(k);
  t.BudgetRows[1].Slot[14] = Currency::fromUnits(91);
  // Slots 1 to 13 hold 1 to 13, in all 91. Going to 12 periods drops the 13, so the total of 78
  // moves into slot 13 and slot 14 must be emptied.
  changePeriodCount(t, 13, 12);
  EXPECT_EQ(t.BudgetRows[1].Slot[13], Currency::fromUnits(78));
  EXPECT_EQ(t.BudgetRows[1].Slot[14], Currency());

  buildPeriodHeadings(t, false, englishMonthNames());
  EXPECT_EQ(t.PeriodHeadings[1], "Jan");
  // Headings are padded to three characters, the width of a month's short name.
  EXPECT_EQ(t.PeriodHeadings[13], "13 ");
  EXPECT_EQ(columnHeading(t, 1, 12, 10), "Oct");
  // With October as the first month, column 4 is month 13, which wraps round to January.
  EXPECT_EQ(columnHeading(t, 4, 12, 10), "Jan");
  buildPeriodHeadings(t, true, englishMonthNames());
  EXPECT_EQ(t.PeriodHeadings[1], "1  ");
}

}  // namespace
}  // namespace brisko::budget
