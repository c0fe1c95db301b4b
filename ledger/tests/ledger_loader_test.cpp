/*
 * Exercises how the ledger's configuration and chart are loaded from a data folder: what is
 * created, upgraded, renamed or kept there, and when a chart counts as damaged. The loader cases
 * work in a scratch folder and compare both the returned structures and the bytes on disk, because
 * the state of the folder is part of the result. Further cases cover the period status text, the
 * scan of the period table at load, and month-end dates. The menu and save cases run on the shell
 * fixture, since they go through LedgerProgram and the shell globals.
 */
#include "ledger/ledger_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "ledger/ledger_program.h"
#include "ledger/month_end.h"
#include "platform/forms/menu_item.h"
#include "runtime/day_date.h"
#include "shell/open_frm.h"
#include "shell/tests/shell_fixture.h"
#include "platform/testing/temp_folder.h"
#include "shell/shell_globals.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::ledger;

// The process id in the folder name keeps test processes that run side by side apart. Tests in one
// process reuse the same name one after another, so the folder is wiped both before and after each
// of them. path_ names the same folder as dir_, but with the trailing slash that the loaders are
// given.
class LedgerLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ledger_loader_" + std::to_string(::getpid()));
    // Leftovers of an aborted run under a reused process id would turn the empty-folder case into
    // a load of existing files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps the bytes exactly as given, and opening the stream truncates, so a second
  // write under the same name replaces the file.
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that does not exist yields an empty vector rather than a failure, so a comparison with
  // non-empty bytes also proves that the file is there.
  std::vector<std::uint8_t> read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(LedgerLoaderTest, EmptyFolderGetsTheDefaultConfiguration) {
  const ConfigLoad load = loadLedgerConfig(path_);
  ASSERT_FALSE(load.error) << load.error.text;
  EXPECT_EQ(load.raw, LedgerCfgRec::defaults().encode());
  // The defaults are not only returned but also stored, byte for byte, as a record of 1262 bytes.
  EXPECT_EQ(read("KVGL.CFG"), load.raw);
  EXPECT_EQ(fs::file_size(dir_ / "KVGL.CFG"), 1262u);
}

TEST_F(LedgerLoaderTest, ShortConfigurationIsUpgradedAndWrittenBack) {
  std::vector<std::uint8_t> old = LedgerCfgRec::defaults().encode();
  // 1097 bytes is 165 short of the full record. The leading 32 bytes are set to a pattern of their
  // own so that kept old contents can be told from fresh defaults.
  old.resize(1097);
  std::fill(old.begin(), old.begin() + 32, 'A');
  write("kvgl.cfg", old);  // copied from Windows: any letter case
  const ConfigLoad load = loadLedgerConfig(path_);
  ASSERT_FALSE(load.error);
  ASSERT_EQ(load.raw.size(), 1262u);
  EXPECT_TRUE(std::equal(old.begin(), old.begin() + 32, load.raw.begin()));
  // The upgrade goes back into the file under the name it was found by. Writing to the upper-case
  // name instead would leave two configurations in the folder.
  EXPECT_EQ(read("kvgl.cfg"), load.raw);
  EXPECT_FALSE(fs::exists(dir_ / "KVGL.CFG"));
}

TEST_F(LedgerLoaderTest, FullConfigurationIsLeftAsItIs) {
  // The file is 38 bytes longer than the record: the load takes the first 1262 bytes, and the file
  // keeps its tail because nothing is written back.
  std::vector<std::uint8_t> full(1300, 0x41);
  write("KVGL.CFG", full);
  const ConfigLoad load = loadLedgerConfig(path_);
  ASSERT_FALSE(load.error);
  EXPECT_EQ(load.raw, std::vector<std::uint8_t>(1262, 0x41));
  EXPECT_EQ(read("KVGL.CFG"), full);
}

TEST_F(LedgerLoaderTest, ChartIsReadRenamedFromItsOldNameOrCreated) {
  shell::Chart chart;
  // Starts as true so that the loader has to clear it; a flag left alone would fail the check
  // below.
  bool damaged = true;
  ASSERT_FALSE(loadChart(path_, chart, damaged));
  EXPECT_FALSE(damaged);
  EXPECT_EQ(chart.ChartCount, 0);
  EXPECT_EQ(chart.ChartCapacity, 50);
  EXPECT_TRUE(fs::exists(dir_ / "KVGL.COA"));
  // Leaves the folder without a chart, so that the next load finds the old name alone.
  fs::remove(dir_ / "KVGL.COA");

  LedgerCoaRec cash;
  cash.Account = "103 ";
  cash.Description = "Cash";
  LedgerCoaRec sales = cash;
  sales.Account = "401 ";
  std::vector<std::uint8_t> bytes;
  for (const auto& r : {cash, sales}) {
    const auto e = r.encode();
    bytes.insert(bytes.end(), e.begin(), e.end());
  }
  write("KVGLCOA.DAT", bytes);
  ASSERT_FALSE(loadChart(path_, chart, damaged));
  EXPECT_FALSE(fs::exists(dir_ / "KVGLCOA.DAT"));
  EXPECT_EQ(read("KVGL.COA"), bytes);
  ASSERT_EQ(chart.ChartCount, 2);
  // The capacity is the count plus 50 spare places, here 2 + 50. The vector holds one element
  // more, 53, because accounts are numbered from 1: the second record is at index 2.
  EXPECT_EQ(chart.ChartCapacity, 52);
  EXPECT_EQ(chart.ChartAccounts.size(), 53u);
  EXPECT_EQ(chart.ChartAccounts[2].Account, "401 ");
}

// A chart the program cannot hold is reported as damaged and left as it is: a broken length,
// more accounts than the 16-bit counts number (which overflowed at load), or a total level
// outside 0..9 (which wrote past the statements' ten running totals).
TEST_F(LedgerLoaderTest, AChartThatCannotBeHeldIsReportedAndKept) {
  // Builds the image of a chart file made of identical records, which differ between cases only in
  // their number and total level. Reserving first avoids repeated regrowth for the cases with over
  // 32000 records.
  auto chartOf = [](int accounts, int level) {
    LedgerCoaRec a;
    a.Account = "103 ";
    a.TotalLevel = static_cast<std::int16_t>(level);
    const auto one = a.encode();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(one.size() * static_cast<std::size_t>(accounts));
    for (int i = 0; i < accounts; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool damaged;
  };
  // The account limit follows from the 50 spare places: 32717 + 50 = 32767, the largest signed
  // 16-bit number, while 32718 + 50 would be one too many. The levels are tried on both sides of
  // each end of the range, with 0 and 9 together in one accepted chart.
  const Case cases[] = {
      {"a broken length", std::vector<std::uint8_t>(100, 1), true},
      {"32718 accounts", chartOf(32718, 1), true},
      {"the most accounts the counts hold", chartOf(32717, 1), false},
      {"total level 10", chartOf(3, 10), true},
      {"total level 32767", chartOf(3, 32767), true},
      {"total level -1", chartOf(3, -1), true},
      {"total levels 0 and 9", [&] {
         std::vector<std::uint8_t> b = chartOf(1, 0), nine = chartOf(1, 9);
         b.insert(b.end(), nine.begin(), nine.end());
         return b;
       }(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("KVGL.COA", c.bytes);
    shell::Chart chart;
    // Preset to the opposite of the expected answer, so the loader must set the flag in both
    // directions.
    bool damaged = !c.damaged;
    // Damage is reported through the flag alone; the call itself still returns no error.
    ASSERT_FALSE(loadChart(path_, chart, damaged));
    EXPECT_EQ(damaged, c.damaged);
    // A damaged chart loads as empty, not as the part that could be read. Otherwise the count is
    // the file size divided by the record length.
    EXPECT_EQ(chart.ChartCount, c.damaged ? 0 : static_cast<int>(c.bytes.size() / LedgerCoaRec::kLength));
    EXPECT_EQ(read("KVGL.COA"), c.bytes);
  }
}

TEST(WhereAmIStatus, NamesThePeriodOfThePeriodsInUse) {
  // Fills the table from slot 1, as periods are numbered from 1; slots that are not given keep
  // their initial value.
  auto breaks = [](std::initializer_list<int> used) {
    PeriodBreaks b;
    int p = 1;
    for (int v : used) b[p++] = static_cast<std::int16_t>(v);
    return b;
  };
  // A repeated break is an empty period and still counts, so 10, 25, 25 makes three. A zero ends
  // the periods in use, so 10, 0, 25 is one period despite the later 25. An empty table still
  // reads as 1 of 1, and a current period of 16 gives no text.
  struct Case {
    PeriodBreaks b;
    int current;
    bool prior;
    const char* text;
  } cases[] = {
      {breaks({}), 1, false, "Editing Period 1 of 1"},
      {breaks({10, 25, 25}), 3, false, "Editing Period 3 of 3"},
      {breaks({10, 0, 25}), 1, false, "Editing Period 1 of 1"},
      {breaks({10, 25}), 2, true, "Editing Period 2 of 2  (PRIOR YEAR)"},
      {breaks({10}), 16, false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(whereAmIStatus(c.b, c.current, c.prior), c.text);
}

TEST(LedgerLoad, FullLoadMovesToTheLastUsedPeriodAndTheStatusNamesIt) {
  // With breaks 10, 25, 25 a full load moves from period 2 to 3, although period 3 is empty; a
  // load that is not full stays at 2. A break beyond the file is limited by the records present,
  // so 10, 30 over 20 records counts 20 transactions.
  struct Case {
    std::vector<std::int16_t> breaks;
    std::int16_t current;
    bool full;
    std::int64_t records;
    std::string status;
    std::int32_t trnCount;
  };
  const Case cases[] = {
      {{10, 25, 25}, 2, true, 25, "Editing Period 3 of 3", 25},
      {{10, 25, 25}, 2, false, 25, "Editing Period 2 of 3", 25},
      {{10, 30}, 2, true, 20, "Editing Period 2 of 2", 20},  // cut to the file
      {{}, 1, true, 0, "Editing Period 1 of 1", 0},
  };
  for (const Case& c : cases) {
    PeriodBreaks b;
    for (std::size_t i = 0; i < c.breaks.size(); ++i) b[static_cast<int>(i) + 1] = c.breaks[i];
    std::int16_t current = c.current;
    // The scan moves current in place, so the status has to be asked for afterwards.
    const PeriodScan scan = scanPeriodTable(b, current, c.records, c.full);
    EXPECT_EQ(whereAmIStatus(b, current, false), c.status);
    EXPECT_EQ(scan.trnCount, c.trnCount);
  }
}

TEST(MonthEndDate, FebruaryFollowsTheLeapYears) {
  // The year 2100 divides by 100 but not by 400 and has no leap day; 2000 divides by 400 and has
  // one. The expected text is the date followed by three blanks, 13 characters in all.
  const struct {
    int year;
    const char* want;
  } cases[] = {{2008, "02/29/2008   "}, {2007, "02/28/2007   "}, {2100, "02/28/2100   "}, {2000, "02/29/2000   "}};
  for (const auto& c : cases) {
    LedgerTrnRec rec;
    rec.TrnDate = dayNumberOf(c.year, 2, 10);
    EXPECT_EQ(MonthEndDate(rec, "MM/DD/YYYY"), c.want) << c.year;
  }
}

// The report run's sort choice preselects "Date" from start-up on.
using LedgerMenusTest = shell::fixture::ShellTest;
TEST_F(LedgerMenusTest, ReportsMenuStartsWithTheDateSort) {
  LedgerProgram program;
  shell::OpenFrm frm;
  program.LoadMainMenus(frm);
  const forms::MenuItem* reports = frm.FindMenu("Reports");
  // Fatal on failure, because the next line dereferences the pointer.
  ASSERT_NE(reports, nullptr);
  EXPECT_EQ(reports->Tag(), "2");
}

// "The data could not be saved" means nothing was: a save that cannot write one of its
// files leaves the other as it was too.
TEST_F(LedgerMenusTest, ASaveThatCannotWriteEveryFileWritesNone) {
  const std::string data = shell::shellGlobals().DataPath;
  struct Case {
    const char* what;
    const char* blocked;  // the file that cannot be written
    bool folder;          // a folder in its place, else the read-only mark
  } cases[] = {
      {"chart marked read-only", "KVGL.COA", false},
      {"a folder in the chart's place", "KVGL.COA", true},
      {"configuration marked read-only", "KVGL.CFG", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round leaves a read-only file or a folder behind, so every round rebuilds the
    // data folder from nothing.
    fs::remove_all(data);
    fs::create_directories(data);
    brisko::testing::writeFile(data + "KVGL.CFG", "old configuration");
    brisko::testing::writeFile(data + "KVGL.COA", "old chart");
    const std::string blocked = data + c.blocked;
    if (c.folder) {
      // A name cannot be a file and a folder at once, so the old chart has to go before the folder
      // takes its place.
      fs::remove(blocked);
      fs::create_directory(blocked);
    } else {
      fs::permissions(blocked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // The configuration in memory differs from the old text on disk, so a file that was written
    // after all shows up in the comparison.
    shell::shellGlobals().Config = shell::ConfigRecord(shell::ProgramKind::Ledger, LedgerCfgRec::defaults().encode());
    LedgerProgram program;
    // True means that the save failed.
    EXPECT_TRUE(program.SaveAllData(false, true));
    for (const char* name : {"KVGL.CFG", "KVGL.COA"}) {
      // The folder standing in for the file has no contents to compare; the other file is still
      // checked.
      if (c.folder && std::string(name) == c.blocked) continue;
      EXPECT_EQ(brisko::testing::readFile(data + name), std::string(name) == "KVGL.CFG" ? "old configuration" : "old chart")
          << name;
    }
  }
}

}  // namespace
