/*
 * Lays encoded paychecks in a temporary KVPR.PRC, loads them through OpenDataFiles, saves or
 * deletes one check, and then compares the changed store with a second store loaded from the same
 * file. That comparison ties the index in memory to the records on disk, so a change that updates
 * just one of them fails. Check positions count from 1, and a save at CheckCount + 1 adds a check
 * while a lower position replaces one. The tests of check number bases and year warnings call
 * plain functions and touch no file.
 */
#include "payroll/entry/paycheck_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "payroll/entry/payroll_load.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

// Dates fall in March 2006, and the net pay follows the day: day 10 gives 10010 cents. Tests
// therefore choose an order just by number and day.
PayrollPrcRec check(const char* number, int day, std::int32_t key = 111111111) {
  PayrollPrcRec c;
  c.EmployeeKey = key;
  c.CheckNumber = number;
  c.CheckDate = dayNumberOf(2006, 3, day);
  c.Amounts[kNetPay] = Currency::fromCents(10000 + day);
  return c;
}

class PaycheckFileTest : public ::testing::Test {
 protected:
  // Record i starts at i * kLength with nothing between records, and an empty list gives an empty
  // file. A failed ASSERT here leaves this helper but not the test that called it.
  void open(const std::vector<PayrollPrcRec>& checks) {
    std::string bytes(checks.size() * PayrollPrcRec::kLength, '\0');
    for (std::size_t i = 0; i < checks.size(); ++i) {
      checks[i].encode(Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * PayrollPrcRec::kLength,
                             PayrollPrcRec::kLength));
    }
    dir_.write("KVPR.PRC", bytes);
    ASSERT_EQ(OpenDataFiles(s_, dir_.path()).status, LoadStatus::Loaded);
  }
  // The numbers of the checks as the file holds them, after a fresh load.
  std::vector<std::string> numbersOnFile() {
    // The store under test lets go of the file before another store opens it. A test that wants to
    // go on saving must reset and reopen s_ after this call.
    s_.PrcFile.close();
    PayrollStore fresh;
    EXPECT_EQ(OpenDataFiles(fresh, dir_.path()).status, LoadStatus::Loaded);
    std::vector<std::string> numbers;
    for (int i = 1; i <= fresh.CheckCount; ++i) {
      numbers.push_back(rtrimText(readCheck(fresh, i).CheckNumber));
      // The index that the save or delete adjusted in memory must equal the one a load builds from
      // the file, entry by entry from 1.
      EXPECT_EQ(fresh.CheckIndex[static_cast<std::size_t>(i)].CheckDate,
                s_.CheckIndex[static_cast<std::size_t>(i)].CheckDate) << i;
      EXPECT_EQ(fresh.CheckIndex[static_cast<std::size_t>(i)].EmployeeKey,
                s_.CheckIndex[static_cast<std::size_t>(i)].EmployeeKey) << i;
    }
    EXPECT_EQ(fresh.CheckCount, s_.CheckCount);
    return numbers;
  }

  testing::TempFolder dir_;
  PayrollStore s_;
};

using Numbers = std::vector<std::string>;

// expectedPos is the place the check ends up in, not the one passed in. "D Dep" of the 10th goes
// behind 1001 and 1002 of that date but ahead of 1003 of the 17th, so it lands at 3.
TEST_F(PaycheckFileTest, SavedChecksStandInDateAndNumberOrder) {
  struct Case {
    const char* what;
    std::vector<PayrollPrcRec> onFile;
    PayrollPrcRec saved;
    int expectedPos;
    Numbers expected;
  };
  const Case cases[] = {
      {"a lower number of the same date", {check("1005", 10)}, check("1003", 10), 1, {"1003", "1005"}},
      {"D Dep after the numbered checks of its date",
       {check("1001", 10), check("1002", 10), check("1003", 17)}, check("D Dep", 10), 3,
       {"1001", "1002", "D Dep", "1003"}},
      {"dated before the last check", {check("1001", 3), check("1002", 10), check("1003", 17)},
       check("1004", 5), 2, {"1001", "1004", "1002", "1003"}},
      {"a blank number stays after its date's checks", {check("1001", 10), check("1002", 17)},
       check("", 10), 2, {"1001", "", "1002"}},
      {"added at the end", {check("1001", 10)}, check("1002", 10), 2, {"1001", "1002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("KVPR.PRC", "");
    // Drops the index and count of the previous case, so that open() starts from an empty store.
    s_ = {};
    open(c.onFile);
    // One past the last check means a new record; its date and number then decide where it goes.
    SavedCheck saved = SaveCheckRecord(s_, c.saved, s_.CheckCount + 1);
    ASSERT_FALSE(saved.error);
    EXPECT_EQ(saved.pos, c.expectedPos);
    EXPECT_EQ(numbersOnFile(), c.expected);
  }
}

TEST_F(PaycheckFileTest, ABrowsedCheckMovesWhenItsDateGrows) {
  open({check("1001", 3), check("1002", 10), check("1003", 17), check("1004", 24)});
  PayrollPrcRec moved = check("1001", 20);
  SavedCheck saved = SaveCheckRecord(s_, moved, 1);
  ASSERT_FALSE(saved.error);
  // Moving from the 3rd to the 20th passes the checks of the 10th and 17th. They shift down to 1
  // and 2, which leaves position 3, ahead of the 24th.
  EXPECT_EQ(saved.pos, 3);
  EXPECT_EQ(numbersOnFile(), (Numbers{"1002", "1003", "1001", "1004"}));
}

TEST_F(PaycheckFileTest, DeletingKeepsTheFileLengthWithAFreedLastRecord) {
  open({check("1001", 3), check("1002", 10), check("1003", 17)});
  ASSERT_FALSE(DeleteCheckRecord(s_, readCheck(s_, 2), 2));
  EXPECT_EQ(s_.CheckCount, 2);
  EXPECT_EQ(numbersOnFile(), (Numbers{"1001", "1003"}));
  // Two checks are live, yet the file still holds three records: the later check moved down and
  // the last record was freed.
  EXPECT_EQ(dir_.read("KVPR.PRC").size(), 3 * PayrollPrcRec::kLength);

  // The only check: one record dated -1 remains, and a new check takes its place.
  dir_.write("KVPR.PRC", "");
  s_ = {};
  open({check("1001", 3)});
  ASSERT_FALSE(DeleteCheckRecord(s_, readCheck(s_, 1), 1));
  EXPECT_EQ(s_.CheckCount, 0);
  std::string bytes = dir_.read("KVPR.PRC");
  ASSERT_EQ(bytes.size(), PayrollPrcRec::kLength);
  // The date is the four bytes at offset 9 of a record, and -1 sets every bit of them.
  EXPECT_EQ(bytes.substr(9, 4), std::string(4, '\xFF'));
  EXPECT_EQ(numbersOnFile(), Numbers{});
  s_ = {};
  ASSERT_EQ(OpenDataFiles(s_, dir_.path()).status, LoadStatus::Loaded);
  // With no live check, position 1 is CheckCount + 1. The save reuses the freed record, which is
  // why the file is still one record long below.
  ASSERT_EQ(SaveCheckRecord(s_, check("1002", 4), 1).pos, 1);
  EXPECT_EQ(numbersOnFile(), Numbers{"1002"});
  EXPECT_EQ(dir_.read("KVPR.PRC").size(), PayrollPrcRec::kLength);
}

TEST_F(PaycheckFileTest, AFailedRewriteLeavesFileAndIndexAsTheyWere) {
  // Permission bits do not stop root, so the rewrite would succeed and there would be no failure
  // to observe.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anyway";
  open({check("1001", 3), check("1002", 10)});
  const std::string before = dir_.read("KVPR.PRC");
  // Nobody may write the folder: the temporary file cannot be made.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  SavedCheck saved = SaveCheckRecord(s_, check("1000", 1), 3);
  // Write permission returns before anything is checked, so no result below can leave the folder
  // locked.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(saved.error);
  EXPECT_EQ(s_.CheckCount, 2);
  EXPECT_EQ(dir_.read("KVPR.PRC"), before);
}

// The base is one less than the next number from payables when that is a little ahead: 1250 after
// 1234 gives 1249. 1400 is too far ahead and 1234 is not ahead, so both keep 1234. With no last
// number, 50 is near enough and 150 is not. Text that is no number is ignored, and "045" keeps its
// leading zero.
TEST(NextCheckNumber, PayablesNextNumberRaisesTheBaseWhenItIsClose) {
  struct Case {
    const char* last;
    std::optional<std::string> payables;
    const char* base;
  };
  const Case cases[] = {
      {"1234 ", "01250", "1249"}, {"1234 ", "01400", "1234"}, {"1234 ", "01234", "1234"},
      {"", "00050", "49"},        {"", "00150", ""},          {"D Dep", std::nullopt, ""},
      {"045  ", "abcde", "045"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lastCheckNumberBase(c.last, c.payables), c.base) << c.last << " " << c.payables.value_or("-");
  }
}

TEST_F(PaycheckFileTest, LookBackPastADirectDepositCheck) {
  open({check("045", 3), check("D Dep", 10)});
  // The result keeps the blanks that pad the number to five characters.
  EXPECT_EQ(lastNumberedCheckBeforeLast(s_), "045  ");
  // The numbered check is at position 1 and the last one at 53, so it lies 52 before the last,
  // just out of reach of the search.
  std::vector<PayrollPrcRec> many = {check("0300", 1)};
  for (int i = 0; i < 52; ++i) many.push_back(check("D Dep", 2));  // the last and the 51 before it
  s_.PrcFile.close();
  s_ = {};
  open(many);
  EXPECT_EQ(lastNumberedCheckBeforeLast(s_), "");
}

// A warning comes when both checks belong to a year before today's, or when their years differ.
// Two checks of the current year give none.
TEST(YearWarnings, FourDigitYearsDecide) {
  const DayNumber today2006 = dayNumberOf(2006, 2, 1);
  auto w = yearWarning(today2006, dayNumberOf(1999, 1, 8), dayNumberOf(1999, 12, 31));
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, "WARNING! Start a new year if entering checks for 2006.");
  w = yearWarning(today2006, dayNumberOf(2005, 12, 30), dayNumberOf(2006, 1, 6));
  ASSERT_TRUE(w);
  // Position 0 means the message starts with this sentence; whatever follows it is left open.
  EXPECT_EQ(w->find("WARNING! The first and last checks are dated for different years."), 0u);
  EXPECT_FALSE(yearWarning(today2006, dayNumberOf(2006, 1, 6), dayNumberOf(2006, 1, 20)));
}

}  // namespace
}  // namespace brisko::payroll
