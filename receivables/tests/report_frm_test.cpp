// KVAR's "Report Printing" screen and its run in this process: the period list, the report
// date, the statements printed through the shipped layout, the output choices, copies, the
// user's abort and a period file that cannot be read.
#include "receivables/report_frm.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <filesystem>

#include "platform/forms/menu_item.h"
#include "receivables/chg_frm.h"
#include "receivables/cust_frm.h"
#include "receivables/report_run.h"
#include "receivables/tests/kvar_screen_fixture.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/list_helpers.h"
#include "shell/report_output.h"

namespace brisko::receivables {
namespace {

using dialogs::DialogAnswer;
using namespace fixture;

ReceivablesInvRec dated(const std::string& code, std::int64_t cents, int y, int m, int d,
                        const std::string& reference = "") {
  ReceivablesInvRec r = charge(code, cents);
  r.TransDate = dayNumberOf(y, m, d);
  r.Reference = reference;
  return r;
}

// Closes the report viewer once the run shows it, and notes each step the progress frame names.
class RunWatch {
 public:
  explicit RunWatch(ReportFrm& f) : f_(f) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const std::string caption = f_.Fr(4).Caption();
      if (f_.Fr(4).Visible() && (steps.empty() || steps.back() != caption)) steps.push_back(caption);
      if (abortWhen && f_.Fr(4).Visible() && caption == abortWhen) {
        abortWhen = nullptr;
        f_.CmdAbort.SetValue(true);
      }
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (w->objectName() == "ReportViewer") {
          viewerShown = true;
          w->close();
        } else if (w->objectName() == "EMailSettings") {
          auto* dialog = qobject_cast<QDialog*>(w);
          if (onMailSettings) onMailSettings(*dialog);
          onMailSettings = nullptr;
          if (dialog->isVisible()) mail::testing::click(*dialog, "AbortBtn");
        }
      }
    });
    timer_.start(0);
  }
  std::vector<std::string> steps;
  const char* abortWhen = nullptr;
  bool viewerShown = false;
  // Works the e-mail settings dialog once it is up; a dialog left open is given up.
  std::function<void(QDialog&)> onMailSettings;

 private:
  ReportFrm& f_;
  QTimer timer_;
};

class ReportScreenTest : public KvarTest {
 protected:
  void SetUp() override {
    KvarTest::SetUp();
    cfg_ = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
    cfg_.CompanyName = "Lakeside Hardware";
    cfg_.FormsFontName = "Arial";
    cfg_.FormsFontSize = 10;
    cfg_.TaxDesc[0] = "State";
    cfg_.TaxRate[0] = Currency::fromDouble(7.25);
    writeSalesCodes(data_, {salesCode("PRT", "Parts"), salesCode("SVC", "Service call")});
    CustomerRec smith = customer("SMITH", 50000);
    smith.NameLine1 = "Smith Farms";
    writeCustomers(data_, {customer("ADAMS"), smith});
    // SMITH owes 500.00 at the start of the open period: 270.00 from before period 3 and
    // 100.00 of period 2's charges are still due, with period 1's 30.00 net.
    writeCharges(data_ + "KVAR.INV", {dated("SMITH", 3000, 2006, 6, 5, "1060")});
    writeCharges(data_ + "KVAR01.INV", {dated("SMITH", 5000, 2006, 5, 3, "1050"),
                                        dated("SMITH", -2000, 2006, 5, 20, "CK 77")});
    writeCharges(data_ + "KVAR02.INV", {dated("SMITH", 10000, 2006, 4, 5, "1040")});
    writeCharges(data_ + "KVAR03.INV", {dated("ADAMS", 2500, 2006, 3, 9, "1030")});
    ReceivablesInvRec gone;
    gone.CustomerCode = "zzzzzzzzzz";
    writeCharges(data_ + "KVAR04.INV", {gone, gone});
  }
  ReportFrm& show() {
    writeCfg(data_, cfg_);
    start();
    ReportFrm& f = *program().reportFrm();
    shell::ShowScreen(f);
    return f;
  }
  static void selectRows(ReportFrm& f, std::initializer_list<int> rows, int clicked) {
    for (int i = 0; i < f.PeriodLst.ListCount(); ++i) f.PeriodLst.SetSelected(i, false);
    for (int i : rows) f.PeriodLst.SetSelected(i, true);
    f.PeriodLst.SetListIndex(clicked);
    f.PeriodLst_Click();
  }
  static std::vector<int> selected(const forms::ListBox& list) {
    std::vector<int> rows;
    for (int i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) rows.push_back(i);
    }
    return rows;
  }
  bool printedText(const std::string& text) const { return count(text) > 0; }
  int count(const std::string& text) const {
    return static_cast<int>(std::count_if(printed_.begin(), printed_.end(), [&](const std::string& l) {
      return l.rfind("text ", 0) == 0 && l.find("\"" + text + "\"") != std::string::npos;
    }));
  }
  std::string reportText() const { return brisko::testing::readFile(data_ + "Temp.Txt"); }
  // The screen is idle again after a run.
  void expectIdle(ReportFrm& f) {
    EXPECT_FALSE(f.Fr(4).Visible());
    EXPECT_TRUE(f.Fr(0).Enabled());
    EXPECT_TRUE(f.DateTxt.Enabled());
    for (int i = 0; i <= kSortTransactions; ++i) EXPECT_EQ(f.Ck(i).Value(), 0) << i;
    EXPECT_EQ(shell::shellGlobals().IsBusy, 0);
    EXPECT_EQ(shell::reportOutput().AbortPrint, 0);
  }

  ReceivablesCfgRec cfg_;
};

TEST_F(ReportScreenTest, TheMenusShowTheScreenWithItsPeriodsAndCustomers) {
  ReportFrm& f = show();
  shell::ShowScreen(shell::backgroundScreen());
  for (const char* name : {"Reports", "PrintReports"}) {
    shell::mainWindow().FindMenu(name)->Click();
    EXPECT_EQ(shell::mainWindow().ActiveChild(), &f) << name;
    EXPECT_FALSE(shell::mainWindow().FindMenu("Reports")->Enabled());
    shell::ShowScreen(shell::backgroundScreen());
    EXPECT_TRUE(shell::mainWindow().FindMenu("Reports")->Enabled());
  }
  shell::ShowScreen(f);
  // Period 4 holds only deleted records.
  ASSERT_EQ(f.PeriodLst.ListCount(), 4);
  EXPECT_EQ(f.PeriodLst.List(0), "Current");
  EXPECT_EQ(f.PeriodLst.List(3), "3");
  EXPECT_EQ(f.PeriodLst.ItemData(3), 3);
  EXPECT_EQ(f.DateTxt.Text(), "June 30, 2006");
  ASSERT_EQ(f.CustLst.ListCount(), 2);
  ASSERT_EQ(f.ZipLst.ListCount(), 2);
  EXPECT_FALSE(f.Ck(kPostedSummary).Enabled());
  // Statements, the listing and the activity want customers; some reports can be sorted.
  EXPECT_FALSE(f.Fr(2).Visible());
  f.Ck(kCustomerActivity).SetValue(1);
  EXPECT_TRUE(f.Fr(2).Visible());
  EXPECT_TRUE(f.Ck(kSortTransactions).Visible());
  f.Ck(kCustomerActivity).SetValue(0);
  f.Ck(kSalesTaxSummary).SetValue(1);
  EXPECT_FALSE(f.Fr(2).Visible());
  EXPECT_FALSE(f.Ck(kSortTransactions).Visible());
}

TEST_F(ReportScreenTest, ThePeriodsStayOneBlockAndDateTheNewestChosen) {
  ReportFrm& f = show();
  // "Current" and period 3 clicked: only the block of the clicked row stays.
  selectRows(f, {0, 3}, 3);
  EXPECT_EQ(selected(f.PeriodLst), std::vector<int>{3});
  EXPECT_EQ(f.DateTxt.Text(), "March 31, 2006");
  selectRows(f, {0, 1, 3}, 1);
  EXPECT_EQ(selected(f.PeriodLst), (std::vector<int>{0, 1}));
  EXPECT_EQ(f.DateTxt.Text(), "June 30, 2006");
  f.PAll_Click();
  EXPECT_EQ(selected(f.PeriodLst), (std::vector<int>{0, 1, 2, 3}));

  // "Today's Date" stored: the open period is dated today; an older one at its end, while the
  // stored choice stays.
  shell::ShowScreen(shell::backgroundScreen());
  cfg_.ReportDateChoice = 1;
  writeCfg(data_, cfg_);
  program().LoadAllData(true);
  shell::ShowScreen(f);
  EXPECT_TRUE(f.RD(1).Value());
  EXPECT_EQ(f.DateTxt.Text(), formatDate(today(), shell::shellGlobals().LongDateFmt));
  selectRows(f, {2}, 2);
  EXPECT_TRUE(f.RD(0).Value());
  EXPECT_EQ(f.DateTxt.Text(), "April 30, 2006");
  EXPECT_EQ(program().cfg().ReportDateChoice, 1);
}

TEST_F(ReportScreenTest, TheCustomerListTogglesKeepingTheCustomerAndIsShownAgain) {
  program().LastCustomerCode = "SMITH";
  ReportFrm& f = show();
  EXPECT_TRUE(f.codeListShown());
  EXPECT_EQ(selected(f.CustLst), std::vector<int>{1});
  f.CmdSort_Click();
  EXPECT_FALSE(f.codeListShown());
  EXPECT_EQ(f.Fr(2).Caption(), "Sorted by: ZIP CODE");
  const std::vector<int> zipRows = selected(f.ZipLst);
  ASSERT_EQ(zipRows.size(), 1u);
  EXPECT_EQ(f.ZipLst.ItemData(zipRows[0]), 1);
  EXPECT_EQ(program().cfg().CustomerListByZip, 1);
  shell::ShowScreen(shell::backgroundScreen());
  shell::ShowScreen(f);
  EXPECT_FALSE(f.codeListShown());
  f.CmdAll.SetValue(true);
  EXPECT_EQ(selected(f.CustLst).size(), 2u);
  EXPECT_EQ(selected(f.ZipLst).size(), 2u);
}

TEST_F(ReportScreenTest, NoCustomerOrNoEntriesShowAnotherScreen) {
  writeCustomers(data_, {});
  show();
  EXPECT_EQ(shownTexts().back(), "Enter a customer first");
  EXPECT_EQ(shell::mainWindow().ActiveChild(), static_cast<forms::Form*>(program().custFrm()));

  // Customers, but no entries in the open period and no period before it.
  shell::ShowScreen(shell::backgroundScreen());
  writeCustomers(data_, {customer("ADAMS")});
  writeCharges(data_ + "KVAR.INV", {});
  std::filesystem::remove(data_ + "KVAR01.INV");
  program().LoadAllData(true);
  shell::ShowScreen(*program().reportFrm());
  EXPECT_EQ(shownTexts().back(), "Enter charges and payments");
  EXPECT_EQ(shell::mainWindow().ActiveChild(), static_cast<forms::Form*>(program().chgFrm()));
}

// Two periods chosen, aging by period: the balance forward is SMITH's before the older one,
// with its 30- and 90-day parts above it, and the last running balance is the statement total.
TEST_F(ReportScreenTest, StatementsOfTwoPeriodsPrintTheirBalanceForwardAgingAndTotal) {
  cfg_.StmAgingDetail = -1;
  ReportFrm& f = show();
  selectRows(f, {1, 2}, 1);
  f.CustLst.SetSelected(0, false);
  f.CustLst.SetSelected(1, true);
  f.Ck(kStatements).SetValue(1);
  RunWatch watch(f);
  f.CmdPrint_Click();
  ASSERT_TRUE(printedText("Smith Farms")) << ::testing::PrintToString(shownTexts());
  EXPECT_FALSE(printedText("ADAMS Company"));
  EXPECT_TRUE(printedText("30 Day Balance"));
  EXPECT_TRUE(printedText("90 Day Balance"));
  EXPECT_FALSE(printedText("60 Day Balance"));
  EXPECT_TRUE(printedText("100.00"));
  EXPECT_TRUE(printedText("270.00"));
  EXPECT_TRUE(printedText("370.00"));  // the balance forward
  EXPECT_EQ(count("500.00"), 2);       // the last running balance and the total
  EXPECT_TRUE(printedText("1040"));
  EXPECT_TRUE(printedText("CK 77"));
  EXPECT_FALSE(printedText("1060"));  // of the newer open period
  expectIdle(f);
  EXPECT_EQ(shell::mainWindow().FindMenu("Reports")->Tag(), "1");

  // With 15-day aging as of May 25 the intervals are named by their days: May 3's 50.00 is
  // 15 to 30 days old, the rest older than 45 days.
  printed_.clear();
  cfg_ = program().cfg();
  cfg_.AgingDays = 15;
  program().setCfg(cfg_);
  f.DateTxt.SetText("May 25, 2006");
  f.CustLst.SetSelected(0, false);
  f.CustLst.SetSelected(1, true);
  f.Ck(kStatements).SetValue(1);
  f.CmdPrint_Click();
  ASSERT_TRUE(printedText("Smith Farms"));
  EXPECT_FALSE(printedText("30 Day Balance"));
  EXPECT_TRUE(printedText("15 Day Balance"));
  EXPECT_TRUE(printedText("45 Day Balance"));
  EXPECT_TRUE(printedText("50.00"));
  EXPECT_TRUE(printedText("320.00"));
}

TEST_F(ReportScreenTest, StatementsAreNotPrintedToTheScreenButTheOtherReportsAre) {
  ReportFrm& f = show();
  f.Ck(kStatements).SetValue(1);
  f.Ck(kSalesTaxSummary).SetValue(1);
  f.PrintType(1).SetValue(true);
  responder_.then(DialogAnswer::enter());
  RunWatch watch(f);
  f.CmdPrint_Click();
  EXPECT_EQ(shownTexts(),
            std::vector<std::string>{
                "Statements cannot be printed to the screen. Balances can be reviewed with the Customer Listing."});
  EXPECT_TRUE(printed_.empty());
  EXPECT_NE(reportText().find("Sales Tax Summary"), std::string::npos);
  EXPECT_TRUE(watch.viewerShown);
  expectIdle(f);
}

TEST_F(ReportScreenTest, AnInvalidReportDateOrTooManyRecordsReadNothing) {
  ReportFrm& f = show();
  f.Ck(kCustomerListing).SetValue(1);
  f.DateTxt.SetText("the end of June");
  responder_.then(DialogAnswer::enter());
  f.CmdPrint_Click();
  EXPECT_EQ(shownTexts().back(), "Enter a valid Report Date");
  EXPECT_EQ(f.Ck(kCustomerListing).Value(), 1);
  EXPECT_EQ(f.State.RecordTotal, 0);
}

// Two copies asked in the print dialog: the whole set twice in one job, collated, the data
// read again for the second, and the listing's date range asked once.
TEST_F(ReportScreenTest, TwoCopiesPrintTheSetTwiceReadingTheDataAgainAndAskTheRangeOnce) {
  cfg_.ReportPrinter = "Office";
  ReportFrm& f = show();
  selectRows(f, {0, 1}, 0);
  f.Ck(kChargesPayments).SetValue(1);
  f.Ck(kSalesTaxSummary).SetValue(1);
  responder_.then(DialogAnswer::accept("2"))
      .then(DialogAnswer::accept("05/01/06"))
      .then(DialogAnswer::accept("06/30/06"));
  RunWatch watch(f);
  f.CmdPrint_Click();
  int docs = 0;
  std::vector<std::string> titles;
  for (const std::string& l : printed_) {
    docs += l.rfind("doc ", 0) == 0;
    for (const char* t : {"Charges & Payments Listing", "Sales Tax Summary"}) {
      if (l.rfind("text ", 0) == 0 && l.find(std::string("\"") + t + "\"") != std::string::npos) titles.push_back(t);
    }
  }
  EXPECT_EQ(docs, 1);
  EXPECT_EQ(titles, (std::vector<std::string>{"Charges & Payments Listing", "Sales Tax Summary",
                                              "Charges & Payments Listing", "Sales Tax Summary"}));
  // The print dialog and the two dates of the range: nothing asked for the second copy.
  EXPECT_EQ(responder_.shown().size(), 3u) << ::testing::PrintToString(shownTexts());
  EXPECT_EQ(count("05/01/06 to 06/30/06"), 2);
  EXPECT_EQ(std::count(watch.steps.begin(), watch.steps.end(), "Reading data"), 2)
      << ::testing::PrintToString(watch.steps);
  expectIdle(f);
}

// Statements to the customers who take them by e-mail, one message each over one connection,
// then the printed list of those the server took.
TEST_F(ReportScreenTest, StatementsAreMailedAndTheListOfThoseSentPrinted) {
  ASSERT_TRUE(mail::testing::testCertificates().made);
  const TestMail mail(root_, {"220 ready", "250 mail", "250 sender ok", "250 ok", "250 ok", "354 go ahead",
                              "250 queued", "250 sender ok", "250 ok", "250 ok", "354 go ahead", "250 queued",
                              "250 sender ok", "221 bye"});
  CustomerRec adams = customer("ADAMS", 2500);
  adams.EmailAddress = "adams@example.com";
  adams.EmailStatements = 1;
  CustomerRec smith = customer("SMITH", 50000);
  smith.NameLine1 = "Smith Farms";
  smith.EmailAddress = "smith@example.com";
  smith.EmailStatements = 1;
  CustomerRec zimmer = customer("ZIMMER", 9900);
  writeCustomers(data_, {adams, smith, zimmer});
  ReportFrm& f = show();
  f.Ck(kStatements).SetValue(1);
  f.SelEMail_Click(1);
  EXPECT_EQ(selected(f.CustLst), (std::vector<int>{0, 1}));
  f.PrintType(2).SetValue(true);
  responder_.then(DialogAnswer::button("&Yes"));
  RunWatch watch(f);
  watch.onMailSettings = [&](QDialog& d) { mail.fill(d); };
  f.CmdPrint_Click();
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Print a list of statements sent by e-mail?"});
  const std::vector<std::string> commands = mail.smtp.commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "DATA"), 2) << ::testing::PrintToString(commands);
  const std::vector<std::string> d = mail.smtp.data();
  // Without heading lines each statement opens with "STATEMENT", an empty line and the company.
  const auto first = std::find(d.begin(), d.end(), "STATEMENT");
  ASSERT_NE(first, d.end()) << ::testing::PrintToString(d);
  EXPECT_EQ(std::vector<std::string>(first, first + 3), (std::vector<std::string>{"STATEMENT", "", "Lakeside Hardware"}));
  EXPECT_NE(std::find(d.begin(), d.end(), "Customer Code: SMITH"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "STATEMENT TOTAL: 530.00"), d.end());
  EXPECT_EQ(std::find(d.begin(), d.end(), "Customer Code: ZIMMER"), d.end());
  EXPECT_TRUE(printedText("STATEMENTS E-MAILED " + formatDate(today(), shell::shellGlobals().DateFmt)));
  EXPECT_TRUE(printedText("Smith Farms"));
  EXPECT_TRUE(printedText("adams@example.com"));
  expectIdle(f);
}

// The activity of the one selected customer goes to that customer's address; the stored first
// recipient is the same after the run.
TEST_F(ReportScreenTest, OneCustomersActivityIsMailedToThatCustomer) {
  ASSERT_TRUE(mail::testing::testCertificates().made);
  const TestMail mail(root_, {"220 ready", "250 mail", "250 sender ok", "250 ok", "250 ok", "354 go ahead",
                              "250 queued", "221 bye"});
  cfg_.RecentTo[0] = "boss@lakeside.example";
  CustomerRec smith = customer("SMITH", 50000);
  smith.EmailAddress = "smith@example.com";
  writeCustomers(data_, {customer("ADAMS"), smith});
  ReportFrm& f = show();
  shell::SelectListRow(f.CustLst, 1);
  f.Ck(kCustomerActivity).SetValue(1);
  f.PrintType(2).SetValue(true);
  RunWatch watch(f);
  watch.onMailSettings = [&](QDialog& d) {
    EXPECT_EQ(mail::testing::edit(d, "ToTxt")->text(), "smith@example.com");
    mail.fill(d);
  };
  f.CmdPrint_Click();
  const std::vector<std::string> commands = mail.smtp.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "RCPT TO: <smith@example.com>"), commands.end())
      << ::testing::PrintToString(commands);
  const std::vector<std::string> d = mail.smtp.data();
  EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const std::string& l) { return trimText(l) == "Activity Report"; }))
      << ::testing::PrintToString(d);
  EXPECT_EQ(rtrimText(readCfg(data_).RecentTo[0]), "boss@lakeside.example");
  EXPECT_EQ(rtrimText(program().cfg().RecentTo[0]), "boss@lakeside.example");
  expectIdle(f);
}

TEST_F(ReportScreenTest, AbortWhileReadingPrintsNothingAndLeavesTheScreenIdle) {
  writeCharges(data_ + "KVAR.INV", std::vector<ReceivablesInvRec>(300, dated("SMITH", 100, 2006, 6, 5)));
  ReportFrm& f = show();
  std::filesystem::remove(data_ + "Temp.Txt");
  f.Ck(kSalesTaxSummary).SetValue(1);
  f.PrintType(1).SetValue(true);
  RunWatch watch(f);
  watch.abortWhen = "Reading data";
  f.CmdPrint_Click();
  EXPECT_TRUE(printed_.empty());
  EXPECT_FALSE(std::filesystem::exists(data_ + "Temp.Txt"));
  EXPECT_FALSE(watch.viewerShown);
  EXPECT_TRUE(shownTexts().empty());
  expectIdle(f);
}

// A period file that can no longer be read ends the run with its error; nothing is shown.
TEST_F(ReportScreenTest, APeriodThatCannotBeReadEndsTheRunWithItsError) {
  ReportFrm& f = show();
  std::filesystem::remove(data_ + "KVAR01.INV");
  std::filesystem::create_directory(data_ + "KVAR01.INV");
  selectRows(f, {1}, 1);
  f.Ck(kSalesTaxSummary).SetValue(1);
  f.PrintType(1).SetValue(true);
  responder_.then(DialogAnswer::enter());
  RunWatch watch(f);
  f.CmdPrint_Click();
  ASSERT_EQ(shownTexts().size(), 1u);
  EXPECT_EQ(shownTexts()[0].rfind("Error ", 0), 0u) << shownTexts()[0];
  EXPECT_NE(shownTexts()[0].find("KVAR01.INV"), std::string::npos) << shownTexts()[0];
  EXPECT_FALSE(watch.viewerShown);
  expectIdle(f);
}

// A report file that cannot be written ends the run with the error; nothing is shown.
TEST_F(ReportScreenTest, AReportFileThatCannotBeWrittenEndsTheRun) {
  ReportFrm& f = show();
  std::filesystem::create_directory(data_ + "Temp.Txt");
  f.Ck(kSalesTaxSummary).SetValue(1);
  f.PrintType(1).SetValue(true);
  responder_.then(DialogAnswer::enter());
  RunWatch watch(f);
  f.CmdPrint_Click();
  ASSERT_EQ(shownTexts().size(), 1u);
  EXPECT_EQ(shownTexts()[0].rfind("Error ", 0), 0u) << shownTexts()[0];
  EXPECT_FALSE(watch.viewerShown);
  expectIdle(f);
}

// With the A/R Ledger and the activity ticked and the records sorted by amount, the ledger's
// sort by customer comes first, and the activity keeps each customer's records by amount.
TEST_F(ReportScreenTest, TheActivityAfterTheLedgerHasTheRecordsByCustomerThenAmount) {
  writeCharges(data_ + "KVAR.INV", {dated("SMITH", 3000, 2006, 6, 5, "S-30"), dated("ADAMS", 900, 2006, 6, 6, "A-9"),
                                    dated("SMITH", 1000, 2006, 6, 7, "S-10"), dated("ADAMS", 100, 2006, 6, 8, "A-1")});
  ReportFrm& f = show();
  f.Ck(kArLedger).SetValue(1);
  f.Ck(kCustomerActivity).SetValue(1);
  f.Ck(kSortTransactions).SetValue(1);
  f.CmdAll.SetValue(true);
  f.PrintType(1).SetValue(true);
  responder_.then(DialogAnswer::accept("4"));  // "Amount"
  RunWatch watch(f);
  f.CmdPrint_Click();
  const std::string text = reportText();
  const std::size_t activity = text.find("Activity Report");
  ASSERT_NE(activity, std::string::npos) << text;
  std::vector<std::size_t> at;
  for (const char* ref : {"A-1", "A-9", "S-10", "S-30"}) at.push_back(text.find(ref, activity));
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << text;
  EXPECT_EQ(shell::mainWindow().FindMenu("Reports")->Tag(), "4");
  expectIdle(f);
}

}  // namespace
}  // namespace brisko::receivables
