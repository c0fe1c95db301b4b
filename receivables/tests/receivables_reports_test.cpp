// The receivables reports as the report run writes them: through the report text file, where
// their lines can be read back, and once each to a PDF (BRISKO_E2E_KEEP=<folder> keeps it to
// look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "library/print/print_job.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/qt_surface.h"
#include "receivables/ar_ledger_report.h"
#include "receivables/customer_reports.h"
#include "receivables/report_pages.h"
#include "receivables/sales_summary_report.h"
#include "receivables/sales_tax_report.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

// Day goes into both the date and the reference: day 5 gives 5 March 2006 and reference "105", day
// 20 gives "1020". Negative cents make a payment. Neither code has to exist in the test's lists,
// which is how the tests get deleted customers and codes.
ReceivablesInvRec on(const std::string& customer, std::int64_t cents, int day, const std::string& code = "SVC",
                     std::int16_t postingGroup = 0) {
  ReceivablesInvRec r = charge(customer, cents, code);
  r.TransDate = dayNumberOf(2006, 3, day);
  r.Reference = "10" + std::to_string(day);
  r.PostingGroup = postingGroup;
  return r;
}

// The reports take their data and their prompts from `in`. A prompt is recorded in `asked` and
// answered from the front of `answers`, so a test scripts a whole run by filling the queue
// beforehand and checks the prompts afterwards.
class ReportTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Receivables; }
  // The base set-up has to come first, since the globals are read right after it. Report output
  // goes to text here; the PDF tests switch it to the printer later.
  void SetUp() override {
    shell::fixture::ShellTest::SetUp();
    shell::ShellGlobals& g = shell::shellGlobals();
    g.TwipsPerCol = g.Params->twipsPerCol;
    g.AmountFmt = g.Params->amountFormat;
    shell::reportOutput().ToPrinter = 0;
    shell::reportOutput().AbortPrint = 0;
    in.cfg.CompanyName = "Lakeside Hardware";
    in.reportDate = "03/31/06";
    in.dataPath = g.DataPath;
    // This points at the fixture's own table, so a later setCodes changes what the reports see
    // without setting the pointer again.
    in.codes = &codes;
    in.earliestDate = dayNumberOf(2006, 3, 1);
    in.latestDate = dayNumberOf(2006, 3, 31);
    // When the queue runs out the reply is an empty text, which the reports take as a cancelled
    // prompt. A test therefore cancels by giving one answer too few.
    in.askInput = [this](const shell::InputRequest& r) {
      asked.push_back(r);
      if (answers.empty()) return std::string();
      std::string a = answers.front();
      answers.pop_front();
      return a;
    };
    in.message = [this](const std::string& text) { messages.push_back(text); };
    setCodes({salesCode("SVC", "Service Call")});
  }
  // The output state is global. A cancelled report leaves AbortPrint at -1, and a test that ends
  // early can leave the text file open, so both are put back before the base tears down.
  void TearDown() override {
    shell::CloseTextReport();
    shell::reportOutput().AbortPrint = 0;
    shell::fixture::ShellTest::TearDown();
  }
  // The codes go through the file in the data folder, so the reports work with a table loaded by
  // the real reader.
  void setCodes(const std::vector<ReceivablesDesRec>& list) {
    writeSalesCodes(in.dataPath, list);
    ASSERT_EQ(codes.load(in.dataPath), SalesCodes::Load::Loaded);
  }
  // The customers in code order, all of them selected.
  void setCustomers(const std::vector<CustomerRec>& list) {
    // Positions count from 0 and -1 means no such customer. Codes compare without trailing blanks
    // or case, and the lookup reads the list in `in` at call time, not a copy.
    in.customers.customers = list;
    in.customers.position = [this](const std::string& code) {
      const auto& c = in.customers.customers;
      for (std::size_t i = 0; i < c.size(); ++i) {
        if (upperText(rtrimText(c[i].Code)) == upperText(rtrimText(code))) return static_cast<std::int32_t>(i);
      }
      return std::int32_t(-1);
    };
    in.customerSelection.clear();
    // Selection entries count from 1, unlike positions; a negative entry stands for a customer who
    // is not selected, as -3 does for the third one in the delinquency test.
    for (std::size_t i = 0; i < list.size(); ++i) in.customerSelection.push_back(static_cast<std::int32_t>(i + 1));
    // The sums are indexed by position from 0, with one entry more than there are customers: the
    // third customer's sums are at index 2, while its selection entry is 3.
    in.periodSums.sums.assign(list.size() + 1, {});
  }
  // Runs `report` into a fresh text file and gives its text.
  template <typename Report>
  std::string textOf(Report report) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The file is
    // read back only after it has been closed, so that all of the report's text is in it.
    EXPECT_TRUE(shell::OpenTextReport());
    shell::reportOutput().RuleWidth = 80;
    report();
    EXPECT_TRUE(shell::CloseTextReport());
    return brisko::testing::readFile(shell::reportOutput().TextPath);
  }
  // Splits at line feeds and drops one carriage return before each. Blank lines are kept, but a
  // final line end adds no extra line: "a\r\n\r\nb\r\n" gives "a", "" and "b".
  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      at = end + 1;
    }
    return lines;
  }
  // The first line holding `needle`.
  static std::string lineWith(const std::string& text, const std::string& needle) {
    for (const std::string& l : linesOf(text)) {
      if (l.find(needle) != std::string::npos) return l;
    }
    // A missing line comes back as a text that names it, so a search for an amount fails and the
    // message shows which line was absent.
    return "<no line with " + needle + ">";
  }
  static bool has(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

  // Reports also write to this: a date range that was asked for stays in it for the next report,
  // and an aging built on the way is kept in ownAging.
  ReceivablesReportInput in;
  SalesCodes codes;
  std::deque<std::string> answers;
  // Prompts pile up over all runs of a test, so clear this before counting the prompts of a later
  // run.
  std::vector<shell::InputRequest> asked;
  std::vector<std::string> messages;
};

TEST_F(ReportTest, TheDateRangeIsAskedOncePerRunAndReadsAsOneDayOrTwo) {
  setCustomers({customer("SMITH")});
  // The second record, 9.99 on 20 March, lies after both ranges below, which end on 5 and 10
  // March.
  in.records = {on("SMITH", 10000, 5, "SVC"), on("SMITH", 999, 20, "SVC")};
  const struct {
    const char* start;
    const char* end;
    const char* line;
  } cases[] = {{"03/05/06", "03/05/06", "For 03/05/06"}, {"03/01/06", "03/10/06", "03/01/06 to 03/10/06"}};
  for (const auto& c : cases) {
    // A start of 0 means no range has been chosen yet. Without this reset the second case would
    // reuse the first one's dates and ask nothing.
    in.rangeStart = 0;
    asked.clear();
    answers = {c.start, c.end};
    const std::string text = textOf([&] {
      in.reportCount = 2;
      PrintChargesListing(in);
      PrintSalesSummaries(in, 0, 0);
    });
    // Two prompts for the listing; the summary reuses its range.
    ASSERT_EQ(asked.size(), 2u) << c.line;
    EXPECT_EQ(asked[0].prompt, "Select the starting date.\n\nAutomatically advances after 10 seconds.");
    EXPECT_EQ(asked[0].defaultText, "03/01/06");
    EXPECT_EQ(asked[0].caption, "Charges & Payments Listing");
    EXPECT_TRUE(asked[0].autoOk && asked[0].dateMode);
    EXPECT_EQ(asked[1].defaultText, "03/31/06");
    // Equal counts show that line feeds and carriage returns come in pairs.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    const std::vector<std::string> lines = linesOf(text);
    // The range line has to appear twice, once for each of the two reports in the file.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return trimText(l) == c.line; }),
              2)
        << text;
    EXPECT_FALSE(has(text, "9.99")) << "a record after the range";
  }
  // A cancelled prompt stops the run.
  in.rangeStart = 0;
  // Only the start date is answered. The end date prompt then gets an empty reply, and the range
  // start must stay 0 so that half a range is not kept for the next report.
  answers = {"03/01/06"};
  textOf([&] { PrintChargesListing(in); });
  EXPECT_EQ(shell::reportOutput().AbortPrint, -1);
  EXPECT_EQ(in.rangeStart, 0);
}

TEST_F(ReportTest, PaymentsArePositiveInTheListingAndNegativeInTheActivityReport) {
  CustomerRec smith = customer("SMITH", 5000);
  smith.NameLine1 = "Smith Farms";
  setCustomers({smith});
  // GONE is not in the customer list and ZZZ is not in the sales codes, so these records bring out
  // the texts for a deleted customer and for an unknown account.
  in.records = {on("SMITH", 10000, 2), on("GONE", -2500, 3), on("SMITH", -2500, 4, "ZZZ")};
  in.rangeStart = dayNumberOf(2006, 3, 1);
  in.rangeEnd = dayNumberOf(2006, 3, 31);
  const std::string listing = textOf([&] { PrintChargesListing(in); });
  for (const char* expected : {"Charges & Payments Listing", "Smith Farms", "Deleted Customer", "03/02/06"}) {
    EXPECT_TRUE(has(listing, expected)) << expected << " in\n" << listing;
  }
  // The listing counts GONE's payment as well: 25.00 + 25.00 = 50.00. The blank before the number
  // keeps an amount such as 150.00 from matching.
  EXPECT_NE(lineWith(listing, "TOTAL PAYMENTS").find(" 50.00"), std::string::npos) << listing;
  EXPECT_EQ(lineWith(listing, "TOTAL PAYMENTS").find('('), std::string::npos) << listing;
  EXPECT_NE(lineWith(listing, "TOTAL CHARGES").find("100.00"), std::string::npos) << listing;

  // Smith's balance at the end: 50.00 forward; 100.00 charged and 25.00 paid in the periods.
  const std::string activity = textOf([&] {
    PrintCustomerActivity(in);
    shell::PrintNewLines(1);  // the run ends the last line
  });
  for (const char* expected : {"Smith Farms", "Activity Report", "For Period Ending 03/31/06", "Service Call",
                               "Unidentifed Account"}) {
    EXPECT_TRUE(has(activity, expected)) << expected << " in\n" << activity;
  }
  EXPECT_FALSE(has(activity, "GONE"));
  // Only Smith's own payment counts here, as the activity report goes by customer and leaves GONE
  // out.
  EXPECT_NE(lineWith(activity, "TOTAL PAYMENTS").find("(25.00)"), std::string::npos) << activity;
  // The forward balance is worked back from the end balance: 50.00 - 100.00 + 25.00 = -25.00,
  // printed in parentheses.
  EXPECT_NE(lineWith(activity, "BALANCE FORWARD").find("(25.00)"), std::string::npos) << activity;
  EXPECT_NE(lineWith(activity, "CURRENT BALANCE").find("50.00"), std::string::npos) << activity;
}

TEST_F(ReportTest, TheSalesTaxSummaryLeavesOutABlankTypeWithoutCollectedTax) {
  in.cfg.TaxDesc[0] = "State";
  in.cfg.TaxRate[0] = Currency::fromDouble(7.25);
  in.cfg.TaxRate[1] = Currency::fromDouble(1.5);  // no description, taxable sales only
  in.cfg.TaxRate[2] = Currency::fromDouble(2);    // no description, tax collected
  // A record with a tax type is a taxable sale of that type; one with type 0 and a positive status
  // is tax collected for the type in the status. Types count from 1, so type 1 uses TaxDesc[0] and
  // TaxRate[0].
  const auto rec = [](std::int64_t cents, std::int16_t taxType, std::int16_t taxStatus) {
    ReceivablesInvRec r = charge("SMITH", cents);
    r.TaxType = taxType;
    r.TaxStatus = taxStatus;
    return r;
  };
  // Type 1 has sales of 100.00, which at 7.25 percent owe 7.25, and 7.00 collected: the difference
  // is (0.25). Type 2 has only sales of 50.00, type 3 only 3.00 collected.
  in.records = {rec(10000, 1, -1), rec(700, 0, 1), rec(5000, 2, -1), rec(300, 0, 3)};
  // The leading blanks must not show up in the "As Of" line.
  in.reportDate = "  March 31, 2006";
  const std::string text = textOf([&] { PrintSalesTaxSummary(in); });
  for (const char* expected : {"Lakeside Hardware", "Sales Tax Summary", "As Of March 31, 2006", "Description",
                               "Difference", "07.250", "100.00", "7.25", "7.00", "(0.25)", "Totals:"}) {
    EXPECT_TRUE(has(text, expected)) << expected << " in\n" << text;
  }
  EXPECT_NE(lineWith(text, "State").find("(0.25)"), std::string::npos) << text;
  // Without a description the line is named by its type number, and it is printed because tax was
  // collected.
  EXPECT_NE(lineWith(text, "Tax Type 3").find("3.00"), std::string::npos) << text;
  EXPECT_FALSE(has(text, "Tax Type 2")) << text;
  EXPECT_FALSE(has(text, "Tax Type 4")) << text;
}

TEST_F(ReportTest, TheLedgerLeavesOutCustomersWithNothingAndShowsDeletedOnes) {
  CustomerRec adams = customer("ADAMS", 3000), empty = customer("EMPTY"), jones = customer("JONES");
  adams.NameLine1 = "Adams Co";
  // With the first name line blank, the ledger still has to show a name for Jones, taken from the
  // second line.
  jones.NameLine1 = "";
  jones.NameLine2 = "Jones Supply";
  setCustomers({adams, empty, jones});
  // Jones has charges only in the edited period, which lies after the selected ones.
  in.periodSums.sums[2].charges = Currency::fromCents(2500);
  in.records = {on("ADAMS", 2000, 2), on("BROWN", 700, 3)};
  const std::string text = textOf([&] { PrintArLedger(in); });
  for (const char* expected : {"Accounts Receivable Ledger", "For Period Ending 03/31/06", "Customer Name/",
                               "Adams Co", "Deleted Customer", "Jones Supply", "Service Call", "TOTALS"}) {
    EXPECT_TRUE(has(text, expected)) << expected << " in\n" << text;
  }
  EXPECT_FALSE(has(text, "EMPTY")) << text;
  const std::vector<std::string> lines = linesOf(text);
  const auto jonesAt = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return has(l, "JONES"); });
  // This has to be an ASSERT, as the iterator is dereferenced next; the same goes for the line
  // after it, which holds the closing balance.
  ASSERT_NE(jonesAt, lines.end());
  EXPECT_NE(jonesAt->find("25.00"), std::string::npos) << *jonesAt;  // opening
  ASSERT_NE(jonesAt + 1, lines.end());
  const std::string closing = *(jonesAt + 1);
  EXPECT_TRUE(has(closing, "Closing Balance")) << text;
  // Jones has no records in the selected periods, so a 0.00 stands beside a closing balance equal
  // to the opening 25.00.
  EXPECT_NE(closing.find("0.00  *"), std::string::npos) << closing;
  EXPECT_NE(closing.rfind("25.00"), std::string::npos) << closing;
  // Adams: 30.00 forward, 20.00 charged in the selected periods: opens at 10.00.
  EXPECT_NE(lineWith(text, "ADAMS").find("10.00"), std::string::npos) << text;
  const std::string totals = lineWith(text, "TOTALS");
  // Opening 10.00 + 0.00 + 25.00 = 35.00, charges 20.00 + 7.00 = 27.00, closing 30.00 + 7.00 +
  // 25.00 = 62.00. The deleted customer's charge is part of the totals.
  EXPECT_TRUE(has(totals, "35.00") && has(totals, "27.00") && has(totals, "62.00")) << totals;
}

TEST_F(ReportTest, TheSalesSummaryGroupsByCodeWithSubTotalsAndDeletedCodes) {
  setCodes({salesCode("A100", "Apples"), salesCode("A200", "Apricots"), salesCode("B100", "Beans")});
  setCustomers({customer("SMITH")});
  in.cfg.PrintSalesSubtotals = 1;
  in.cfg.PrintAllSalesDetail = 1;
  // Within the range of 1 to 10 March fall two A100 records, one B100 and one of a code that is
  // not in the table. The A200 record of 30 March falls outside it.
  in.records = {on("SMITH", 1000, 2, "A100"), on("NOBODY", -400, 3, "A100"), on("SMITH", 500, 30, "A200"),
                on("SMITH", 700, 4, "B100"), on("SMITH", 900, 5, "GONE")};
  // The report goes through the records group by group, so they have to be in sales code order
  // first.
  sortReportRecords(in, "3");
  in.rangeStart = dayNumberOf(2006, 3, 1);
  in.rangeEnd = dayNumberOf(2006, 3, 10);
  const std::string text = textOf([&] { PrintSalesSummaries(in, 0, 0); });
  for (const char* expected : {"Invoice Summary Report", "For: Apples", "For: Beans", "For: Deleted Code",
                               "Deleted Customer", "Sales Summary Report", "TOTAL FOR DELETED SALES CODES"}) {
    EXPECT_TRUE(has(text, expected)) << expected << " in\n" << text;
  }
  EXPECT_FALSE(has(text, "For: Apricots")) << "no record of A200 in the range";
  // The summary: A200 with count 0; a sub-total after A200 and after B100.
  const std::vector<std::string> lines = linesOf(text);
  // The invoice detail comes before the summary and names the same codes, so the row checks start
  // at the summary's title.
  const auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return has(l, "Sales Summary Report"); });
  std::vector<std::string> rows;
  for (auto l = summary; l != lines.end(); ++l) {
    if (l->rfind("A", 0) == 0 || l->rfind("B", 0) == 0 || l->rfind("TOTAL", 0) == 0) {
      // Each row shrinks to its first letter and either "sub" or its first four characters: "A100"
      // becomes "A A100", and both closing totals become "T TOTA".
      rows.push_back(std::string(1, (*l)[0]) + (has(*l, "SUB-TOTAL") ? " sub" : " " + l->substr(0, 4)));
    }
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"A A100", "A A200", "A sub", "B B100", "B sub", "T TOTA", "T TOTA"})) << text;
  // Searching the whole text is enough here, because Apricots has no detail section that could
  // match first.
  const std::string a200 = lineWith(text, "Apricots");
  EXPECT_NE(a200.find(" 0 "), std::string::npos) << a200;
  EXPECT_NE(std::find_if(summary, lines.end(), [](const std::string& l) { return has(l, "Apples"); })->find(" 2 "),
            std::string::npos)
      << text;
  const std::string subA = *std::find_if(summary, lines.end(), [](const std::string& l) { return has(l, "SUB-TOTAL"); });
  // Group A has the 10.00 charge and the 4.00 payment; the 5.00 of A200 is out of range and must
  // not raise it.
  EXPECT_TRUE(has(subA, "10.00 *") && has(subA, "4.00 *")) << subA;
  EXPECT_NE(lineWith(text, "TOTAL FOR DELETED").find("9.00"), std::string::npos) << text;
  const std::string all = lineWith(text, "TOTAL FOR ALL SALES CODES");
  // Count 2 + 0 + 1 + 1 = 4, charges 10.00 + 7.00 + 9.00 = 26.00, payments 4.00. The deleted
  // code's record is included.
  EXPECT_TRUE(has(all, " 4 ") && has(all, "26.00") && has(all, "4.00")) << all;
}

TEST_F(ReportTest, TheAccountSummaryListsOneCodeAsked) {
  setCodes({salesCode("A100", "Apples"), salesCode("B100", "Beans")});
  setCustomers({customer("SMITH")});
  in.records = {on("SMITH", 1000, 2, "A100"), on("SMITH", 700, 4, "B100")};
  // "X" is no sales code, so the code is asked for a second time: two dates and two code prompts
  // make four.
  answers = {"03/01/06", "03/31/06", "X", "B100"};
  const std::string text = textOf([&] { PrintSalesSummaries(in, 0, -1); });
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[2].prompt, "Enter the Sales Code.");
  EXPECT_EQ(asked[3].caption, "Account Summary");
  EXPECT_TRUE(has(text, "Beans") && has(text, "For: Beans") && has(text, "7.00")) << text;
  EXPECT_FALSE(has(text, "Apples") || has(text, "10.00")) << text;
  // A blank code stops the run.
  in.rangeStart = 0;
  // The range start was reset so that the dates are asked again; otherwise the first date would be
  // taken as the reply to the code prompt.
  answers = {"03/01/06", "03/31/06", "  "};
  textOf([&] { PrintSalesSummaries(in, 0, -1); });
  EXPECT_EQ(shell::reportOutput().AbortPrint, -1);
}

TEST_F(ReportTest, ThePostedSummaryPrintsOnePostingGroup) {
  setCodes({postedCode("A100", "Apples", "4000"), postedCode("B100", "Beans", "3000")});
  setCustomers({customer("SMITH")});
  in.newestPeriodText = "Current";
  // An older period's record of B100: sorted by code it stands among the newest period's.
  const std::vector<ReceivablesInvRec> older = {on("SMITH", 5500, 1, "B100", 1)};
  const std::vector<ReceivablesInvRec> newest = {on("SMITH", 1000, 2, "A100", 1), on("SMITH", -300, 3, "A100", 1),
                                                 on("SMITH", 700, 4, "B100", 1), on("SMITH", 800, 6, "GONE", 1)};
  in.records = older;
  in.records.insert(in.records.end(), newest.begin(), newest.end());
  // The newest period is given both as a count and as a separate list. The sort below mixes the
  // older record into `in.records`, and the separate list still holds just the four newest ones.
  in.newestPeriodCount = static_cast<std::int32_t>(newest.size());
  in.newestPeriodRecords = newest;
  sortReportRecords(in, "3");
  std::string text = textOf([&] { PrintSalesSummaries(in, -1, 0); });
  // With a single posting group there is nothing to choose, so no prompt appears and the group is
  // not named. The dates come from the records, 2 to 6 March.
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(has(text, "Summary of Charges & Payments Posted to KVGL")) << text;
  EXPECT_FALSE(has(text, "Posting Group ")) << text;
  EXPECT_TRUE(has(text, "03/02/06 to 03/06/06")) << text;
  EXPECT_FALSE(has(text, "55.00")) << "an older period's record";
  // Sorted by ledger account: Beans (3000) before Apples (4000), the deleted code last.
  EXPECT_LT(text.find("For: Beans"), text.find("For: Apples"));
  EXPECT_LT(text.find("For: Apples"), text.find("For: Deleted Code"));
  // Apples nets 10.00 - 3.00 = 7.00. Sales stand in parentheses, while the change in receivables
  // is the positive sum 7.00 + 7.00 + 8.00 = 22.00.
  EXPECT_NE(lineWith(text, "POSTED TO GL ACCOUNT 4000").find("(7.00)"), std::string::npos) << text;
  EXPECT_NE(lineWith(text, "POSTED TO GL ACCOUNT 3000").find("(7.00)"), std::string::npos) << text;
  // The two blanks after ACCOUNT match the line without an account number, which belongs to the
  // deleted code.
  EXPECT_NE(lineWith(text, "POSTED TO GL ACCOUNT  ").find("(8.00)"), std::string::npos) << text;
  EXPECT_NE(lineWith(text, "CHANGE IN A/R BALANCE").find("22.00"), std::string::npos) << text;

  // A second group is asked for and named.
  in.newestPeriodRecords.back().PostingGroup = 2;
  // The last record, of the deleted code, is now group 2. "3" lies outside 1 to 2 and brings the
  // prompt back; "2" prints that one record, so Apples is missing.
  answers = {"3", "2"};
  text = textOf([&] { PrintSalesSummaries(in, -1, 0); });
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].prompt, "Enter the Current Period posting group to print.\nValid groups: 1 to 2.");
  EXPECT_EQ(asked[0].defaultText, "2");
  EXPECT_TRUE(has(text, "Posting Group 2")) << text;
  EXPECT_FALSE(has(text, "Apples")) << text;

  // Nothing posted.
  for (ReceivablesInvRec& r : in.newestPeriodRecords) r.PostingGroup = 0;
  // A number is worded "Period 3" in the message, where "Current" gave "Current Period" in the
  // prompt.
  in.newestPeriodText = "3";
  text = textOf([&] { PrintSalesSummaries(in, -1, 0); });
  EXPECT_EQ(messages, (std::vector<std::string>{"No Period 3 entries have been posted to KVGL."}));
  EXPECT_EQ(shell::reportOutput().AbortPrint, -1);
}

TEST_F(ReportTest, DelinquentCustomersAndTheCustomerListing) {
  in.cfg.AgingDays = 15;
  CustomerRec late = customer("LATE", 30000), paid = customer("CURRENT", 10000), old = customer("OLD", 5000);
  late.CustomerMemo = "555-0101";
  setCustomers({paid, late, old});
  in.customerSelection = {1, 2, -3};  // OLD is not selected
  // One entry for each customer, in list order: 0 is CURRENT, 1 is LATE, 2 is OLD. `in` only
  // points at this local, so it has to live through the report calls below.
  AgingBuckets aging(3);
  aging[0].s1 = Currency::fromCents(10000);  // all of CURRENT's balance is young
  aging[1].s3 = Currency::fromCents(30000);  // LATE's is in the 45-day part
  aging.markBuilt();                         // OLD's falls past it
  DayNumber agedFor = dayNumberOf(2006, 3, 31);
  in.aging = &aging;
  in.agingDate = &agedFor;
  // With 15 aging days the choices are 15, 30 and 45; 20 is raised to 30, as the title shows.
  answers = {"20"};
  std::string text = textOf([&] { PrintCustomerReport(in, -1); });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt,
            "Enter the minimum number of days delinquent (15, 30, or 45).\nCustomers who are not delinquent at or "
            "beyond the minimum, are excluded from this report.");
  EXPECT_EQ(asked[0].caption, "Delinquent Customers");
  for (const char* expected : {"Customers Delinquent 30 Days or More", "15 Day", "30 Day", "45+ Day", "Phone/Memo",
                               "LATE Company", "555-0101", "OLD Company"}) {
    EXPECT_TRUE(has(text, expected)) << expected << " in\n" << text;
  }
  EXPECT_FALSE(has(text, "CURRENT")) << text;
  // LATE's 300.00 plus OLD's 50.00. OLD counts although it is not selected, since the delinquency
  // report looks at all customers; the listing further down leaves it out and totals 100.00 +
  // 300.00 = 400.00.
  EXPECT_NE(lineWith(text, "Totals").find("350.00"), std::string::npos) << text;

  // The listing: only the selected customers, with their balances by age.
  text = textOf([&] { PrintCustomerReport(in, 0); });
  EXPECT_TRUE(has(text, "Customer Listing For Lakeside Hardware As Of 03/31/06")) << text;
  EXPECT_TRUE(has(text, "CURRENT") && has(text, "LATE")) << text;
  EXPECT_FALSE(has(text, "OLD")) << text;
  EXPECT_NE(lineWith(text, "Totals").find("400.00"), std::string::npos) << text;

  // A cancelled prompt stops the run.
  asked.clear();
  // No answers are left, so the only prompt gets an empty reply and the report stops.
  textOf([&] { PrintCustomerReport(in, -1); });
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(shell::reportOutput().AbortPrint, -1);
}

TEST_F(ReportTest, TheListingAgesFromThePeriodFilesWhenTheAgingIsNotBuilt) {
  setCustomers({customer("SMITH", 30000)});
  // By period: the charges one and two periods before the report period.
  writeCharges(in.dataPath + "KVAR01.INV", {on("SMITH", 10000, 2)});
  // File 01 holds the charge one period back and file 02 the one two periods back; together they
  // make up the balance of 300.00.
  writeCharges(in.dataPath + "KVAR02.INV", {on("SMITH", 20000, 2)});
  in.cfg.PeriodsToKeep = 6;
  std::vector<std::string> captions;
  // Calls with an empty caption only move the progress on, so they are skipped. The callback
  // refers to a local vector and must be removed before the test returns.
  shell::reportOutput().Progress = [&](double, const std::string& caption) {
    if (!caption.empty()) captions.push_back(caption);
  };
  const std::string text = textOf([&] { PrintCustomerReport(in, 0); });
  shell::reportOutput().Progress = nullptr;
  EXPECT_EQ(captions, (std::vector<std::string>{"Calculating aging", "Customer Listing"}));
  EXPECT_TRUE(in.ownAging.built());
  // The blanks after the code pick the customer's own row. It should show 0.00, 100.00 and 200.00
  // by age, newer to the left, and the balance of 300.00.
  const std::string line = lineWith(text, "SMITH  ");
  EXPECT_TRUE(has(line, "0.00") && has(line, "100.00") && has(line, "200.00") && has(line, "300.00")) << text;
  EXPECT_LT(line.find("100.00"), line.find("200.00")) << line;
}

TEST_F(ReportTest, AnAbortSeenAtAProgressPointEndsTheReport) {
  setCustomers({customer("SMITH", 100)});
  // The remainder keeps the day within 1 to 28: the record for i = 28 is dated 1 March again.
  for (int i = 0; i < 30; ++i) in.records.push_back(on("SMITH", 100 + i, 1 + i % 28));
  in.rangeStart = dayNumberOf(2006, 3, 1);
  in.rangeEnd = dayNumberOf(2006, 3, 31);
  in.cfg.PrintAllSalesDetail = 1;
  AgingBuckets aging(1);
  aging.markBuilt();
  DayNumber agedFor = dayNumberOf(2006, 3, 31);
  in.aging = &aging;
  in.agingDate = &agedFor;
  // Each report is paired with a text from its closing part, which must not appear once the report
  // has been stopped.
  const struct {
    const char* name;
    std::function<void()> report;
    const char* total;
  } reports[] = {
      {"listing", [&] { PrintChargesListing(in); }, "TOTAL CHARGES"},
      {"ledger", [&] { PrintArLedger(in); }, "TOTALS"},
      {"sales summary", [&] { PrintSalesSummaries(in, 0, 0); }, "TOTAL FOR ALL"},
      {"customers", [&] { PrintCustomerReport(in, 0); }, "Totals"},
      {"activity", [&] { PrintCustomerActivity(in); }, "BALANCE FORWARD"},
  };
  // The first progress call already asks for the stop. AbortPrint is cleared before each report,
  // or the next one would start out stopped.
  shell::reportOutput().Progress = [](double, const std::string&) { shell::reportOutput().AbortPrint = -1; };
  for (const auto& r : reports) {
    shell::reportOutput().AbortPrint = 0;
    const std::string text = textOf(r.report);
    EXPECT_EQ(shell::reportOutput().AbortPrint, -1) << r.name;
    EXPECT_FALSE(has(text, r.total)) << r.name << "\n" << text;
  }
  shell::reportOutput().Progress = nullptr;
}

// Every report once, on paper.
class ReportPdfTest : public ReportTest {
 protected:
  // Any open device is released so that the next one is opened through the backend the test puts
  // in place.
  void SetUp() override {
    ReportTest::SetUp();
    shell::ConfigRecord& config = shell::shellGlobals().Config;
    config.setText(shell::CfgText::ReportFontName, "Courier New");
    config.setInteger(shell::CfgInt::ReportFontSize, 10);
    prn::releaseDevice();
  }
  // The device is released while the test's backend is still in place, and then the system backend
  // returns. Dialog problems noted by the responder fail the test here.
  void TearDown() override {
    shell::reportOutput().ToPrinter = 0;
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("\n").toStdString();
    ReportTest::TearDown();
  }
  dialogs::RecordingResponder responder_;
};

TEST_F(ReportPdfTest, EveryReportPrintsToAPdf) {
  const std::string pdf = (root_ / "data" / "reports.pdf").string();
  // Opening the default printer now gives a PDF surface. The path is captured by value because the
  // callback is stored in global state.
  prn::printState().backend.openDefault = [pdf](const print::PageSetup& setup) {
    return std::unique_ptr<print::PrintSurface>(print::QtSurface::forPdf(pdf, setup));
  };
  in.cfg.TaxDesc[0] = "State";
  in.cfg.TaxRate[0] = Currency::fromDouble(7.25);
  in.cfg.PrintSalesSubtotals = 1;
  in.cfg.PrintAllSalesDetail = 1;
  in.cfg.AgingDays = 0;
  // The bucket is set in advance, and `answers` below holds nothing for the delinquency report, so
  // it has to run without a prompt.
  in.cfg.DelinquentBucket = 30;
  setCodes({postedCode("A100", "Apples and other orchard fruit", "4000"), postedCode("A200", "Apricots", "4000"),
            postedCode("B100", "Beans", "3000")});
  std::vector<CustomerRec> list;
  for (const char* code : {"ADAMS", "BAKER", "CARTER", "DAVIS"}) {
    CustomerRec c = customer(code, 12345);
    c.NameLine1 = std::string(code) + " Wholesale Garden Supply Company";
    c.CustomerMemo = "(217) 555-0100 gate code 1234";
    c.NameLine2 = "Attn: Accounts Payable";
    c.Street = "400 Oak Avenue";
    c.CityStateZip = "Springfield, IL 62704";
    c.EmailAddress = "billing@" + std::string(code) + ".example.com";
    c.AutoAmount1 = Currency::fromCents(12500);
    c.AutoAmount2 = Currency::fromCents(99999);
    list.push_back(c);
  }
  setCustomers(list);
  AgingBuckets aging(4);
  aging[0].s1 = Currency::fromCents(2345);
  aging[1].s2 = Currency::fromCents(5000);
  aging.markBuilt();
  DayNumber agedFor = dayNumberOf(2006, 3, 31);
  in.aging = &aging;
  in.agingDate = &agedFor;
  const char* customerCodes[] = {"ADAMS", "BAKER", "CARTER", "DAVIS", "GONE"};
  const char* salesCodes[] = {"A100", "A200", "B100", "ZZZ"};
  // The remainders mix customers, codes, signs and groups. For i = 1: BAKER, 12,356.78, 2 March,
  // A200, group 2, taxable; for i = 0: ADAMS, -12,345.67. GONE and ZZZ bring in a deleted customer
  // and code.
  for (int i = 0; i < 60; ++i) {
    ReceivablesInvRec r = on(customerCodes[i % 5], (i % 3 == 0 ? -1 : 1) * (1234567 + i * 1111), 1 + i % 28,
                             salesCodes[i % 4], static_cast<std::int16_t>(1 + i % 2));
    r.TaxType = i % 3 == 1 ? 1 : 0;
    in.records.push_back(r);
  }
  in.newestPeriodCount = 30;
  // The last 30 records are copied now, before the reports below sort `in.records` into another
  // order.
  in.newestPeriodRecords.assign(in.records.end() - 30, in.records.end());
  in.newestPeriodText = "Current";
  in.reportCount = 9;
  // Used up in report order: two dates by the listing, the code by the account summary, the group
  // by the posted summary. Moving a report in the list means reordering these too.
  answers = {"03/01/06", "03/31/06", "A100", "1"};

  std::string printer = "DEFAULT PRINTER", title = "KVAR Reports";
  std::int32_t copies = 1;
  ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
  prn::setDeviceCopies(1);
  shell::reportOutput().ToPrinter = -1;
  // All parts share this flag, so they end up as one run that is finished once, after the loop.
  bool started = false;
  const std::vector<std::function<void()>> reports = {
      [&] { PrintChargesListing(in); },
      [&] {
        // The ledger needs customer order and the sales summaries code order, so each is sorted
        // just before printing.
        sortReportRecords(in, "0");
        PrintArLedger(in);
      },
      [&] {
        sortReportRecords(in, "3");
        PrintSalesSummaries(in, 0, 0);
      },
      [&] { PrintSalesTaxSummary(in); },
      [&] { PrintCustomerReport(in, -1); },
      [&] {
        in.cfg.PrintCustomerAddresses = 1;
        PrintCustomerReport(in, 0);
      },
      [&] { PrintCustomerActivity(in); },
      [&] { PrintSalesSummaries(in, 0, -1); },
      [&] { PrintSalesSummaries(in, -1, 0); },
  };
  for (const auto& report : reports) {
    ASSERT_TRUE(shell::StartReportPart(started, title, in.rightEdge));
    report();
    // A prompt without an answer would set this to -1, so a mismatch with the answers shows up at
    // the report that caused it.
    ASSERT_EQ(shell::reportOutput().AbortPrint, 0);
    shell::EndReportPart();
  }
  shell::FinishReportRun(started, false);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // An empty value counts as not set. Otherwise the folder is created and an earlier copy is
  // overwritten.
  if (const char* keep = std::getenv("BRISKO_E2E_KEEP"); keep != nullptr && *keep != '\0') {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "kvar-reports.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace brisko::receivables
