// The report screen and its reports in-process over a real data folder: periods listed and
// chosen, the listings written to the report text file, the printer runs recorded, and the
// 1099-MISC forms at their places on the page.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>

#include "library/mail/tests/mail_settings_driver.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "library/viewer/report_text.h"
#include "payables/payables_program.h"
#include "payables/report_frm.h"
#include "payables/report_run.h"
#include "payables/tests/payables_test_files.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/testing/print_record_check.h"
#include "runtime/date_format.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::payables {
namespace {

using dialogs::DialogAnswer;
using dialogs::RecordingResponder;
using test::account;

DayNumber day(int y, int m, int d) { return dayNumberOf(y, m, d); }

// A paid line: invoice and check carry the same date, so the date given decides the month either
// way. The amount also names the invoice in the listings, where 1000 cents is expected as
// INV-1000, so amounts that differ keep the lines apart.
PayablesInvRec check(const char* vendor, std::int64_t cents, const char* number, DayNumber date,
                     const char* acct = "520") {
  PayablesInvRec r = test::record(vendor, cents, true);
  r.CheckNumber = number;
  r.CheckDate = date;
  r.InvoiceDate = date;
  r.Account = acct;
  return r;
}

// A voided check is an ordinary check line of zero cents whose invoice number is the void text. It
// is booked to 103, the fixture's cash account, and so stays out of the expense accounts.
PayablesInvRec voidLine(const char* vendor, const char* number, DayNumber date) {
  PayablesInvRec r = check(vendor, 0, number, date, "103");
  r.InvoiceNumber = std::string(kVoidedCheckText);
  return r;
}

// An open invoice falls due 30 days after its date: one of 03/02/06 is expected in the Invoice
// Listing as due 04/01/06. The flag `marked` stands for selected for payment, `carried` for
// brought over from a prior period.
PayablesInvRec unpaid(const char* vendor, std::int64_t cents, DayNumber invoiceDate, bool marked = false,
                      bool carried = false, const char* acct = "520") {
  PayablesInvRec r = test::record(vendor, cents, false, marked);
  r.InvoiceDate = invoiceDate;
  r.DueDate = invoiceDate + 30;
  // The flag is stored as -1 for true, not 1.
  r.CarriedForward = carried ? -1 : 0;
  r.Account = acct;
  return r;
}

// The line of `lines` holding `text`, blanks squeezed; "" when none.
std::string lineWith(const std::vector<std::string>& lines, const std::string& text) {
  // The first match wins, so when a text occurs in several lines the order of the report decides
  // which one comes back. Squeezing the blanks keeps the expected strings free of column widths.
  for (const std::string& l : lines) {
    if (l.find(text) == std::string::npos) continue;
    std::string out;
    for (char c : l) {
      // A blank is kept only after a character that is not one. That drops leading blanks and
      // turns each run into a single blank; the loop below then takes off the one that may be left
      // at the end.
      if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  return "";
}

int countWith(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  // Each comparison adds 0 or 1, so this counts lines holding the text, not occurrences: a line
  // that has it twice counts once.
  for (const std::string& l : lines) n += l.find(text) != std::string::npos;
  return n;
}

// Runs the payables program against files written into the shell fixture's data folder. A test
// adjusts cfg_, calls writeBooks to put records and settings on disk, opens the screen with
// show(), and then either runs reports through runText or presses the screen's own button with
// CmdPrint_Click.
class PayablesReportTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Payables; }
  void SetUp() override {
    // Must come first: the lines below fill in the shell's globals, and writeFile takes the data
    // folder from them.
    ShellTest::SetUp();
    shell::ShellGlobals& g = shell::shellGlobals();
    g.Hooks = &program_;
    g.TwipsPerCol = g.Params->twipsPerCol;
    g.AmountFmt = g.Params->amountFormat;
    // The 100000 cents on account 103 are the 1,000.00 that the Check Listing expects as its
    // beginning bank balance. The chart holds just these three accounts, which lets a test use 999
    // as a missing one.
    writeFile("KVGL.COA", test::bytesOf(std::vector{account("103", "Cash in Bank", 100000), account("520", "Rent"),
                                                    account("600", "Supplies")}));
    // The order matters: ACME is row 0 and BOLT row 1 of the vendor list, and the tests select
    // vendors by row.
    std::vector<VendorRec> vendors = {test::vendor("ACME", "Acme Supply"), test::vendor("BOLT", "Bolt Hardware")};
    writeFile("KVAP.VND", test::bytesOf(vendors));
    // cfg_ exists only in memory until writeBooks writes it out. A test that wants another setting
    // has to change it before that call, or the program loads the old value.
    cfg_ = test::cfgWith(2, {});
    cfg_.CompanyName1 = "Acme Books";
    cfg_.CashAccount = "103";
    cfg_.ReportPrinter = "DEFAULT PRINTER";
    cfg_.ReportFontName = "Courier New";
    cfg_.ReportFontSize = 10;
  }
  void TearDown() override {
    RecordingResponder quiet;
    // The report screen is left while the program's files are still open, since leaving does work
    // of its own, such as storing the vendor last selected. The data files are closed after that.
    shell::ShowScreen(shell::backgroundScreen());
    program_.CloseDataFiles();
    prn::releaseDevice();
    // The backend is shared by the whole process. A recording one writes into a vector local to
    // its test, so the system's backend has to be back before another test prints.
    prn::printState().backend = prn::systemBackend();
    ShellTest::TearDown();
  }
  std::string data() const { return shell::shellGlobals().DataPath; }
  void writeFile(const std::string& name, const std::string& bytes) { testing::writeFile(data() + name, bytes); }
  // KVAP.INV holding `periods` one after another; the last is the current period.
  void writeBooks(const std::vector<std::vector<PayablesInvRec>>& periods) {
    std::vector<PayablesInvRec> all;
    // The number of periods is also the number of the current one, so a test makes a period
    // earlier simply by listing another after it.
    cfg_.CurrentPeriod = static_cast<std::int16_t>(periods.size());
    cfg_.PeriodBreaks.fill(0);
    for (std::size_t p = 0; p < periods.size(); ++p) {
      all.insert(all.end(), periods[p].begin(), periods[p].end());
      // Each break is the running count of records up to the end of its period. writeCheckBooks
      // has 1 and 5 records, which gives the breaks 0, 1 and 6: period 2 is records 2 to 6. The
      // count must fit 16 bits, which the 32,760 records of the capacity test still do.
      cfg_.PeriodBreaks[p + 1] = static_cast<std::int16_t>(all.size());
    }
    writeFile("KVAP.INV", test::bytesOf(all));
    // Settings and records are written together because the breaks mean nothing without the
    // records they count.
    test::writeCfg(data(), cfg_);
  }
  ReportFrm& show() {
    program_.LoadProgramForms();  // the vendor list is filled with the data
    program_.LoadAllData(false);
    program_.ShowReportFrm();
    return program_.reportFrm();
  }
  // The ticked reports to the report text file, as "Start Printing" runs them; its lines.
  std::vector<std::string> runText(ReportFrm& f, std::initializer_list<int> boxes) {
    // The request is built here and handed straight to RunPayablesReports. CmdPrint_Click is
    // bypassed, and with it the screen's own checks and questions about the printer; questions
    // asked by the reports themselves still come up.
    ReportRunRequest q;
    for (int b : boxes) q.Ticked[static_cast<std::size_t>(b)] = true;
    for (int i = 0; i < f.PeriodLst.ListCount(); ++i) {
      // Rows of the list and entries of Periods() run in parallel, prior-year periods first, so
      // the row number serves as the index.
      if (f.PeriodLst.Selected(i)) q.Periods.push_back(f.Periods()[static_cast<std::size_t>(i)]);
    }
    // From here the choices on the screen are copied into the reports object by hand. A new choice
    // on the screen that a report depends on needs a line here too, or the runs in these tests
    // will not see it.
    f.Reports.DateText = f.DateTxt.Text();
    // The last row is the current period. The Check Listing prints its bank balances when that
    // period is in the run and leaves them out for an earlier one alone.
    f.Reports.LastPeriodSelected = f.PeriodLst.Selected(f.PeriodLst.ListCount() - 1);
    f.Reports.SelectedVendors.clear();
    for (int i = 0; i < f.VendorLst.ListCount(); ++i) {
      if (f.VendorLst.Selected(i)) f.Reports.SelectedVendors.push_back(i);
    }
    f.Reports.Year1099Column = f.TY(1).Value() ? 1 : 0;
    f.Reports.Configure(program_.cfg(), data());
    const ReportRunResult r = RunPayablesReports(f.Reports, q, program_.cfg(), program_.state, data());
    // The abort flag is shared shell state; clearing it keeps one run's outcome from reaching the
    // next run in the same test.
    shell::reportOutput().AbortPrint = 0;
    lastAborted_ = r.Aborted;
    return viewer::readReportLines(data() + "Temp.Txt", 100000);
  }
  // Leaves the list as a user's click would and then calls the handler. `clicked` is the row the
  // click landed on, which need not be among `entries`: clicking off the last selected row is an
  // empty list with that row as the click.
  void selectOnly(ReportFrm& f, std::initializer_list<int> entries, int clicked) {
    for (int i = 0; i < f.PeriodLst.ListCount(); ++i) f.PeriodLst.SetSelected(i, false);
    for (int i : entries) f.PeriodLst.SetSelected(i, true);
    f.PeriodLst.SetListIndex(clicked);
    f.PeriodLst_Click();
  }

  // Period 1 in February; period 2 the Check Listing's March checks and a void.
  void writeCheckBooks() {
    // Check 1041 pays three lines for two vendors, 100.00 + 50.00 + 10.00 = 160.00. Check 1042 is
    // the void, and the unpaid 7.00 must not reach the Check Listing.
    writeBooks({{check("ACME", 2500, "1040", day(2006, 2, 10))},
                {check("ACME", 10000, "1041", day(2006, 3, 1)), check("ACME", 5000, "1041", day(2006, 3, 1)),
                 check("BOLT", 1000, "1041", day(2006, 3, 1)), voidLine("BOLT", "1042", day(2006, 3, 5)),
                 unpaid("BOLT", 700, day(2006, 3, 8))}});
  }

  PayablesProgram program_;
  PayablesCfgRec cfg_;
  bool lastAborted_ = false;
};

// ---- month ends and the period list

TEST(MonthEndDate, TheLastDayOfTheCheckOrInvoiceMonth) {
  struct Case {
    DayNumber checkDate, invoiceDate;
    const char* text;
  };
  // The cases cover the leap-year rule (2004 and 2000 have a February 29, 2100 has not), a missing
  // check date, given as 0, where the invoice date takes over, and a line with both dates, where
  // the check date decides.
  const Case cases[] = {{day(2004, 2, 10), 0, "February 29, 2004"},
                        {day(2100, 2, 10), 0, "February 28, 2100"},
                        {day(2000, 2, 1), 0, "February 29, 2000"},
                        {0, day(2006, 4, 3), "April 30, 2006"},
                        {day(2006, 12, 31), day(2006, 1, 1), "December 31, 2006"}};
  for (const Case& c : cases) {
    PayablesInvRec r;
    r.CheckDate = c.checkDate;
    r.InvoiceDate = c.invoiceDate;
    EXPECT_EQ(MonthEndDate(r, "MMMM DD, YYYY"), c.text);
  }
}

TEST_F(PayablesReportTest, ThePeriodsOfBothYearsAndTheCurrentPeriodsLastCheck) {
  // The prior year has two periods of one record each, its breaks standing at 1 and 2. Its
  // settings and records go into files of their own, named with a leading P.
  PayablesCfgRec prior = test::cfgWith(2, {1, 2});
  writeFile("PKVAP.CFG", std::string(reinterpret_cast<const char*>(prior.encode().data()), PayablesCfgRec::kLength));
  writeFile("PKVAP.INV", test::bytesOf(std::vector{check("ACME", 100, "900", day(2005, 11, 4)),
                                                   check("ACME", 100, "901", day(2005, 12, 4))}));
  writeBooks({{check("ACME", 100, "1000", day(2004, 1, 9))},
              {check("ACME", 100, "1001", day(2004, 2, 10)), unpaid("ACME", 100, day(2004, 3, 20))}});
  ReportFrm& f = show();
  ASSERT_EQ(f.PeriodLst.ListCount(), 4);
  // Prior-year periods come first and carry a star before the tab. The current year's follow with
  // nothing before it, and the numbering starts again at 1.
  EXPECT_EQ(f.PeriodLst.List(0), "*\t1");
  EXPECT_EQ(f.PeriodLst.List(3), "\t2");
  EXPECT_TRUE(f.PriorLbl.Visible());
  // A negative start tells a prior-year period from a current one: the second period begins at the
  // second record of the prior file, given as -2.
  EXPECT_EQ(f.Periods()[1].start, -2);
  EXPECT_EQ(f.Periods()[1].endDate, "December 31, 2005");
  // The unpaid March invoice does not move the current period's end past its last check.
  EXPECT_EQ(f.Periods()[3].endDate, "February 29, 2004");
  EXPECT_EQ(f.DateTxt.Text(), "February 29, 2004");
  EXPECT_TRUE(f.PeriodLst.Selected(3));
}

TEST_F(PayablesReportTest, TheSelectionStaysOneBlockAndTheLastPeriodMayMeanToday) {
  writeBooks({{check("ACME", 100, "1", day(2006, 1, 3))},
              {check("ACME", 100, "2", day(2006, 2, 3))},
              {check("ACME", 100, "3", day(2006, 3, 3))},
              {check("ACME", 100, "4", day(2006, 4, 3))},
              {check("ACME", 100, "5", day(2006, 5, 3))}});
  ReportFrm& f = show();
  selectOnly(f, {1, 3}, 3);  // Ctrl-clicking periods 2 and 4
  // Rows 1 and 3 with row 2 left out are not one block. The row just clicked is kept and the other
  // dropped, so the date follows period 4.
  EXPECT_FALSE(f.PeriodLst.Selected(1));
  EXPECT_TRUE(f.PeriodLst.Selected(3));
  EXPECT_EQ(f.DateTxt.Text(), "April 30, 2006");
  selectOnly(f, {}, 2);  // the last selected entry clicked off
  EXPECT_TRUE(f.PeriodLst.Selected(2));
  EXPECT_EQ(f.PeriodLst.SelCount(), 1);

  // Choice 1 dates the reports with today instead of the month's end. It takes effect when the
  // current period is selected, here row 4.
  shell::shellGlobals().Config.setInteger(shell::CfgInt::ReportDateChoice, 1);
  selectOnly(f, {4}, 4);
  EXPECT_TRUE(f.RD(1).Value());
  EXPECT_EQ(f.DateTxt.Text(), formatDate(today(), shell::shellGlobals().LongDateFmt));
  // An earlier period shows its month's end without changing the stored choice.
  selectOnly(f, {0}, 0);
  EXPECT_TRUE(f.RD(0).Value());
  EXPECT_EQ(f.DateTxt.Text(), "January 31, 2006");
  EXPECT_EQ(shell::shellGlobals().Config.integer(shell::CfgInt::ReportDateChoice), 1);
}

TEST_F(PayablesReportTest, WithoutPeriodsOnlyTheVendorListing) {
  writeBooks({{}});
  RecordingResponder responder;
  ReportFrm& f = show();
  EXPECT_EQ(f.PeriodLst.ListCount(), 0);
  EXPECT_EQ(f.Check1(kVendorListing).Value(), 1);
  EXPECT_FALSE(f.Check1(kCheckListing).Enabled());
  EXPECT_FALSE(f.PAll.Enabled());
  // With no period there is no month's end to offer, so the box shows today's date. It is in the
  // short format here, while today's date as a chosen option uses the long one.
  EXPECT_EQ(f.DateTxt.Text(), formatDate(today(), shell::shellGlobals().DateFmt));
}

// ---- Check Listing and Activity Report

TEST_F(PayablesReportTest, CheckListingOneLineACheckWithTheBankBalances) {
  writeCheckBooks();
  ReportFrm& f = show();
  const std::vector<std::string> lines = runText(f, {kCheckListing});
  EXPECT_EQ(lineWith(lines, "Check Listing"), "Check Listing For Acme Books As Of March 31, 2006");
  // Lines with the same check number become one line with their sum, and because ACME and BOLT
  // share 1041 the vendor's name gives way to the text for several vendors.
  EXPECT_EQ(lineWith(lines, "MULTIPLE"), "* MULTIPLE VENDORS * 1041 03/01/06 160.00");
  EXPECT_EQ(countWith(lines, "1041"), 1);
  EXPECT_EQ(lineWith(lines, "*VOIDED CHECK*"), "*VOIDED CHECK* 1042 03/05/06 0.00");
  EXPECT_EQ(lineWith(lines, "Beginning"), "Beginning Bank Balance: 1,000.00");
  // Transactions are checks, not records: 1041 and the void 1042 make two. The ending balance is
  // then 1,000.00 - 160.00 = 840.00, with the February check of 25.00 not taken off.
  EXPECT_EQ(lineWith(lines, "Transactions"), "2 Transactions Totaling: 160.00");
  EXPECT_EQ(lineWith(lines, "Ending"), "Ending Bank Balance: 840.00");

  selectOnly(f, {0}, 0);  // an earlier period alone: no bank lines
  const std::vector<std::string> early = runText(f, {kCheckListing});
  EXPECT_EQ(lineWith(early, "Transactions"), "1 Transactions Totaling: 25.00");
  EXPECT_EQ(countWith(early, "Bank Balance"), 0);
}

TEST_F(PayablesReportTest, ARangeAsksItsDatesWithinTheChecksAndCutsTheBankLines) {
  // Has to be set before writeCheckBooks, which writes the settings file.
  cfg_.SelectListDates = 1;
  writeCheckBooks();
  ReportFrm& f = show();
  RecordingResponder responder;
  // The first answer lies before the period's first check on 03/01/06, so a message follows and
  // the starting date is asked again. That makes four dialogs: question, message, question, ending
  // date.
  responder.then(DialogAnswer::accept("02/01/06"))
      .then(DialogAnswer::enter())
      .then(DialogAnswer::accept("03/02/06"))
      .then(DialogAnswer::accept("03/05/06"));
  const std::vector<std::string> lines = runText(f, {kCheckListing});
  ASSERT_EQ(responder.shown().size(), 4u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(), "Enter the starting date for the Check Listing.");
  EXPECT_EQ(responder.shown()[1].text.toStdString(), "Starting date must be 03/01/06 or later.");
  EXPECT_EQ(responder.shown()[3].text.toStdString(), "Enter the ending date for the Check Listing.");
  EXPECT_EQ(lineWith(lines, "Check Listing"), "Check Listing For Acme Books For 03/02/06 to 03/05/06");
  // Only the void of 03/05/06 lies in the range: one transaction of nothing. A part of a period
  // cannot lead from the beginning balance to the ending one, so the bank lines are absent.
  EXPECT_EQ(lineWith(lines, "Transactions"), "1 Transactions Totaling: 0.00");
  EXPECT_EQ(countWith(lines, "Bank Balance"), 0);
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

TEST_F(PayablesReportTest, AnActivityReportShowsUnpaidInvoicesAndTheirTotal) {
  writeCheckBooks();
  ReportFrm& f = show();
  f.VendorLst.SetSelected(0, false);
  f.VendorLst.SetSelected(1, true);  // BOLT
  const std::vector<std::string> lines = runText(f, {kVendorActivity});
  EXPECT_EQ(lineWith(lines, "Activity Report"), "Activity Report For Bolt Hardware As Of March 31, 2006");
  EXPECT_EQ(lineWith(lines, "INV-700"), "Bolt Hardware INV-700 520 7.00");
  // The report shows BOLT's own share of check 1041, 10.00, and not the check's 160.00. The unpaid
  // invoice above it has no check number or date to show.
  EXPECT_EQ(lineWith(lines, "INV-1000"), "Bolt Hardware 1041 03/01/06 INV-1000 520 10.00");
  EXPECT_EQ(lineWith(lines, "Total Unpaid:"), "Total Unpaid: 7.00");
  EXPECT_EQ(countWith(lines, "Acme Supply"), 0);
}

// ---- Invoice Listing, Vendor Listing, Account Summary

TEST_F(PayablesReportTest, InvoiceListingMarksCarriedAndSelectedInvoices) {
  // The ACME invoice is both carried forward and selected for payment, so its line has the mark in
  // front and the star behind. The paid check 1050 must not appear, as the listing is of unpaid
  // invoices.
  writeBooks({{unpaid("ACME", 12000, day(2006, 3, 2), true, true), unpaid("BOLT", 3000, day(2006, 3, 9)),
               check("ACME", 100, "1050", day(2006, 3, 10))}});
  ReportFrm& f = show();
  const std::vector<std::string> lines = runText(f, {kInvoiceListing});
  EXPECT_EQ(lineWith(lines, "! = Prior"), "! = Prior Period Invoices");
  EXPECT_EQ(lineWith(lines, "Acme Supply"), "! Acme Supply 03/02/06 04/01/06 INV-12000 520 120.00 *");
  EXPECT_EQ(lineWith(lines, "Bolt Hardware"), "Bolt Hardware 03/09/06 04/08/06 INV-3000 520 30.00");
  EXPECT_EQ(lineWith(lines, "Not Selected"), "Invoices Not Selected for Payment 30.00");
  // This text is also part of the label for invoices not selected? The label there reads
  // differently by one word before it, so the line found here is the first of the two, and the
  // test relies on the selected total being printed first.
  EXPECT_EQ(lineWith(lines, "Selected for Payment"), "Invoices Selected for Payment 120.00 *");
  EXPECT_EQ(countWith(lines, "1050"), 0);
}

TEST_F(PayablesReportTest, VendorListingWithBalancesCountsDeletedVendorsAndKeepsItsTotals) {
  // This setting brings the balances and totals into the listing; the test that leaves it alone
  // expects no total line.
  cfg_.PrintVendorAddresses = 1;
  writeBooks({{check("ACME", 10000, "1", day(2006, 3, 1)), unpaid("GONE", 2500, day(2006, 3, 2)),
               unpaid("BOLT", 4000, day(2006, 3, 3))}});
  ReportFrm& f = show();
  const std::vector<std::string> lines = runText(f, {kVendorListing});
  EXPECT_EQ(lineWith(lines, "Vendor Listing"), "Vendor Listing For Acme Books As Of March 31, 2006");
  EXPECT_EQ(lineWith(lines, "Acme Supply"), "ACME Acme Supply 0.00 0.00 100.00");
  // GONE has an invoice but no vendor record, so its 25.00 is gathered on one line and still
  // counts in the total: 25.00 + 40.00 = 65.00 unpaid, beside ACME's 100.00 paid.
  EXPECT_EQ(lineWith(lines, "Deleted Vendors"), "Deleted Vendors 25.00 0.00");
  EXPECT_EQ(lineWith(lines, "Total For All"), "Total For All Vendors 65.00 100.00");

  // The totals were built for this visit: a second run shows them again unchanged.
  program_.state.InvoiceFile.close();
  writeFile("KVAP.INV", test::bytesOf(std::vector{unpaid("BOLT", 1, day(2006, 3, 3))}));
  const std::vector<std::string> again = runText(f, {kVendorListing});
  EXPECT_EQ(lineWith(again, "Total For All"), "Total For All Vendors 65.00 100.00");
}

TEST_F(PayablesReportTest, VendorListingWithoutBalancesKeepsVendorsTogether) {
  writeFile("KVAP.VND", test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply", "Tools Division"),
                                                  test::vendor("BOLT", "Bolt Hardware")}));
  writeBooks({{check("ACME", 100, "1", day(2006, 3, 1))}});
  ReportFrm& f = show();
  const std::vector<std::string> lines = runText(f, {kVendorListing});
  EXPECT_EQ(lineWith(lines, "Vendor Code"), "Vendor Code Vendor Name Account Number / Memo / Phone");
  std::size_t acme = 0, bolt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("Acme Supply") != std::string::npos) acme = i;
    if (lines[i].find("Bolt Hardware") != std::string::npos) bolt = i;
  }
  EXPECT_NE(lines[acme + 1].find("Tools Division"), std::string::npos);
  // ACME takes two lines, its name and the second name line, so BOLT two lines below its start
  // leaves no room for a blank one.
  EXPECT_EQ(bolt, acme + 2);  // no blank line between vendors
  EXPECT_EQ(countWith(lines, "Total For All"), 0);
}

TEST_F(PayablesReportTest, AccountSummaryOfUnpaidInvoicesLeavesOutOnlyAMissingAccount) {
  // Account 999 is not in the chart, so its 120.00 appears neither as a line nor in the totals.
  // The negative invoice goes to the credits as (20.00), and the paid 7.00 on 600 is left out
  // because the summary is of unpaid invoices.
  writeBooks({{unpaid("ACME", 12000, day(2006, 3, 2), false, false, "999"),
               unpaid("ACME", 5000, day(2006, 3, 2), false, false, "520"),
               unpaid("BOLT", -2000, day(2006, 3, 3), false, false, "600"),
               check("BOLT", 700, "1", day(2006, 3, 4), "600")}});
  ReportFrm& f = show();
  RecordingResponder responder;
  // The first answer picks the summary of unpaid invoices; the second closes the message naming
  // the missing account.
  responder.then(DialogAnswer::accept("1")).then(DialogAnswer::enter());
  const std::vector<std::string> lines = runText(f, {kAccountSummary});
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[1].text.toStdString(),
            "This Account Summary may not be correct unless the following account(s) are reentered.\n\n999");
  EXPECT_EQ(lineWith(lines, "Summary of"), "Summary of Unpaid Invoices for Acme Books As Of March 31, 2006");
  EXPECT_EQ(lineWith(lines, "Acct."), "Acct. Description Debits Credits");
  EXPECT_EQ(lineWith(lines, "Rent"), "520 Rent 50.00 0.00");
  EXPECT_EQ(lineWith(lines, "Supplies"), "600 Supplies 0.00 (20.00)");
  EXPECT_EQ(lineWith(lines, "Total for all"), "Total for all accounts: 50.00 (20.00)");
  EXPECT_EQ(countWith(lines, "999"), 0);
}

// ---- the run: capacity, copies, e-mail

TEST_F(PayablesReportTest, TheRunRefusesMoreRecordsThanItHolds) {
  // Every record has check number 7, so the whole file comes out as a single transaction of 32,760
  // x 1.00.
  std::vector<PayablesInvRec> many(32760, check("ACME", 100, "7", day(2006, 3, 1)));
  writeBooks({many});
  ReportFrm& f = show();
  // 32,760 records: the Check Listing of a full year, timed.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> lines = runText(f, {kCheckListing});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("Check Listing of 32,760 records to Temp.Txt: %.3f s\n", seconds);
  EXPECT_EQ(lineWith(lines, "Transactions"), "1 Transactions Totaling: 32,760.00");

  // One prior-year record more is one too many for a run.
  PayablesCfgRec prior = test::cfgWith(1, {1});
  writeFile("PKVAP.CFG", std::string(reinterpret_cast<const char*>(prior.encode().data()), PayablesCfgRec::kLength));
  writeFile("PKVAP.INV", test::bytesOf(std::vector{check("ACME", 100, "1", day(2005, 12, 1))}));
  // Leaving the screen and showing it again makes it pick up the prior-year files just written;
  // the list then has two periods.
  shell::ShowScreen(shell::backgroundScreen());
  program_.ShowReportFrm();
  ASSERT_EQ(f.PeriodLst.ListCount(), 2);
  f.PAll_Click();
  f.Check1(kCheckListing).SetValue(1);
  // The timed run above left this file behind. Unless it is removed, its absence after the refused
  // run would prove nothing.
  std::filesystem::remove(data() + "Temp.Txt");
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  f.PrintType(1).SetValue(true);
  f.CmdPrint_Click();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(), "Selected periods exceed capacity, choose fewer periods.");
  EXPECT_FALSE(std::filesystem::exists(data() + "Temp.Txt"));
  // The refusal must also end the busy state, or the shell would stay locked after the message.
  EXPECT_EQ(shell::shellGlobals().IsBusy, 0);
}

TEST_F(PayablesReportTest, TheVendorLastUsedIsSelectedAndKeptAcrossVisits) {
  writeCheckBooks();
  program_.state.LastVendorCode = "BOLT";
  ReportFrm& f = show();
  EXPECT_TRUE(f.VendorLst.Selected(1));
  EXPECT_FALSE(f.VendorLst.Selected(0));
  // The height is taken before leaving, which collapses the screen, to see that the next visit
  // restores it in full.
  const int height = f.Height();
  EXPECT_GT(height, 0);
  f.VendorLst.SetSelected(1, false);
  f.VendorLst.SetSelected(0, true);
  shell::ShowScreen(shell::backgroundScreen());  // leaving collapses the screen
  // The code is kept as it stands in the vendor record, padded with blanks to ten characters. The
  // unpadded BOLT set above was found as well.
  EXPECT_EQ(program_.state.LastVendorCode, "ACME      ");
  program_.ShowReportFrm();
  EXPECT_EQ(f.Height(), height);
  EXPECT_TRUE(f.VendorLst.Selected(0));
}

TEST_F(PayablesReportTest, TwoCopiesPrintTheWholeSetTwiceEachReportOnItsOwnPage) {
  // With a named printer the run asks for the number of copies; the tests that keep DEFAULT
  // PRINTER script no such answer. It is set before the books are written, as it is part of the
  // settings file.
  cfg_.ReportPrinter = "Office";
  writeCheckBooks();
  std::vector<std::string> record;
  prn::printState().backend = prn::recordingBackend([&record](const std::string& l) { record.push_back(l); });
  ReportFrm& f = show();
  f.Check1(kCheckListing).SetValue(1);
  f.Check1(kInvoiceListing).SetValue(1);
  RecordingResponder responder;
  responder.then(DialogAnswer::accept("2"));
  f.CmdPrint_Click();
  int docs = 0, pages = 0, checkTitles = 0, invoiceTitles = 0;
  for (const std::string& l : record) {
    // The copies are made by printing the set again within one document, so the printer itself is
    // told 1 copy. Two reports of one page each, twice, make the four pages.
    docs += l == "doc \"KVAP Reports\" copies 1";
    pages += l.rfind("page ", 0) == 0;
    checkTitles += l.find("\"Check Listing For Acme Books") != std::string::npos;
    invoiceTitles += l.find("\"Invoice Listing For Acme Books") != std::string::npos;
  }
  EXPECT_EQ(docs, 1);
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(checkTitles, 2);
  EXPECT_EQ(invoiceTitles, 2);
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(record));
  // A finished run clears the ticks, which is why tests that print twice tick their reports again.
  EXPECT_EQ(f.Check1(kCheckListing).Value(), 0);
  EXPECT_EQ(shell::shellGlobals().IsBusy, 0);
}

// "Send via E-Mail" goes through the shell's mail settings, as in the other programs: given up
// there, nothing is written and the screen is idle again.
TEST_F(PayablesReportTest, MailGivenUpInTheSettingsWritesNothing) {
  writeCheckBooks();
  ReportFrm& f = show();
  std::filesystem::remove(data() + "Temp.Txt");
  f.Check1(kCheckListing).SetValue(1);
  f.PrintType(2).SetValue(true);
  RecordingResponder responder;
  // The run lets the window system in before the dialog comes up: it is given up once it is.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&watch] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "EMailSettings" && w->isVisible()) {
        // Stopped before the click, so the dialog is given up just once. The stopped timer also
        // proves afterwards that the dialog did come up.
        watch.stop();
        mail::testing::click(*qobject_cast<QDialog*>(w), "AbortBtn");
        return;
      }
    }
  });
  watch.start(0);
  f.CmdPrint_Click();
  EXPECT_FALSE(watch.isActive());
  EXPECT_TRUE(responder.shown().empty());
  EXPECT_FALSE(std::filesystem::exists(data() + "Temp.Txt"));
  EXPECT_EQ(shell::reportOutput().ToMail, 0);
  EXPECT_EQ(shell::shellGlobals().IsBusy, 0);
  EXPECT_EQ(f.Check1(kCheckListing).Value(), 0);
}

// On the printer's page, narrower than the text file's, the headings of the Invoice and Vendor
// Listings keep a blank between them.
TEST_F(PayablesReportTest, PrintedHeadingsStayApart) {
  cfg_.PrintVendorAddresses = 1;
  writeCheckBooks();
  std::vector<std::string> record;
  prn::printState().backend = prn::recordingBackend([&record](const std::string& l) { record.push_back(l); });
  ReportFrm& f = show();
  f.Check1(kInvoiceListing).SetValue(1);
  f.Check1(kVendorListing).SetValue(1);
  f.CmdPrint_Click();
  // The quotes belong to the search: a recorded text is quoted as a whole, so this finds the
  // heading only when it was printed as a piece of its own.
  EXPECT_EQ(countWith(record, "\"Unpaid Invoices\""), 1);
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(record));
}

// ---- 1099-MISC

class Form1099Test : public PayablesReportTest {
 protected:
  void SetUp() override {
    PayablesReportTest::SetUp();
    VendorRec land = test::vendor("LANDCO", "Land Company");
    // Type 1 puts the year's payments in the rent box and type 2 in miscellaneous income. NONECO
    // gets no type, and so no form, although it is paid 300.00.
    land.Form1099Type = 1;
    land.TaxId = "11-1111111";
    land.Street = "1 Main St";
    land.CityStateZip = "Springfield IL 62701";
    VendorRec none = test::vendor("NONECO", "No Form Company");
    VendorRec print = test::vendor("PRINTCO", "Print Shop", "Second Line");
    print.Form1099Type = 2;
    print.TaxId = "22-2222222";
    // Replaces the two vendors written by the base fixture, which works because nothing is loaded
    // before show().
    writeFile("KVAP.VND", test::bytesOf(std::vector{land, none, print}));
    cfg_.CompanyName1 = "Acme Books";
    cfg_.CompanyAddress = "5 Elm St";
    cfg_.CompanyCityStZip = "Dover DE 19901";
    cfg_.FederalIdNumber = "99-9999999";
    // LANDCO's 2006 rent half in each year's file; a 2005 check counts for the other year.
    PayablesCfgRec prior = test::cfgWith(1, {2});
    writeFile("PKVAP.CFG", std::string(reinterpret_cast<const char*>(prior.encode().data()), PayablesCfgRec::kLength));
    writeFile("PKVAP.INV", test::bytesOf(std::vector{check("LANDCO", 50000, "1", day(2006, 1, 5)),
                                                     check("LANDCO", 9900, "2", day(2005, 12, 5))}));
    // For 2006 LANDCO has 500.00 from each file, 1,000.00 together, and PRINTCO has 500.00, which
    // gives the printed total of 1500.00. For 2005 there is just LANDCO's check of 99.00.
    writeBooks({{check("LANDCO", 50000, "3", day(2006, 2, 5)), check("PRINTCO", 50000, "4", day(2006, 2, 6)),
                 check("NONECO", 30000, "5", day(2006, 2, 7))}});
  }
  void selectAllVendors(ReportFrm& f) {
    for (int i = 0; i < f.VendorLst.ListCount(); ++i) f.VendorLst.SetSelected(i, true);
  }
};

TEST_F(Form1099Test, TheFormsOfTheYearAtTheirPlacesAndTheTotal) {
  std::vector<std::string> record;
  prn::printState().backend = prn::recordingBackend([&record](const std::string& l) { record.push_back(l); });
  ReportFrm& f = show();
  // The second year button stands for 2006 here; left alone, the screen offers the forms for 2005.
  f.TY(1).SetValue(true);
  selectAllVendors(f);
  f.Check1(k1099Forms).SetValue(1);
  RecordingResponder responder;
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter());
  f.CmdPrint_Click();
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(),
            "The official 2006 format was not available when this program was written.");
  EXPECT_EQ(responder.shown()[1].text.toStdString(), "Total of the 1099's printed:\n\n1500.00");
  // Compares whole recorded lines, so position, alignment and text must all be right at once.
  const auto has = [&record](const std::string& text) {
    return std::find(record.begin(), record.end(), text) != record.end();
  };
  // The recording printer works in 600 dpi device units from a printable area 100 units in:
  // twips t are t x 600 / 1440 - 100. LANDCO's upper form: the payer at 864 on line 5 (y 960),
  // the rent there, the IDs at 864 and 3312 on line 14.5 (y 3240), the recipient on line 17.5
  // (y 3960); a decimal amount is recorded by its left edge, its point at 7056.
  const auto at = [](int x, int y) { return "text " + std::to_string(x * 600 / 1440 - 100) + " " + std::to_string(y * 600 / 1440 - 100); };
  EXPECT_TRUE(has(at(864, 960) + " left \"ACME BOOKS\""));
  // The point at 7056 twips falls on 7056 x 600 / 1440 - 100 = 2840, and the text begins 300 units
  // to the left of it. Its height of 300 is the payer's line, 960 twips.
  EXPECT_TRUE(has("text 2540 300 decimal \"1,000.00\""));
  EXPECT_TRUE(has(at(864, 3240) + " left \"99-9999999\""));
  EXPECT_TRUE(has(at(3312, 3240) + " left \"11-1111111\""));
  EXPECT_TRUE(has(at(864, 3960) + " left \"LAND COMPANY\""));
  // PRINTCO's lower form, 32.9 lines further down: misc income on the recipient's second line.
  const int lowerLine = static_cast<int>((18.5 + 32.91669845581055 - 1) * 240);
  EXPECT_TRUE(has(at(864, lowerLine + 1) + " left \"SECOND LINE\""));
  EXPECT_TRUE(has("text 2640 4942 decimal \"500.00\""));
  // The forms print names in capitals, so the search has to be in capitals too.
  for (const std::string& l : record) EXPECT_EQ(l.find("NO FORM COMPANY"), std::string::npos) << l;
  if (::testing::Test::HasFailure()) {
    for (const std::string& l : record) std::printf("%s\n", l.c_str());
  }

  // The notice comes once while the screen stays loaded.
  f.TY(1).SetValue(true);
  selectAllVendors(f);
  f.Check1(k1099Forms).SetValue(1);
  // One answer is enough this time, for the total: two messages from the first run and one from
  // this make three.
  responder.then(DialogAnswer::enter());
  f.CmdPrint_Click();
  EXPECT_EQ(responder.shown().size(), 3u);
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

// A third form starts the second sheet at the upper form's place.
TEST_F(Form1099Test, TheThirdFormTopsTheSecondSheet) {
  VendorRec land = test::vendor("LANDCO", "Land Company");
  land.Form1099Type = 1;
  VendorRec none = test::vendor("NONECO", "Third Company");
  none.Form1099Type = 2;
  VendorRec print = test::vendor("PRINTCO", "Print Shop");
  print.Form1099Type = 2;
  writeFile("KVAP.VND", test::bytesOf(std::vector{land, none, print}));
  std::vector<std::string> record;
  prn::printState().backend = prn::recordingBackend([&record](const std::string& l) { record.push_back(l); });
  ReportFrm& f = show();
  selectAllVendors(f);
  f.Check1(k1099Forms).SetValue(1);
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());  // 2005: no notice; the total of three forms
  f.CmdPrint_Click();
  std::vector<std::string> payers;
  int pages = 0;
  for (const std::string& l : record) {
    // A page is recorded before its texts, so the running count put in front of each payer line
    // tells which sheet the form is on.
    pages += l.rfind("page ", 0) == 0;
    if (l.find("\"ACME BOOKS\"") != std::string::npos) payers.push_back(std::to_string(pages) + " " + l);
  }
  // Only LANDCO has a 2005 payment: one form.
  EXPECT_EQ(payers, (std::vector<std::string>{"1 text 260 300 left \"ACME BOOKS\""}));
  // A single form brings no total message, and 2005 brings no notice about the format, so the run
  // passes without a dialog.
  EXPECT_TRUE(responder.shown().empty());

  record.clear();
  f.TY(1).SetValue(true);
  selectAllVendors(f);
  f.Check1(k1099Forms).SetValue(1);
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter());
  f.CmdPrint_Click();
  payers.clear();
  pages = 0;
  for (const std::string& l : record) {
    pages += l.rfind("page ", 0) == 0;
    if (l.find("\"ACME BOOKS\"") != std::string::npos) payers.push_back(std::to_string(pages) + " " + l);
  }
  // Two forms share a sheet. The lower one is 32.9167 lines x 240 = 7900 twips further down, about
  // 3292 units, so 300 becomes 3592; the third form is back at 300 on page 2.
  EXPECT_EQ(payers, (std::vector<std::string>{"1 text 260 300 left \"ACME BOOKS\"",
                                              "1 text 260 3592 left \"ACME BOOKS\"",
                                              "2 text 260 300 left \"ACME BOOKS\""}));
  // NONECO has a form type in this test, so its 300.00 joins the 1,000.00 and the 500.00.
  EXPECT_EQ(responder.shown().back().text.toStdString(), "Total of the 1099's printed:\n\n1800.00");
}

TEST_F(Form1099Test, InTheTextFileTheFormsFollowOneAnother) {
  ReportFrm& f = show();
  selectAllVendors(f);  // 2005: only LANDCO's December check
  const std::vector<std::string> y2005 = runText(f, {k1099Forms});
  EXPECT_EQ(countWith(y2005, "ACME BOOKS"), 1);
  // The payer's name and the rent stand on the same line of the form, so one text line holds both.
  EXPECT_EQ(lineWith(y2005, "ACME BOOKS"), "ACME BOOKS 99.00");
  EXPECT_EQ(countWith(y2005, "TOTAL:"), 0);

  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  f.TY(1).SetValue(true);
  const std::vector<std::string> lines = runText(f, {k1099Forms});
  EXPECT_EQ(countWith(lines, "ACME BOOKS"), 2);
  // In the text file the total is a line after the forms instead of a message, and as on paper it
  // is left out when there is a single form.
  EXPECT_EQ(lineWith(lines, "TOTAL:"), "TOTAL: 1500.00");
  // Each form laid out by its own lines: the second starts as the first did.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("ACME BOOKS") != std::string::npos) at.push_back(i);
  }
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(lines[at[1] + 13].find("PRINT SHOP") != std::string::npos, true) << lines[at[1] + 13];
  if (::testing::Test::HasFailure()) {
    for (const std::string& l : lines) std::printf("|%s\n", l.c_str());
  }
  EXPECT_EQ(at[1] - at[0], 24u);  // lines 1 to 23.5 of one form
}

}  // namespace
}  // namespace brisko::payables
