// The direct-deposit file byte for byte and the QIF export of paychecks, on the small folder
// of three employees (one without direct deposit) and five checks.
#include "payroll/entry/paycheck_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

using test::fileOf;

using test::acmeChecks;
using test::acmeEmployees;
using test::kLee;
using test::kRay;
using test::kSmith;

// The day is one of January 2006, so 13 comes out as 01/13/2006 in the QIF tests, and netCents
// 71579 is a net pay of 715.79.
PayrollPrcRec check(std::int32_t key, const char* number, int day, std::int64_t netCents) {
  return test::netCheck(key, number, day, netCents);
}

class PaycheckExportTest : public ::testing::Test {
 protected:
  // Replaces the store and writes the checks before opening them. Employees are numbered from 1,
  // so emps[0] lands in EmpArray[1]. A failed ASSERT leaves this helper but not the test that
  // called it.
  void load(const std::vector<PayrollEmpRec>& emps, const std::vector<PayrollPrcRec>& prc) {
    s_ = {};
    s_.EmpCount = static_cast<int>(emps.size());
    GrowEmpArray(s_);
    for (std::size_t i = 0; i < emps.size(); ++i) s_.EmpArray[i + 1] = emps[i];
    dir_.write("KVPR.PRC", fileOf(prc));
    ASSERT_EQ(OpenDataFiles(s_, dir_.path()).status, LoadStatus::Loaded);
  }
  // Carries no entries: the direct deposit run works from the store, and tests that call achLines
  // add their own.
  AchBatch batch() const {
    AchBatch b;
    b.routing = "011000015";
    b.employerName = "Acme Widgets Incorporated";
    b.federalId = "12-3456789";
    b.today = dayNumberOf(2006, 1, 12);
    b.minutesNow = 9 * 60 + 30;
    b.effective = dayNumberOf(2006, 1, 14);
    return b;
  }
  // Splits at CR LF and fails the test if the last line lacks it. The break is needed: npos + 2
  // wraps round to 1 and the loop would not end.
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    const std::string text = dir_.read(name);
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find("\r\n", at);
      EXPECT_NE(end, std::string::npos);
      if (end == std::string::npos) break;
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
  std::vector<std::string> numbersOnFile() const {
    std::vector<std::string> out;
    for (int i = 1; i <= s_.CheckCount; ++i) out.push_back(rtrimText(readCheck(s_, i).CheckNumber));
    return out;
  }

  testing::TempFolder dir_;
  PayrollStore s_;
};

// Four of the five checks belong to the run, and three are direct deposits for two employees.
// Lee's 500.00 and 250.25 become one entry of 750.25, and with Smith's 715.79 the total is
// 1466.04.
TEST_F(PaycheckExportTest, DirectDepositFileByteForByteThenChecksMarkedAndMoved) {
  load(acmeEmployees(), acmeChecks());
  EXPECT_EQ(firstAchCheck(s_), 2);
  const DirectDepositRun run = runDirectDeposit(s_, batch(), dir_.file("PAYROLL.ACH"), {});
  ASSERT_FALSE(run.error) << run.error.text;
  EXPECT_EQ(run.directDeposits, 3);
  EXPECT_EQ(run.checksInRun, 4);

  const std::string text = dir_.read("PAYROLL.ACH");
  // Ten lines of 94 characters plus CR LF: 10 x 96.
  EXPECT_EQ(text.size(), 960u);
  struct stat st {};
  ASSERT_EQ(::stat(dir_.file("PAYROLL.ACH").c_str(), &st), 0);
  // The file holds account numbers, so its owner alone may read or write it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::vector<std::string> l = lines("PAYROLL.ACH");
  ASSERT_EQ(l.size(), 10u);
  const std::string pad = std::string(54, ' ');
  EXPECT_EQ(l[0], "101 011000015 01100001506011209301094101" + pad);
  EXPECT_EQ(l[1], "5220Acme Widgets Inc                    1123456789PPDPayroll   060114060114   1011000010000001");
  EXPECT_EQ(l[2], "63212200024798765432         0000075025987-65-4321    Ann Lee                 0011000010000001");
  EXPECT_EQ(l[3], "62202100002112345678         0000071579123-45-6789    Mary J Smith            0011000010000002");
  // The hash adds the first eight digits of the routings: 12200024 + 02100002 = 14300026.
  EXPECT_EQ(l[4], "822000000200143000260000000000000000001466041123456789                         011000010000001");
  EXPECT_EQ(l[5], "9000001000001000000020014300026000000000000000000146604" + std::string(39, ' '));
  for (std::size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].size(), kAchLineLength) << i;
    if (i >= 6) {
      EXPECT_EQ(l[i], std::string(94, '9')) << i;
    }
  }

  // Check 1003, not a direct deposit, now comes ahead of the three marked ones; within those the
  // order is Smith, then Lee's two.
  EXPECT_EQ(numbersOnFile(), (std::vector<std::string>{"0999", "1003", "D Dep", "D Dep", "D Dep"}));
  EXPECT_EQ(readCheck(s_, 3).EmployeeKey, kSmith);
  EXPECT_EQ(readCheck(s_, 4).Amounts[kNetPay], Currency::fromCents(50000));
  EXPECT_EQ(readCheck(s_, 5).Amounts[kNetPay], Currency::fromCents(25025));

  // A second run finds every check of the date paid.
  const DirectDepositRun again = runDirectDeposit(s_, batch(), dir_.file("AGAIN.ACH"), {});
  ASSERT_FALSE(again.error);
  EXPECT_EQ(again.directDeposits, 0);
  EXPECT_EQ(again.checksInRun, 4);
  const std::vector<std::string> l2 = lines("AGAIN.ACH");
  ASSERT_EQ(l2.size(), 10u);
  EXPECT_EQ(l2[2], "822000000000000000000000000000000000000000001123456789                         011000010000001");
  EXPECT_EQ(l2[3], "9000001000001000000000000000000000000000000000000000000" + std::string(39, ' '));
  for (std::size_t i = 4; i < 10; ++i) {
    EXPECT_EQ(l2[i], std::string(94, '9'));
  }
}

// The deposit file must be written before a check is marked; in the other order, a failed write
// would leave unpaid checks shown as paid. The QIF export follows the same rule.
TEST_F(PaycheckExportTest, AFailedFileWriteChangesNoCheck) {
  load(acmeEmployees(), acmeChecks());
  const std::string before = dir_.read("KVPR.PRC");
  const DirectDepositRun run = runDirectDeposit(s_, batch(), dir_.file("no-such-folder/PAYROLL.ACH"), {});
  EXPECT_TRUE(run.error);
  EXPECT_EQ(run.directDeposits, 0);
  EXPECT_EQ(dir_.read("KVPR.PRC"), before);

  const QifExport q = exportQif(s_, dir_.file("no-such-folder/KVPR.QIF"), "WAGES", "MM/DD/YY", 1, {});
  EXPECT_TRUE(q.error);
  EXPECT_EQ(dir_.read("KVPR.PRC"), before);
}

// Four lines surround the entries. Seven entries make 11 lines, filled to 20; six make exactly 10
// and need no filling; none still makes a whole block of 10.
TEST_F(PaycheckExportTest, BlockingToTensWithLinesOfNines) {
  struct Case {
    int paid;
    std::size_t lines;
    std::string blockCount;
  };
  for (const Case& c : {Case{7, 20, "000002"}, Case{6, 10, "000001"}, Case{0, 10, "000001"}}) {
    SCOPED_TRACE(c.paid);
    AchBatch b = batch();
    for (int i = 0; i < c.paid; ++i) b.entries.push_back({21000021, "1", Currency::fromUnits(1), i, "N"});
    const std::vector<std::string> l = achLines(b);
    ASSERT_EQ(l.size(), c.lines);
    // The file control line follows two header lines, the entries and the batch control, hence
    // paid + 3 counted from 0.
    EXPECT_EQ(l[static_cast<std::size_t>(c.paid) + 3].substr(7, 6), c.blockCount);
    EXPECT_EQ(l[static_cast<std::size_t>(c.paid) + 3].substr(13, 8), "0000000" + std::to_string(c.paid));
    for (std::size_t i = static_cast<std::size_t>(c.paid) + 4; i < l.size(); ++i) {
      EXPECT_EQ(l[i], std::string(94, '9'));
    }
  }
}

TEST_F(PaycheckExportTest, FieldRules) {
  // The hyphen is dropped, and a short number is filled with blanks to nine places.
  EXPECT_EQ(companyIdOf("12-3456789"), "123456789");
  EXPECT_EQ(companyIdOf("12-34"), "1234     ");
  // A hash past ten digits keeps its last ten: 1300 routings of 99999999 add to 129999998700.
  AchBatch b = batch();
  for (int i = 0; i < 1300; ++i) b.entries.push_back({999999999, "1", Currency::fromCents(1), i, "N"});
  const std::vector<std::string> l = achLines(b);
  EXPECT_EQ(l[1302].substr(10, 10), "9999998700");
  // An employee with two checks on the last date is one entry of their sum (Lee above);
  // a savings routing is code 32 with the magnitude in nine digits.
  AchBatch one = batch();
  one.entries.push_back({-1000015, " 77 ", Currency::fromCents(5), 1, "A Very Long Employee Name Indeed"});
  const std::string entry = achLines(one)[2];
  EXPECT_EQ(entry.substr(0, 12), "632001000015");
  EXPECT_EQ(entry.substr(12, 17), "77" + std::string(15, ' '));
  EXPECT_EQ(entry.substr(54, 22), "A Very Long Employee N");
}

// The amount is the net with its sign turned and trailing zeros dropped, 523.50 to -523.5. The
// date keeps the order and separator of the format but shows a four-digit year even for YY.
TEST_F(PaycheckExportTest, QifLinesOfOneCheck) {
  PayrollEmpRec mary = acmeEmployees()[2];
  struct Case {
    const char* dateFmt;
    std::int64_t netCents;
    const char* date;
    const char* amount;
  };
  const Case cases[] = {{"MM/DD/YY", 71579, "D01/13/2006", "-715.79"},
                        {"MM/DD/YY", 52350, "D01/13/2006", "-523.5"},
                        {"MM/DD/YY", 100000, "D01/13/2006", "-1000"},
                        {"DD.MM.YY", 71579, "D13.01.2006", "-715.79"},
                        {"YY-MM-DD", 71579, "D2006-01-13", "-715.79"},
                        {"MM/DD/YYYY", 71579, "D01/13/2006", "-715.79"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateFmt);
    const std::vector<std::string> l =
        qifCheckLines(check(kSmith, "1001 ", 13, c.netCents), "Mary J Smith", mary, "WAGES   ", c.dateFmt);
    const std::vector<std::string> expected = {c.date,
                                               std::string("U") + c.amount,
                                               std::string("T") + c.amount,
                                               "N1001",
                                               "PMary J Smith",
                                               "AMary J Smith",
                                               "A12 Oak St",
                                               "ASacramento, CA 95814",
                                               "LWAGES",
                                               "^"};
    EXPECT_EQ(l, expected);
  }
}

// A marked check isn't exported again, so the second file holds the header line alone. Clearing
// the marks makes the check available for a new export.
TEST_F(PaycheckExportTest, QifExportMarksChecksOnceAndResetClearsThem) {
  load(acmeEmployees(), {check(kSmith, "1001", 13, 71579)});
  QifExport q = exportQif(s_, dir_.file("KVPR.QIF"), "WAGES", "MM/DD/YY", 1, {});
  ASSERT_FALSE(q.error);
  EXPECT_EQ(q.exported, 1);
  EXPECT_EQ(dir_.read("KVPR.QIF"),
            "!Type:Bank\r\nD01/13/2006\r\nU-715.79\r\nT-715.79\r\nN1001\r\nPMary J Smith\r\nAMary J Smith\r\n"
            "A12 Oak St\r\nASacramento, CA 95814\r\nLWAGES\r\n^\r\n");
  EXPECT_EQ(readCheck(s_, 1).CheckFlags & kExportedFlag, 1);

  q = exportQif(s_, dir_.file("KVPR.QIF"), "WAGES", "MM/DD/YY", 1, {});
  EXPECT_EQ(q.exported, 0);
  EXPECT_EQ(dir_.read("KVPR.QIF"), "!Type:Bank\r\n");

  ASSERT_FALSE(resetQifMarks(s_));
  EXPECT_EQ(readCheck(s_, 1).CheckFlags & kExportedFlag, 0);
}

// Checks before the chosen first one are marked without being written; otherwise the next export
// would pick them up.
TEST_F(PaycheckExportTest, QifFirstCheckAskedOnlyForManyChecks) {
  std::vector<PayrollPrcRec> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(check(kLee, std::to_string(1001 + i).c_str(), 2 + i, 100));
  load(acmeEmployees(), ten);
  EXPECT_TRUE(qifAsksFirstCheck(s_));
  EXPECT_EQ(findCheckByNumber(s_, "1004"), 4);
  EXPECT_EQ(findCheckByNumber(s_, "2000"), 0);
  // From check 4 on: seven written, all ten marked.
  const QifExport q = exportQif(s_, dir_.file("KVPR.QIF"), "WAGES", "MM/DD/YY", 4, {});
  EXPECT_EQ(q.exported, 7);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(readCheck(s_, i).CheckFlags & kExportedFlag, 1) << i;
  }
  EXPECT_FALSE(qifAsksFirstCheck(s_));

  ten.resize(6);
  // The file is closed before load replaces it and opens it anew. The vector was not changed by
  // the export, so its six checks are unmarked, and the false answer comes from their number.
  s_.PrcFile.close();
  load(acmeEmployees(), ten);
  EXPECT_FALSE(qifAsksFirstCheck(s_));
}

// A check with an unknown employee is left unmarked, unlike one before the chosen first check, so
// it stays open for a later export.
TEST_F(PaycheckExportTest, QifSkipsACheckOfNoKnownEmployee) {
  load(acmeEmployees(), {check(424242424, "1001", 13, 100), check(kRay, "1002", 13, 100)});
  const QifExport q = exportQif(s_, dir_.file("KVPR.QIF"), "WAGES", "MM/DD/YY", 1, {});
  EXPECT_EQ(q.exported, 1);
  EXPECT_EQ(readCheck(s_, 1).CheckFlags & kExportedFlag, 0);
  EXPECT_EQ(readCheck(s_, 2).CheckFlags & kExportedFlag, 1);
}

}  // namespace
}  // namespace brisko::payroll
