/*
 * Exercises CheckRun on a real KVPR.PRC in a temporary folder, without a printer. Period writes
 * the checks, loads them and sets the range; RecordingCheckRunIo supplies the answers and logs
 * requests in the order they come. A test sets the answers, runs, then compares the result, the
 * log and the numbers stored in the checks.
 */
#include "payroll/reports/check_run.h"

#include <gtest/gtest.h>

#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

using test::employee;
using test::fileOf;

using test::kAnn;
using test::kBen;
// Belongs to no employee in Period, so a check with this key is passed over.
constexpr std::int32_t kNobody = 999887777;

// Records what the run asks and prints.
struct RecordingCheckRunIo : CheckRunIo {
  // An empty answer cancels the run before the printer dialog.
  std::string start;
  bool stubsAnswer = true;
  std::string proposal;
  std::vector<std::string> log;
  std::string askStartNumber(const std::string& p) override {
    proposal = p;
    return start;
  }
  bool selectPrinter() override {
    log.push_back("dialog");
    return true;
  }
  void loadLogo() override { log.push_back("logo"); }
  int progressLeft = 1000;  // progress answers "abort" after this many calls
  // The old value is compared, so a start of 2 answers true twice and false on the third call.
  bool progress(double) override { return progressLeft-- > 0; }
  bool askStubs() override {
    log.push_back("stubs?");
    return stubsAnswer;
  }
  bool startPage(bool first) override {
    log.push_back(first ? "doc+page" : "page");
    return true;
  }
  void printMicrFace(std::int32_t number) override { log.push_back("face " + std::to_string(number)); }
  // Four characters of the year-to-date gross are enough to tell the employees apart: "5000" for
  // Ann, "0.00" for Ben.
  void printCheck(const PayrollPrcRec& c, int emp, const EmpTotals& year) override {
    log.push_back("check " + c.CheckNumber + " emp " + std::to_string(emp) + " ytd " +
                  std::to_string(year[kGrossPay].toDouble()).substr(0, 4));
  }
  void endPage() override {}
  void endDocument(bool ranToEnd) override { log.push_back(ranToEnd ? "end" : "end early"); }
  void warnNumberWrapped() override { log.push_back("wrapped"); }
  void reportWriteError(const FileError&) override { log.push_back("write failed"); }
};

// The file must exist before OpenDataFiles reads it. Employees and checks count from 1, so two
// employees need three totals entries, and only Ann's has an amount.
struct Period {
  testing::TempFolder dir;
  PayrollStore s;
  ReportState r;
  explicit Period(const std::vector<PayrollPrcRec>& checks) {
    dir.write("KVPR.PRC", fileOf(checks));
    s.EmpCount = 2;
    GrowEmpArray(s);
    s.EmpArray[1] = employee(kAnn, "Ann", "Cole");
    s.EmpArray[2] = employee(kBen, "Ben", "Doe");
    EXPECT_EQ(OpenDataFiles(s, dir.path()).status, LoadStatus::Loaded);
    r.FirstCheck = 1;
    r.LastCheck = static_cast<int>(checks.size());
    r.EmpYearTotals.assign(3, EmpTotals{});
    r.EmpYearTotals[1][kGrossPay] = Currency::fromUnits(5000);
  }
  std::string number(int n) { return readCheck(s, n).CheckNumber; }
};

PayrollPrcRec numbered(std::int32_t key, const std::string& number) {
  PayrollPrcRec c = test::paycheck(key, dayNumberOf(2005, 1, 7), 100000);
  c.CheckNumber = number;
  return c;
}

// Accepting the stored numbers must leave the file byte for byte as it was; "00098" renumbers the
// five checks and stays five wide through "00102".
TEST(CheckRun, AcceptedNumbersChangeNothingAndLeadingZerosKeepTheirWidth) {
  std::vector<PayrollPrcRec> checks;
  for (const char* n : {"1001 ", "1002 ", "1003 ", "1004 ", "1005 "}) checks.push_back(numbered(kAnn, n));
  Period run(checks);
  const std::string before = run.dir.read("KVPR.PRC");
  RecordingCheckRunIo io;
  io.start = "1001";
  const CheckRunResult res = CheckRun(run.s, run.r, io);
  EXPECT_EQ(io.proposal, "1001");
  EXPECT_EQ(res.printed, 5);
  EXPECT_FALSE(res.aborted);
  EXPECT_EQ(run.dir.read("KVPR.PRC"), before);
  // Two log entries precede the first check here, against four with CheckType 13 in the last test.
  EXPECT_EQ(io.log[2], "check 1001  emp 1 ytd 5000");

  io.start = "00098";
  io.log.clear();
  CheckRun(run.s, run.r, io);
  const char* expected[] = {"00098", "00099", "00100", "00101", "00102"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(run.number(n), expected[n - 1]);
  EXPECT_EQ(run.dir.read("KVPR.PRC").substr(4, 5), "00098");
}

// Text without a usable number, "ABC" or "0", comes back unchanged, while "9999 " still has room
// to grow to "10000".
TEST(CheckRun, NumbersPastFiveDigitsGoOnAtOneWithAWarning) {
  struct Case {
    const char* from;
    const char* next;
    bool wrapped;
  };
  for (const Case& c : {Case{"99998", "99999", false}, Case{"99999", "00001", true}, Case{"9999 ", "10000", false},
                        Case{"500  ", "501  ", false}, Case{"ABC  ", "ABC  ", false}, Case{"0    ", "0    ", false}}) {
    // Starts as true so that the function has to clear it in the cases without wrapping.
    bool wrapped = true;
    EXPECT_EQ(NextCheckNumberText(c.from, &wrapped), c.next) << c.from;
    EXPECT_EQ(wrapped, c.wrapped) << c.from;
  }
  Period run({numbered(kAnn, ""), numbered(kAnn, ""), numbered(kAnn, "")});
  RecordingCheckRunIo io;
  io.start = "99999";
  CheckRun(run.s, run.r, io);
  EXPECT_EQ(run.number(1), "99999");
  EXPECT_EQ(run.number(2), "00001");
  EXPECT_EQ(run.number(3), "00002");
  EXPECT_EQ(std::count(io.log.begin(), io.log.end(), "wrapped"), 1);
}

// Two blank checks around three that keep their numbers: an " epay" one, one without an employee
// and a "D Dep" stub. Of those three only the stub prints.
std::vector<PayrollPrcRec> mixedPeriod() {
  return {numbered(kAnn, ""), numbered(kAnn, " epay"), numbered(kNobody, "777  "), numbered(kBen, "D Dep"),
          numbered(kBen, "")};
}

TEST(CheckRun, StubsOnPlainPaperAndChecksThatDoNotPrintKeepTheirNumbers) {
  Period run(mixedPeriod());
  RecordingCheckRunIo io;
  io.start = "500";
  CheckRunResult res = CheckRun(run.s, run.r, io);
  EXPECT_TRUE(res.stubsConfirmed);
  EXPECT_EQ(res.printed, 3);
  EXPECT_EQ(run.number(1), "500  ");
  EXPECT_EQ(run.number(2), " epay");
  EXPECT_EQ(run.number(3), "777  ");
  EXPECT_EQ(run.number(4), "D Dep");
  // 501 is used up without being written to a check.
  EXPECT_EQ(run.number(5), "502  ");
  EXPECT_EQ(std::count(io.log.begin(), io.log.end(), "stubs?"), 1);
  EXPECT_EQ(io.log.back(), "end");

  Period skipped(mixedPeriod());
  io.log.clear();
  io.stubsAnswer = false;
  res = CheckRun(skipped.s, skipped.r, io);
  // Declining the stubs stops the run but does not count as an abort; the last check stays
  // unnumbered.
  EXPECT_FALSE(res.stubsConfirmed);
  EXPECT_FALSE(res.aborted);
  EXPECT_EQ(res.printed, 1);
  EXPECT_EQ(skipped.number(1), "500  ");
  EXPECT_EQ(skipped.number(5), "     ");
  EXPECT_EQ(io.log.back(), "end early");
}

// Two calls to progress pass and the third aborts, so 700 and 701 stay stored and the third check
// stays blank.
TEST(CheckRun, AnAbortLeavesTheChecksBeforeItNumberedAndEndsTheDocument) {
  Period run({numbered(kAnn, ""), numbered(kAnn, ""), numbered(kAnn, "")});
  RecordingCheckRunIo io;
  io.start = "700";
  io.progressLeft = 2;
  const CheckRunResult res = CheckRun(run.s, run.r, io);
  EXPECT_TRUE(res.aborted);
  EXPECT_EQ(res.printed, 2);
  EXPECT_EQ(run.number(2), "701  ");
  EXPECT_EQ(run.number(3), "     ");
  EXPECT_EQ(io.log.back(), "end early");
}

// The stub question comes before the stub's page is opened, and the stub gets no face. An empty
// start number returns before the dialog, leaving log and file untouched.
TEST(CheckRun, MicrFacesOnlyOnNumberedChecksAndCancellingPrintsNothing) {
  Period run(mixedPeriod());
  run.s.Cfg.CheckType = 13;
  RecordingCheckRunIo io;
  io.start = "500";
  CheckRun(run.s, run.r, io);
  const std::vector<std::string> expected = {"dialog", "logo", "doc+page", "face 500", "check 500   emp 1 ytd 5000",
                                             "stubs?", "page", "check D Dep emp 2 ytd 0.00", "page", "face 502",
                                             "check 502   emp 2 ytd 0.00", "end"};
  EXPECT_EQ(io.log, expected);

  Period cancelled(mixedPeriod());
  const std::string before = cancelled.dir.read("KVPR.PRC");
  io.log.clear();
  io.start = "";
  EXPECT_TRUE(CheckRun(cancelled.s, cancelled.r, io).aborted);
  EXPECT_TRUE(io.log.empty());
  EXPECT_EQ(cancelled.dir.read("KVPR.PRC"), before);
}

}  // namespace
}  // namespace brisko::payroll
