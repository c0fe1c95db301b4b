/*
 * Runs the year switches on a small set of payroll files in a temporary folder and compares names
 * and contents afterwards. The fixture writes the current set and fills a matching store; the
 * tests then start a new year, go back to the prior one and return. The last test makes one rename
 * after another fail and expects the folder to be unchanged each time. Contents are compared as
 * whole strings, so a file that landed under the wrong name is noticed.
 */
#include "payroll/entry/year_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "payroll/program/tests/payroll_test_records.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

namespace fs = std::filesystem;
using test::fileOf;

// The mask for flag bit 10, the bit by which the switch recognises a former employee.
constexpr int kFormer = 1 << 10;

// Holds the folder, the employees written to it and the store handed to switchYear. The store must
// agree with KVPR.EMP, because a new year's employee file is built from the store and not from the
// file on disk.
class YearFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    emps_ = {test::employee(1, "Ann", "Lee"), test::employee(2, "Bob", "Ray", kFormer), test::employee(3, "Cy", "Tu")};
    std::vector<PayrollPrcRec> checks;
    // Gives employees 1, 2, 3, 1, 2 a check on the 13th of January, March, May, July and
    // September.
    for (int i = 0; i < 5; ++i) checks.push_back(test::paycheck(1 + i % 3, dayNumberOf(2006, 1 + 2 * i, 13), 1000));
    dir_.write("KVPR.EMP", fileOf(emps_));
    dir_.write("KVPR.PRC", fileOf(checks));
    dir_.write("KVPR.TDR", std::string(224, '\1'));
    storeOf(emps_);
  }
  // EmpArray is used from index 1, so employee i of the vector goes to slot i + 1 and EmpCount is
  // also the last used index.
  void storeOf(const std::vector<PayrollEmpRec>& emps) {
    s_ = {};
    s_.EmpCount = static_cast<int>(emps.size());
    GrowEmpArray(s_);
    for (std::size_t i = 0; i < emps.size(); ++i) s_.EmpArray[i + 1] = emps[i];
  }
  // Every file of the folder with its content.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      out[e.path().filename().string()] = dir_.read(e.path().filename().string());
    }
    return out;
  }
  bool has(const char* name) const { return fs::exists(dir_.file(name)); }

  testing::TempFolder dir_;
  std::vector<PayrollEmpRec> emps_;
  PayrollStore s_;
};

TEST_F(YearFilesTest, NewYearKeepsTheActiveEmployeesAndMakesThePriorYear) {
  const std::string oldChecks = dir_.read("KVPR.PRC");
  EXPECT_FALSE(yearMenuState(dir_.path()).previousYear);
  ASSERT_TRUE(switchYear(s_, dir_.path()));
  EXPECT_EQ(dir_.read("KVPR.PRC"), "");
  EXPECT_EQ(dir_.read("PRKVPR.PRC"), oldChecks);
  // Bob carries the former-employee flag and is dropped; the other two keep their order. The prior
  // year's file still has all three records, 3 x 280 = 840 bytes.
  EXPECT_EQ(dir_.read("KVPR.EMP"), fileOf(std::vector<PayrollEmpRec>{emps_[0], emps_[2]}));
  EXPECT_EQ(dir_.read("PRKVPR.EMP").size(), 840u);
  EXPECT_EQ(dir_.read("PRKVPR.TDR").size(), 224u);
  EXPECT_FALSE(has("KVPR.TDR"));
  const YearMenuState st = yearMenuState(dir_.path());
  EXPECT_TRUE(st.previousYear);
  EXPECT_FALSE(st.parked);
  // Nothing of the switch's own is left behind.
  EXPECT_EQ(files().size(), 5u);
}

TEST_F(YearFilesTest, AreYouSureOnlyWithAPriorYearAndAnEarlyLastCheck) {
  EXPECT_FALSE(asksAreYouSure(dir_.path(), dayNumberOf(2006, 3, 31)));
  // One byte of content will do, since the question depends on the file's existence and not on
  // what it holds.
  dir_.write("PRKVPR.PRC", "x");
  EXPECT_TRUE(asksAreYouSure(dir_.path(), dayNumberOf(2006, 3, 31)));
  EXPECT_FALSE(asksAreYouSure(dir_.path(), dayNumberOf(2006, 4, 1)));
}

TEST_F(YearFilesTest, PreviousYearAndBackKeepTheNewYearsEmployees) {
  ASSERT_TRUE(switchYear(s_, dir_.path()));
  const std::string priorEmps = dir_.read("PRKVPR.EMP");
  const std::string priorChecks = dir_.read("PRKVPR.PRC");
  // An employee added in the new year, before any check.
  const std::vector<PayrollEmpRec> newYear = {emps_[0], emps_[2], test::employee(4, "Di", "Vo")};
  // Di exists in this file alone, not in the store, so she survives the round trip only if the
  // parked file itself is brought back.
  dir_.write("KVPR.EMP", fileOf(newYear));
  dir_.write("KVPR.TDR", std::string(112, '\2'));

  ASSERT_TRUE(goToPreviousYear(dir_.path()));
  EXPECT_EQ(dir_.read("KVPR.EMP"), priorEmps);
  EXPECT_EQ(dir_.read("KVPR.PRC"), priorChecks);
  EXPECT_EQ(dir_.read("NKVPR.EMP"), fileOf(newYear));
  // The new year has no checks yet, so the parked check file is empty. The year still counts as
  // parked because that is decided by NKVPR.EMP.
  EXPECT_EQ(dir_.read("NKVPR.PRC"), "");
  EXPECT_TRUE(yearMenuState(dir_.path()).parked);

  // Working in the prior year: the store holds its employees.
  storeOf(emps_);
  // With NKVPR.EMP present this returns to the parked year instead of starting another, and the
  // store's employees are not written.
  ASSERT_TRUE(switchYear(s_, dir_.path()));
  EXPECT_EQ(dir_.read("KVPR.EMP"), fileOf(newYear));
  EXPECT_EQ(dir_.read("KVPR.PRC"), "");
  EXPECT_EQ(dir_.read("KVPR.TDR"), std::string(112, '\2'));
  EXPECT_EQ(dir_.read("PRKVPR.EMP"), priorEmps);
  EXPECT_EQ(dir_.read("PRKVPR.PRC"), priorChecks);
  EXPECT_FALSE(has("NKVPR.EMP") || has("NKVPR.PRC") || has("NKVPR.TDR"));
  EXPECT_FALSE(yearMenuState(dir_.path()).parked);
}

TEST_F(YearFilesTest, AFailedRenameLeavesEveryFileWhereItWas) {
  // A prior year and a stale parked check file make every step of the switches move something.
  dir_.write("PRKVPR.EMP", "old emps");
  dir_.write("PRKVPR.PRC", "old checks");
  dir_.write("PRKVPR.TDR", "old deposits");
  const std::map<std::string, std::string> before = files();
  struct Switch {
    const char* what;
    std::function<YearSwitchResult(const RenameFile&)> run;
  };
  const Switch switches[] = {
      {"new year", [&](const RenameFile& r) { return switchYear(s_, dir_.path(), r); }},
      {"previous year", [&](const RenameFile& r) { return goToPreviousYear(dir_.path(), r); }},
  };
  for (const Switch& sw : switches) {
    // Has no upper bound: it ends when failAt exceeds the number of renames a switch makes. With
    // these files both switches make six, so the seventh run is the first to succeed.
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE(std::string(sw.what) + " failing rename " + std::to_string(failAt));
      int calls = 0;
      const YearSwitchResult r = sw.run([&](const std::string& from, const std::string& to) {
        // The count keeps running through the undo, so exactly one call fails and the renames that
        // restore the files go through.
        if (++calls == failAt) {
          // The error code is derived from errno, and EACCES is what turns into InUse below.
          errno = EACCES;
          return -1;
        }
        return std::rename(from.c_str(), to.c_str());
      });
      if (r) {
        // Success on an early run would mean that hardly any step had been tested for failure.
        EXPECT_GT(failAt, 3);
        // Put the folder back for the next switch.
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        for (const auto& [name, content] : before) dir_.write(name, content);
        break;
      }
      EXPECT_EQ(r.error.code, FileErrc::InUse);
      EXPECT_FALSE(r.file.empty());
      EXPECT_EQ(files(), before);
    }
  }
}

}  // namespace
}  // namespace brisko::payroll
