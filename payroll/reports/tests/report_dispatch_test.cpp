/*
 * Runs the report dispatcher with scripted answers in place of real dialogs and printers, and
 * checks the order in which it asks, prints and closes. A fixture writes two paychecks to a
 * temporary folder, loads them into a store and registers two small reports that log their
 * captions. The dispatcher works from the ticked list, the store and the report state, and its
 * callbacks land in one log that the tests compare or search. The last test leaves the dispatcher
 * out and checks page orientation and left margin by report number.
 */
#include "payroll/reports/report_dispatch.h"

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

// Some callbacks write to the log and others just answer, so logging from a silent one would break
// the tests that compare the whole list.
struct LogIo : DispatchIo {
  std::vector<std::string> log;
  int copies = 1;
  bool tray = false;
  int progressCalls = 0;
  std::string askStartNumber(const std::string& p) override { return p; }
  bool selectPrinter() override {
    log.push_back("check dialog");
    return true;
  }
  void loadLogo() override {}
  bool progress(double) override {
    ++progressCalls;
    return true;
  }
  bool stubs = true;
  bool askStubs() override {
    log.push_back("stubs?");
    return stubs;
  }
  bool startPage(bool) override { return true; }
  void printMicrFace(std::int32_t) override {}
  void printCheck(const PayrollPrcRec& c, int, const EmpTotals&) override { log.push_back("check " + c.CheckNumber); }
  void endPage() override {}
  void endDocument(bool) override {}
  void warnNumberWrapped() override {}
  void reportWriteError(const FileError&) override {}
  void showMessage(const std::string& text) override { log.push_back(text); }
  bool askMail() override { return true; }
  bool openTextReport() override {
    log.push_back("text");
    return true;
  }
  bool selectReportPrinter(int index, bool ask, int& n) override {
    // A call with ask false leaves no entry and keeps n as it was, so the scripted copy count
    // enters through the dialog alone.
    if (ask) {
      log.push_back("dialog " + std::to_string(index));
      n = copies;
    }
    return true;
  }
  bool startReportJob(bool doc) override {
    log.push_back(doc ? "document" : "page");
    return true;
  }
  bool endReportPage() override { return true; }
  void endReportDocument() override { log.push_back("end document"); }
  void textGap() override {}
  bool aborted() override { return false; }
  bool sameTray() override { return tray; }
  void askPlainPaper() override { log.push_back("plain paper"); }
};

struct Fixture {
  testing::TempFolder dir;
  PayrollStore s;
  ReportState r;
  ReportTable reports;
  LogIo io;
  Fixture() {
    PayrollPrcRec c = test::paycheck(kAnn, dayNumberOf(2005, 1, 7), 100000);
    // Both records get the same number, yet a run that prints them logs 1001 and 1002: the printed
    // number is assigned during the run, and the trailing blank is kept.
    c.CheckNumber = "1001 ";
    dir.write("KVPR.PRC", fileOf(std::vector{c, c}));
    s.EmpCount = 1;
    // EmpCount is set first and the array grown before row 1 is filled; employees start at row 1,
    // not 0.
    GrowEmpArray(s);
    s.EmpArray[1] = employee(kAnn, "Ann", "Cole");
    EXPECT_EQ(OpenDataFiles(s, dir.path()).status, LoadStatus::Loaded);
    r.FirstCheck = 1;
    r.LastCheck = 2;
    for (int l : {1, 6}) {
      // The lambdas hold the address of this fixture, so a copied or moved fixture would still log
      // into the old one.
      reports[static_cast<std::size_t>(l)] = [this, l] { io.log.push_back(reportInfo(l).caption); };
    }
  }
};

TEST(ReportDispatcher, OneDialogForEveryCopyOfTheReportsInOneDocument) {
  Fixture f;
  f.io.copies = 5;
  Ticked t{};
  t[1] = t[6] = true;
  t[4] = true;  // no routine yet: skipped
  ReportDispatcher(f.s, f.r, t, ReportOutputKind::Printer, f.reports, f.io);
  std::vector<std::string> expected = {"dialog 1", "document"};
  // The first report of the first copy follows "document" directly and each later report starts
  // with "page". Five copies give 2 + 3 + 4 * 4 + 1 = 22 entries, with a single dialog.
  for (int copy = 1; copy <= 5; ++copy) {
    if (copy > 1) expected.push_back("page");
    expected.insert(expected.end(), {"Payroll Check Listing", "page", "Employee Listing"});
  }
  expected.push_back("end document");
  EXPECT_EQ(f.io.log, expected);
}

TEST(ReportDispatcher, ChecksFirstThenPlainPaperAndTheTotalsOncePerPeriod) {
  Fixture f;
  f.io.tray = true;
  Ticked t{};
  // Entry 0 of the ticked list stands for the paychecks themselves; the other entries index the
  // report table.
  t[0] = t[1] = true;
  ReportDispatcher(f.s, f.r, t, ReportOutputKind::Printer, f.reports, f.io);
  const std::vector<std::string> expected = {"check dialog", "check 1001 ", "check 1002 ", "plain paper",
                                             "dialog 1", "document", "Payroll Check Listing", "end document"};
  EXPECT_EQ(f.io.log, expected);
  EXPECT_TRUE(f.r.BalancesCurrent);
  // Two checks of 100000 cents each make 2000.00, so each check was added once.
  EXPECT_EQ(f.r.EmpYearTotals[1][kGrossPay], Currency::fromUnits(2000));
  // A zero is planted while BalancesCurrent is still true; had the second run totalled the checks
  // again, 2000.00 would be back.
  f.r.EmpYearTotals[1][kGrossPay] = Currency();
  ReportDispatcher(f.s, f.r, t, ReportOutputKind::Printer, f.reports, f.io);
  EXPECT_EQ(f.r.EmpYearTotals[1][kGrossPay], Currency());  // not added up again
}

TEST(ReportDispatcher, ThePlainPaperMessageFollowsSkippedStubsButNotConfirmedOnes) {
  for (bool confirm : {true, false}) {
    Fixture f;
    f.io.tray = true;
    f.io.stubs = confirm;
    // Record 2 is rewritten in the file as a stub numbered "D Dep", so the run meets one ordinary
    // check and one stub.
    PayrollPrcRec stub = readCheck(f.s, 2);
    stub.CheckNumber = "D Dep";
    std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
    stub.encode(rec);
    ASSERT_TRUE(f.s.PrcFile.write(2, rec));
    Ticked t{};
    t[0] = t[1] = true;
    ReportDispatcher(f.s, f.r, t, ReportOutputKind::Printer, f.reports, f.io);
    const bool plain = std::count(f.io.log.begin(), f.io.log.end(), "plain paper") == 1;
    // Declining the stubs brings the plain paper message once, confirming them brings none; in
    // both cases the ticked listing still runs to the end of its document.
    EXPECT_EQ(plain, !confirm);
    EXPECT_EQ(f.io.log.back(), "end document");
  }
}

TEST(ReportDispatcher, ChecksAreRefusedOnScreenAndByMail) {
  struct Case {
    ReportOutputKind output;
    const char* message;
  };
  for (const Case& c : {Case{ReportOutputKind::Screen, "Paychecks cannot be viewed on screen"},
                        Case{ReportOutputKind::Mail, "Paychecks cannot be sent by E-Mail"}}) {
    Fixture f;
    Ticked t{};
    t[0] = t[1] = true;
    const DispatchResult res = ReportDispatcher(f.s, f.r, t, c.output, f.reports, f.io);
    EXPECT_TRUE(res.choosePrinter);
    // The message is the sole entry, so the listing ticked along with the checks did not run
    // either.
    EXPECT_EQ(f.io.log, std::vector<std::string>{c.message});
    EXPECT_EQ(f.s.CheckCount, 2);
  }
  Fixture f;
  Ticked t{};
  t[6] = true;
  EXPECT_TRUE(ReportDispatcher(f.s, f.r, t, ReportOutputKind::Screen, f.reports, f.io).textWritten);
  EXPECT_EQ(f.io.log, (std::vector<std::string>{"text", "Employee Listing"}));
}

TEST(ReportDispatcher, PagesOfEachReport) {
  ReportLayout wide{9, 720, 2160};
  // The flag matters for report 1 but not for the other two: report 3 stays portrait with it set,
  // and the custom report is landscape without it.
  EXPECT_EQ(reportOrientation(1, true), Orientation::Landscape);
  EXPECT_EQ(reportOrientation(1, false), Orientation::Portrait);
  EXPECT_EQ(reportOrientation(3, true), Orientation::Portrait);
  EXPECT_EQ(reportOrientation(kCustomReport, false), Orientation::Landscape);
  EXPECT_EQ(reportLayout(3, wide).ReportLeft, 0);
  EXPECT_EQ(reportLayout(1, wide).ReportLeft, 720);
  EXPECT_STREQ(reportInfo(7).toolTip, "Also can be used as a departmental summary by paydate");
}

}  // namespace
}  // namespace brisko::payroll
