/*
 * Tests the helpers that read a PayrollStore: splitting and formatting names, employee flags,
 * direct deposit, array growth and the sums for the year and quarter to date. Most tests fill a
 * store in memory through storeWith. The sums also need paycheck records, so that test writes a
 * small file and fills the matching index by hand. Employees and checks both count from 1.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "payroll/entry/payroll_store.h"
#include "runtime/bytes.h"

namespace brisko::payroll {
namespace {

// EmpCount has to be set before GrowEmpArray, which sizes the array by it. Entry 0 stays unused,
// so emps[0] becomes employee 1.
PayrollStore storeWith(std::vector<PayrollEmpRec> emps) {
  PayrollStore s;
  s.EmpCount = static_cast<int>(emps.size());
  GrowEmpArray(s);
  for (std::size_t i = 0; i < emps.size(); ++i) s.EmpArray[i + 1] = emps[i];
  return s;
}

// Names are padded to the 32 characters of the stored field, as they would be after a load.
PayrollEmpRec named(const char* name, int split) {
  PayrollEmpRec e;
  e.EmpName = fixedText(name, 32);
  e.NameSplit = static_cast<std::int16_t>(split);
  return e;
}

TEST(PayrollStoreTest, NamesSplitAtTheStoredPosition) {
  struct Case {
    const char* name;
    int split;
    const char* lastFirst;
    const char* firstLast;
  };
  // The split is the position of the last name's first letter, counted from 1: in "John Q Public"
  // the P is character 8. What stands before it is the first name and initial, so "de la Cruz"
  // stays whole.
  const Case cases[] = {
      {"John Q Public", 8, "Public, John Q", "John Q Public"},
      {"Ann   Lee", 7, "Lee, Ann", "Ann Lee"},  // no initial: one blank between the names
      {"Maria T de la Cruz", 9, "de la Cruz, Maria T", "Maria T de la Cruz"},
  };
  for (const Case& c : cases) {
    PayrollStore s = storeWith({named(c.name, c.split)});
    // A valid split settles the name by itself, so no parser is passed.
    EXPECT_EQ(FormatEmpName(s, 1, true, nullptr), c.lastFirst);
    EXPECT_EQ(FormatEmpName(s, 1, false, nullptr), c.firstLast);
  }
}

TEST(PayrollStoreTest, InvalidSplitsGoToTheNameParser) {
  // 4 falls inside the word "Smith", 33 is past the 32 characters of the field, and 0 is before
  // the first one.
  for (int split : {4, 33, 0}) {
    PayrollStore s = storeWith({named("Smith, John Q.", split)});
    int calls = 0;
    NameParser parser = [&](std::string& full, std::string& first, std::string& middle,
                            std::string& last) {
      ++calls;
      // The parts are deliberately unlike what the stored name suggests. A last name of "Q" can
      // therefore only have come from this parser.
      full = "Smith John Q";
      first = "Smith";
      middle = "J";
      last = "Q";
    };
    EmpNameParts p = SplitEmpName(s, 1, parser);
    EXPECT_EQ(calls, 1) << split;
    EXPECT_EQ(p.last, "Q");
    EXPECT_EQ(s.EmpArray[1].EmpName, "Smith John Q");  // the parser may clean the name
  }
}

TEST(PayrollStoreTest, FlagsDirectDepositAndGrowth) {
  PayrollEmpRec a, b, c;
  a.setFlag(kFormerEmployee, true);
  // Direct deposit needs both a routing number and an account: a has both, b has a blank account
  // and c has no routing number. The sign of the routing number and the leading blank in the
  // account do not matter.
  a.DdRouting = -11000015;
  a.DdAccount = fixedText(" 12345", 17);
  b.DdRouting = 11000015;
  b.DdAccount = std::string(17, ' ');
  c.DdAccount = fixedText("999", 17);
  PayrollStore s = storeWith({a, b, c});
  EXPECT_TRUE(TestEmpFlag(s, 1, kFormerEmployee));
  EXPECT_FALSE(TestEmpFlag(s, 2, kFormerEmployee));
  EXPECT_TRUE(HasDirectDeposit(s, 1));  // savings accounts carry a negative routing number
  EXPECT_FALSE(HasDirectDeposit(s, 2));
  EXPECT_FALSE(HasDirectDeposit(s, 3));
  // Three employees plus 100 spare give 103, and the array has one element more for the unused
  // entry 0.
  EXPECT_EQ(s.EmpCapacity, 103);
  EXPECT_EQ(s.EmpArray.size(), 104u);
}

TEST(PayrollStoreTest, YearAndQuarterToDateSums) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pay_store_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "KVPR.PRC").string();

  struct Check {
    std::int32_t key;
    DayNumber date;
    std::int64_t gross;
  };
  // Employee 7 has 1000 in the first quarter and 300 + 200 in the second. The check of employee 8
  // must not be added to any of these sums.
  const Check checks[] = {{7, dayNumberOf(2005, 2, 4), 1000},
                          {8, dayNumberOf(2005, 4, 1), 500},
                          {7, dayNumberOf(2005, 4, 8), 300},
                          {7, dayNumberOf(2005, 5, 6), 200}};
  PayrollStore s;
  s.PrcFile = RecordFile::open(path, PayrollPrcRec::kLength, RecordFile::Mode::ReadWrite);
  // Four checks need five entries, since entry 0 is unused.
  s.CheckIndex.resize(5);
  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  for (int i = 0; i < 4; ++i) {
    PayrollPrcRec p;
    p.EmployeeKey = checks[i].key;
    p.CheckDate = checks[i].date;
    p.Amounts[kGrossPay] = Currency::fromUnits(checks[i].gross);
    p.encode(rec);
    ASSERT_TRUE(s.PrcFile.write(i + 1, rec));
    // The index repeats the key and date of the record just written; no load runs here to build
    // it.
    s.CheckIndex[static_cast<std::size_t>(i + 1)] = {checks[i].key, checks[i].date};
  }
  s.CheckCount = 4;
  // Quarters count from 0, so February is 0 and May is 1.
  EXPECT_EQ(QuarterOfCheck(s, 1), 0);
  EXPECT_EQ(QuarterOfCheck(s, 4), 1);

  // Check 4 is included: 1000 + 300 + 200 for the year, and 300 + 200 for its quarter.
  YtdQtdSums all = SumYtdQtd(s, 4, 7);
  EXPECT_EQ(all.YtdSums[kGrossPay], Currency::fromUnits(1500));
  EXPECT_EQ(all.QtdSums[kGrossPay], Currency::fromUnits(500));
  YtdQtdSums before = SumYtdQtd(s, 2, 7);  // a check on file sums only what precedes it
  EXPECT_EQ(before.YtdSums[kGrossPay], Currency::fromUnits(1000));
  // The quarter is that of check 2, dated in April. Employee 7's February check therefore counts
  // for the year but not for the quarter.
  EXPECT_EQ(before.QtdSums[kGrossPay], Currency());
  s.PrcFile.close();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brisko::payroll
