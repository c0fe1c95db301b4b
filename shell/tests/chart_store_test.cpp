/*
 * Checks how StoreAccount places an account in the sorted chart and what it leaves in KVGL.COA.
 * Each test builds a small chart, saves it to a folder of its own, puts the new account in
 * AccountBuffer and calls StoreAccount, then compares the array in memory, the returned position
 * or the raw file bytes. Positions count from 1, and a record takes 67 bytes in the file.
 */
#include "shell/chart_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "formats/ledger/ledger_account.h"
#include "runtime/record_file.h"

namespace {

namespace fs = std::filesystem;
using brisko::LedgerCoaRec;
using brisko::shell::Chart;

class ChartStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test runs that overlap out of each other's folder.
    dir_ = fs::temp_directory_path() / ("chart-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static LedgerCoaRec account(const char* number, const char* title = "") {
    LedgerCoaRec a;
    a.Account = brisko::ledgerAccount(number);
    // Pads the title with blanks to 27 characters. A longer title would make the unsigned
    // subtraction wrap round, so keep titles within 27.
    a.Description = std::string(title) + std::string(27 - std::string(title).size(), ' ');
    a.AccountType = 1;
    a.TotalLevel = 1;
    return a;
  }
  Chart chartOf(std::initializer_list<const char*> numbers) {
    Chart chart;
    for (const char* n : numbers) chart.ChartAccounts.push_back(account(n));
    chart.ChartCount = static_cast<std::int16_t>(numbers.size());
    // Leaves room for 50 more accounts, so inserting does not grow the array unless a test lowers
    // the capacity.
    chart.ChartCapacity = static_cast<std::int16_t>(chart.ChartCount + 50);
    EXPECT_FALSE(brisko::shell::SaveAccountFile(chart, path_));
    return chart;
  }
  std::string fileBytes() {
    std::ifstream in(dir_ / "KVGL.COA", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::vector<std::string> numbers(const Chart& chart) {
    std::vector<std::string> out;
    for (int i = 1; i <= chart.ChartCount; ++i) out.push_back(chart.ChartAccounts[i].Account);
    return out;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(ChartStoreTest, InsertGoesToItsPlaceAndRewritesTheFile) {
  Chart chart = chartOf({"100", "110"});
  chart.AccountBuffer = account("105");
  // Old position 0 means a new account, and the final `true` asks for the whole file to be
  // rewritten.
  auto r = brisko::shell::StoreAccount(chart, path_, 0, 0, true);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.position, 2);
  const std::string bytes = fileBytes();
  ASSERT_EQ(bytes.size(), 3u * 67);
  // Offset 67 is the start of the second record, so the new account sits between 100 and 110 on
  // disk too.
  EXPECT_EQ(bytes.substr(67, 4), "105 ");
  EXPECT_FALSE(fs::exists(dir_ / "KVGLCOA.TMP"));
}

TEST_F(ChartStoreTest, OrderIgnoresCaseAndEqualNumbersGoAfter) {
  Chart chart = chartOf({"100", "A10", "B00"});
  chart.AccountBuffer = account("a20");  // sorts as A20, kept as typed
  // Compared as A20, it falls after A10 and before B00, hence position 3; a plain byte comparison
  // would put the lower-case letter last.
  EXPECT_EQ(brisko::shell::StoreAccount(chart, path_, 0, 0, true).position, 3);
  chart.AccountBuffer = account("100", "second");
  EXPECT_EQ(brisko::shell::StoreAccount(chart, path_, 0, 0, true).position, 2);
  EXPECT_EQ(numbers(chart), (std::vector<std::string>{"100 ", "100 ", "A10 ", "a20 ", "B00 "}));
  EXPECT_EQ(chart.ChartAccounts[2].Description.substr(0, 6), "second");
}

TEST_F(ChartStoreTest, ChangedNumberMovesTheEntryAndKeepsTheCount) {
  Chart chart = chartOf({"100", "200", "300", "400", "500", "600"});
  chart.AccountBuffer = account("120");
  // The entry at position 5 (500) is taken out and 120 goes in after 100; 200, 300 and 400 each
  // move up one place, and 600 stays where it was.
  auto r = brisko::shell::StoreAccount(chart, path_, 5, 2, true);
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(chart.ChartCount, 6);
  EXPECT_EQ(numbers(chart), (std::vector<std::string>{"100 ", "120 ", "200 ", "300 ", "400 ", "600 "}));
  EXPECT_EQ(fileBytes().size(), 6u * 67);
}

TEST_F(ChartStoreTest, ReplaceWritesOneRecordOnly) {
  Chart chart = chartOf({"100", "110"});
  chart.AccountBuffer = account("110", "Cash in bank");
  // With `false` the number is unchanged, so the entry at position 2 is overwritten in place.
  auto r = brisko::shell::StoreAccount(chart, path_, 2, 0, false);
  EXPECT_FALSE(r.error);
  // The second record starts at 67 and its description 12 bytes further on.
  EXPECT_EQ(fileBytes().substr(67 + 12, 12), "Cash in bank");
}

TEST_F(ChartStoreTest, FullArrayGrowsByFifty) {
  Chart chart = chartOf({"100"});
  // One account with capacity 1 makes the array full; the next insert must raise it to 1 + 50 =
  // 51.
  chart.ChartCapacity = 1;
  chart.AccountBuffer = account("200");
  brisko::shell::StoreAccount(chart, path_, 0, 0, true);
  EXPECT_EQ(chart.ChartCapacity, 51);
  EXPECT_EQ(chart.ChartCount, 2);
}

TEST_F(ChartStoreTest, FailedRewriteLeavesTheOldChart) {
  Chart chart = chartOf({"100", "110"});
  const std::string before = fileBytes();
  // Another program holds the chart open: the rewrite must fail and keep the old file.
  auto holder = brisko::RecordFile::open(path_ + "KVGL.COA", 67, brisko::RecordFile::Mode::ReadWrite);
  ASSERT_TRUE(holder.isOpen());
  chart.AccountBuffer = account("105");
  auto r = brisko::shell::StoreAccount(chart, path_, 0, 0, true);
  EXPECT_TRUE(r.error);
  holder.close();
  EXPECT_EQ(fileBytes(), before);
  // `rfind` with start 0 can match only at the very beginning, so this tests that the text starts
  // with the message and error number 70.
  EXPECT_EQ(brisko::shell::chartSaveErrorText(r.error).rfind(
                "Error saving COA file, restoring previous COA and exiting.\n70 - ", 0),
            0u);
}

}  // namespace
