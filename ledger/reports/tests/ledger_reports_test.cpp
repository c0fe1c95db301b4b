/*
 * Runs the ticked ledger reports end to end against a fixture ledger on disk and checks what
 * reaches the text file or a recording printer. Each test sets its options in cfg_, calls run()
 * for a range and a destination, and then reads either Temp.Txt through textLines() or the lines
 * the print backend recorded. cfg_ is passed to the run while the shell holds an encoded copy, so
 * the printing tests that change it encode it again first. Messages and the print dialog are
 * answered by a responder that must be set up before the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "ledger/reports/payables_preview.h"
#include "ledger/reports/report_run.h"
#include "ledger/reports/tests/report_fixture.h"
#include "library/mail/tests/mail_settings_driver.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/print_record_check.h"
#include "library/viewer/report_text.h"
#include "runtime/bytes.h"
#include "runtime/record_file.h"
#include "shell/report_output.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko;
using namespace brisko::ledger;

// The fixture ledger in a data folder: KVGL.TRN written through its codec and read back
// record by record, as the program reads its open file.
class LedgerReportRun : public shell::fixture::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ShellGlobals& g = shell::shellGlobals();
    g.TwipsPerCol = g.Params->twipsPerCol;
    g.AmountFmt = g.Params->amountFormat;
    cfg_ = LedgerCfgRec::defaults();
    cfg_.CompanyNameHead = "Acme Tools";
    cfg_.IncomeHeading1 = "Income Statement";
    cfg_.IncomeHeading2 = "For the period ending";
    cfg_.BalanceHeading1 = "Balance Sheet";
    cfg_.BalanceHeading2 = "As of";
    cfg_.OmitTrnDescriptions = 0;
    cfg_.OmitChartBalances = 0;
    cfg_.OmitPercentages = 0;
    cfg_.PrintZeroBalances = 0;
    cfg_.ReportPrinter = "DEFAULT PRINTER";
    cfg_.ReportFontName = "Courier New";
    cfg_.ReportFontSize = 10;
    g.Config.raw() = cfg_.encode();
    const std::vector<LedgerTrnRec> entries = fixture::entries();
    trn_ = RecordFile::open(g.DataPath + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Record numbers start at 1, so entries[0] becomes record 1, and the ranges in the tests,
      // such as 5 to 10, count from there.
      ASSERT_TRUE(trn_.write(static_cast<std::int64_t>(i + 1), entries[i].encode()));
    }
  }
  void TearDown() override {
    trn_.close();
    // The device opened through a test's backend is released while that backend is still set, and
    // only then does the system one return.
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    ShellTest::TearDown();
  }

  ReportRunResult run(std::array<bool, 7> ticked, ReportRange range, ReportDestination to,
                      std::span<const LedgerTrnRec> preview = {}) {
    ReportRunRequest r;
    r.Ticked = ticked;
    r.Range = range;
    r.Preview = preview;
    r.DateTxt = "February 28, 2006";
    r.Destination = to;
    // Two accounts give two summaries, in this order, when the account summary is ticked. The
    // numbers carry the trailing blank of the 4-character field.
    r.SummaryAccounts = {{"110 ", "Cash"}, {"120 ", "Receivables"}};
    return runLedgerReports(r, chart_, cfg_, [this](std::int32_t n, LedgerTrnRec& e) {
      std::array<std::uint8_t, LedgerTrnRec::kLength> b{};
      // A record that cannot be read answers false and leaves e as it was.
      if (!trn_.read(n, Bytes(b))) return false;
      e.decode(ConstBytes(b));
      return true;
    });
  }
  std::vector<std::string> textLines() {
    return viewer::readReportLines(shell::shellGlobals().DataPath + "Temp.Txt", 100000);
  }

  // KVGL.TRN holding `entries` alone.
  void writeEntries(const std::vector<LedgerTrnRec>& entries) {
    // The file is closed and removed first: a shorter set written over the old one would leave the
    // old records past its end.
    trn_.close();
    const std::string path = shell::shellGlobals().DataPath + "KVGL.TRN";
    std::filesystem::remove(path);
    trn_ = RecordFile::open(path, LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ASSERT_TRUE(trn_.write(static_cast<std::int64_t>(i + 1), entries[i].encode()));
    }
  }

  std::vector<LedgerCoaRec> chart_ = fixture::chart();
  LedgerCfgRec cfg_;
  RecordFile trn_;
};

// Recording printers of the paper given, each job's lines into `sink`.
prn::PrinterBackend paperBackend(int paperWidth, int paperHeight, std::vector<std::string>& sink) {
  // sink is held by reference and must outlive the backend and the surfaces it opens; the paper's
  // width and height are copied.
  prn::PrinterBackend b = prn::recordingBackend([&sink](const std::string& l) { sink.push_back(l); });
  b.openDefault = [&sink, paperWidth, paperHeight](const print::PageSetup&) -> std::unique_ptr<print::PrintSurface> {
    print::RecordingGeometry g;
    g.paperWidth = paperWidth;
    g.paperHeight = paperHeight;
    return std::make_unique<print::RecordingSurface>("DEFAULT PRINTER", g,
                                                     [&sink](const std::string& l) { sink.push_back(l); });
  };
  return b;
}

std::array<bool, 7> only(int report) {
  std::array<bool, 7> t{};
  t[static_cast<std::size_t>(report)] = true;
  return t;
}

// The line holding `label` (the last such line), with its runs of blanks squeezed to one.
std::string lineWith(const std::vector<std::string>& lines, const std::string& label) {
  // Searched from the end so that a total wins over an earlier heading with the same text: "Trial
  // Balance" must find the line with the totals, not the title.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->find(label) == std::string::npos) continue;
    std::string squeezed;
    for (char c : *it) {
      // A blank is kept only after a character that is not one, so leading blanks vanish and a run
      // becomes a single blank; rtrimText takes the one that may remain at the end.
      if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    }
    return rtrimText(squeezed);
  }
  // The marker ends in no expected figure, so a missing line fails with its label shown, and tests
  // compare with it to prove that a line is absent.
  return "<no line with " + label + ">";
}

// Period 2 of the fixture: every report to the text file, key figures per report.
TEST_F(LedgerReportRun, EveryReportToTheTextFileShowsItsFigures) {
  // Cash opens at 1,350.00 and moves by -100.00, hence 1,250.00 in the trial balance. Net Profit
  // to date is sales of 800.00 less rent of 200.00, and 600.00 of 800.00 is 75.00 percent. The
  // general ledger brings Cash forward at 1,300.00, not 1,350.00: the year-to-date entry of 50.00
  // lies in the range and is left out of the forward figure.
  struct Case {
    int report;
    std::vector<std::pair<std::string, std::string>> lines;  // label, end of its squeezed line
  } cases[] = {
      {kTrialBalance,
       {{"110 ", "110 1 1 0 Cash (100.00) 1,250.00"},
        {"210 ", "210 2 1 0 Payables 100.00 (200.00)"},
        {"Trial Balance", "Trial Balance 0.00 0.00"}}},
      {kBalanceSheet,
       {{"Total Assets", "Total Assets 1,550.00"},
        {"Current Profit", "Current Profit 600.00"},
        {"Total Liabilities", "Total Liabilities & Equity 1,550.00"}}},
      {kIncomeStatement,
       {{"Sales", "Sales 300.00 100.00 800.00 100.00"},
        {"Rent", "Rent 200.00 25.00"},
        {"Net Profit", "Net Profit 300.00 100.00 600.00 75.00"}}},
      {kGeneralLedger,
       {{"Bal Fwd  110", "Bal Fwd 110 Cash 1,300.00"},
        {"Owner deposit", "300 Owner deposit 203 (50.00)"},
        {"Total for all", "Total for all accounts: 0.00 0.00 0.00"}}},
      {kTransactionListing,
       {{"Transactions", "6 Transactions 0.00 Net"}, {"Invoice", "Invoice 201 02/02/06 400 (300.00)"}}},
      {kAccountSummary, {{"Transactions", "1 Transactions 300.00 Net"}, {"Pay supplier", "Pay supplier 202 02/09/06 110 (100.00)"}}},
      {kChartOfAccounts,
       {{"Items in COA", "14 Items in COA 0.00 0.00"}, {"Total Assets", "199 1 3 3 Total Assets * *"}}},
  };
  for (const auto& c : cases) {
    // Each report runs alone, because lineWith would otherwise find a label in a later report's
    // text.
    const ReportRunResult r = run(only(c.report), {5, 10, PreviewMode::None}, ReportDestination::Screen);
    ASSERT_FALSE(r.Aborted) << c.report;
    const auto lines = textLines();
    EXPECT_EQ(static_cast<std::size_t>(r.Lines), lines.size());
    for (const auto& [label, tail] : c.lines) {
      const std::string line = lineWith(lines, label);
      EXPECT_TRUE(line.ends_with(tail)) << c.report << ": " << line;
    }
  }
}

// Captions and amounts that end where the next text begins keep a blank between them.
TEST_F(LedgerReportRun, TextReportsKeepNeighboursApart) {
  std::array<bool, 7> ticked{};
  ticked[kGeneralLedger] = ticked[kAccountSummary] = true;
  run(ticked, {5, 10, PreviewMode::None}, ReportDestination::Screen);
  const auto lines = textLines();
  EXPECT_NE(lineWith(lines, "Account Name").find("Acct. Account Name"), std::string::npos);
  // The first count line belongs to Cash, the first summary account: its -100.00 and the
  // year-to-date 50.00 net to -50.00.
  const auto cash = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find("Transactions") != std::string::npos; });
  ASSERT_NE(cash, lines.end());
  EXPECT_TRUE(cash->ends_with("(50.00) Net")) << *cash;
}

TEST_F(LedgerReportRun, ListingSeparatesBalancedGroupsAndMarksYearToDateEntries) {
  run(only(kTransactionListing), {5, 10, PreviewMode::None}, ReportDestination::Screen);
  const auto lines = textLines();
  const auto dashed = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find(std::string(84, '-')) != std::string::npos;
  });
  // Entries 5 to 10 form three balanced pairs, 201, 202 and 203, with a dashed line for each.
  EXPECT_EQ(dashed, 3);
  EXPECT_EQ(lineWith(lines, "Year To Date"), "* Year To Date Entry");

  // Entries 1 to 4 hold no year-to-date entry, so the footnote must go. The check also fails if
  // the second run adds to the first run's text instead of replacing it.
  run(only(kTransactionListing), {1, 4, PreviewMode::None}, ReportDestination::Screen);
  EXPECT_EQ(lineWith(textLines(), "Year To Date"), "<no line with Year To Date>");
}

TEST_F(LedgerReportRun, ListingWithoutDescriptionsSplitsTheRangeInHalves) {
  cfg_.OmitTrnDescriptions = -1;
  run(only(kTransactionListing), {5, 10, PreviewMode::None}, ReportDestination::Screen);
  const auto lines = textLines();
  // The six entries split into 5 to 7 on the left and 8 to 10 on the right, so entry 5 shares its
  // line with entry 8.
  EXPECT_EQ(lineWith(lines, " 120 "), "201 02/02/06 120 300.00 202 02/09/06 110 (100.00)");
  EXPECT_EQ(lineWith(lines, "Transactions"), "6 Transactions 0.00 Net");
}

TEST_F(LedgerReportRun, UnknownAccountIsNamedOnceInTheWarning) {
  LedgerTrnRec e = fixture::entry("777 ", 100, "Stray", "9", 42);
  // Records 9 and 10 are overwritten with the same unknown account, so the message has two chances
  // to name it and must use one.
  ASSERT_TRUE(trn_.write(9, e.encode()));
  ASSERT_TRUE(trn_.write(10, e.encode()));
  dialogs::RecordingResponder responder;
  responder.then(dialogs::DialogAnswer::enter());
  run(only(kGeneralLedger), {5, 10, PreviewMode::None}, ReportDestination::Screen);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(),
            "The General Ledger will not be correct unless the following account(s) are reentered:\n\n777");
}

TEST_F(LedgerReportRun, EveryReportPrintsThroughThePrintEngine) {
  std::vector<std::string> recorded;
  prn::printState().backend = prn::recordingBackend([&](const std::string& l) { recorded.push_back(l); });
  std::array<bool, 7> all;
  all.fill(true);
  const ReportRunResult r = run(all, {5, 10, PreviewMode::None}, ReportDestination::Printer);
  ASSERT_FALSE(r.Aborted);
  // Matches a whole printed text between its quotes, so a check for 600.00 is not met by 1,600.00.
  auto has = [&](const std::string& text) {
    return std::any_of(recorded.begin(), recorded.end(),
                       [&](const std::string& l) { return l.find("\"" + text + "\"") != std::string::npos; });
  };
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "doc \"KVGL Reports\" copies 1"), 1);
  EXPECT_GE(std::count(recorded.begin(), recorded.end(), "endpage"), 8);  // 7 reports, 2 summaries
  EXPECT_EQ(recorded.back(), "enddoc");
  for (const char* text : {"6 Transactions", "Total for all accounts:", "1,550.00", "600.00", "75.00",
                           "Trial Balance", "14 Items in COA", "1,250.00"}) {
    EXPECT_TRUE(has(text)) << text;
  }
}

// Copies asked for in the print dialog: the run prints the set once per copy, so the device
// makes one of each page.
TEST_F(LedgerReportRun, TwoCopiesAreTwoSetsOfOnePageEach) {
  std::vector<std::string> recorded;
  prn::printState().backend = prn::recordingBackend([&](const std::string& l) { recorded.push_back(l); });
  // A printer other than the default brings up the print dialog, where the answer queued below
  // asks for 2 copies.
  cfg_.ReportPrinter = "Office";
  shell::shellGlobals().Config.raw() = cfg_.encode();
  dialogs::RecordingResponder responder;
  responder.then(dialogs::DialogAnswer::accept("2"));
  const ReportRunResult r = run(only(kTrialBalance), {5, 10, PreviewMode::None}, ReportDestination::Printer);
  ASSERT_FALSE(r.Aborted);
  // One job, with the device set to one copy, holds both sets: two pages in all for a one-page
  // report.
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "doc \"KVGL Reports\" copies 1"), 1);
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "endpage"), 2);
}

// Balances up to 99,999,999.99 in every report, in the report sizes Printer Setup offers, on
// letter and A4 paper, with each report's optional columns on and off: no text meets another
// or runs off the page.
TEST_F(LedgerReportRun, LargeBalancesPrintClearOfEachOther) {
  struct Paper {
    const char* name;
    // Letter is 8.5 by 11 inches, so 5100 by 6600; A4 at 210 by 297 mm rounds to 4961 by 7016.
    int width, height;  // at 600 units an inch
  } papers[] = {{"letter", 5100, 6600}, {"A4", 4961, 7016}};
  std::array<bool, 7> all;
  all.fill(true);
  // In cents: 12,345,678.90 and 99,999,999.99. The second is past the 32-bit range, hence the
  // 64-bit type.
  for (std::int64_t big : {1234567890LL, 9999999999LL}) {
    const fixture::LargeLedger ledger = fixture::largeLedger(big);
    chart_ = ledger.chart;
    writeEntries(ledger.entries);
    const auto last = static_cast<std::int32_t>(ledger.entries.size());
    for (const Paper& paper : papers) {
      for (int size : {8, 10, 12}) {
        for (bool options : {true, false}) {
          // Each setting runs for a range that ends with period one and for one that takes in
          // every entry, 48 runs in all.
          for (std::int32_t end : {ledger.periodOneEnd, last}) {
            cfg_.ReportFontSize = static_cast<std::int16_t>(size);
            cfg_.OmitTrnDescriptions = options ? 0 : -1;
            cfg_.OmitPercentages = options ? 0 : 1;
            cfg_.OmitChartBalances = options ? 0 : -1;
            shell::shellGlobals().Config.raw() = cfg_.encode();
            // A fresh list for each run, bound to a fresh backend, keeps one run's texts from
            // being checked against another's.
            std::vector<std::string> recorded;
            prn::printState().backend = paperBackend(paper.width, paper.height, recorded);
            const ReportRunResult r = run(all, {1, end, PreviewMode::None}, ReportDestination::Printer);
            const std::string what = std::to_string(big) + " " + paper.name + " " + std::to_string(size) +
                                     "pt options " + (options ? "on" : "off") + " to " + std::to_string(end);
            ASSERT_FALSE(r.Aborted) << what;
            EXPECT_TRUE(print::testing::PrintedTextsFit(recorded)) << what;
          }
        }
      }
    }
  }
}

// However far a statement reaches down its last page, the footer prints below it.
TEST_F(LedgerReportRun, StatementFootersKeepClearOfTheLastLines) {
  cfg_.ReportFontSize = 10;
  cfg_.IncomeFooter = "Printed @Date";
  cfg_.BalanceFooter = "Printed @Date";
  shell::shellGlobals().Config.raw() = cfg_.encode();
  // Each pass adds one account more than the last, so the end of the statement moves down the page
  // step by step through 31 lengths.
  for (int extra = 40; extra <= 70; ++extra) {
    // The chart starts again from the fixture on each pass; without this the added accounts would
    // pile up from one pass to the next.
    chart_ = fixture::chart();
    for (int k = 0; k < extra; ++k) {
      const std::string number = std::to_string(1000 + k);
      // For each k one type 1 account goes in near the top of the chart and one type 6 account
      // near the bottom, so the balance sheet and the income statement grow together.
      chart_.insert(chart_.begin() + 2, fixture::account(number.c_str(), "Petty cash", 1, 1, 0, 100));
      chart_.insert(chart_.end() - 2, fixture::account(number.c_str(), "Supplies", 6, 1, 0, 100));
    }
    std::vector<std::string> recorded;
    prn::printState().backend = prn::recordingBackend([&](const std::string& l) { recorded.push_back(l); });
    std::array<bool, 7> statements{};
    statements[kIncomeStatement] = statements[kBalanceSheet] = true;
    run(statements, {1, 10, PreviewMode::None}, ReportDestination::Printer);
    EXPECT_TRUE(print::testing::PrintedTextsFit(recorded)) << extra << " accounts more";
  }
}

// A report font so large that the page rule leaves no line below a page's heading stops the run
// with a message after one page, instead of printing pages without end; where lines fit, every
// page moves the report on.
TEST_F(LedgerReportRun, AFontTooLargeForThePageEndsTheRunWithAMessage) {
  for (int size : {72, 96}) {
    for (bool options : {false, true}) {
      cfg_.OmitTrnDescriptions = options ? 0 : -1;
      cfg_.OmitChartBalances = options ? 0 : -1;
      cfg_.ReportFontSize = static_cast<std::int16_t>(size);
      shell::shellGlobals().Config.raw() = cfg_.encode();
      for (int report = kTransactionListing; report <= kAccountSummary; ++report) {
        std::vector<std::string> recorded;
        prn::printState().backend = prn::recordingBackend([&](const std::string& l) { recorded.push_back(l); });
        dialogs::RecordingResponder responder;
        responder.then(dialogs::DialogAnswer::enter());
        const ReportRunResult r = run(only(report), {1, 10, PreviewMode::None}, ReportDestination::Printer);
        // Counts page starts only; the endpage lines do not begin with this text.
        const auto pages = std::count_if(recorded.begin(), recorded.end(),
                                         [](const std::string& l) { return l.starts_with("page "); });
        const std::string what =
            std::to_string(size) + "pt report " + std::to_string(report) + (options ? " with options" : "");
        // A run that stops still closes its print job, so the job's end comes last in both
        // outcomes.
        EXPECT_EQ(recorded.back(), "enddoc") << what;
        // Whether a report fits at these sizes is left open, except for the listing without
        // descriptions. Either way the run must be bounded: one page and the message, or at most
        // 40 pages and no message.
        if (r.Aborted) {
          ASSERT_EQ(responder.shown().size(), 1u) << what;
          EXPECT_TRUE(responder.shown()[0].text.startsWith("The report font is too large for the page")) << what;
          EXPECT_EQ(pages, 1) << what;
        } else {
          EXPECT_TRUE(responder.shown().empty()) << what;
          EXPECT_LE(pages, 40) << what;  // ten entries and fourteen accounts, a line or more a page
        }
        // The listing without descriptions printed pages without end here.
        if (report == kTransactionListing && !options) {
          EXPECT_TRUE(r.Aborted) << what;
        }
      }
    }
  }
}

TEST_F(LedgerReportRun, PayablesPreviewAloneListsOnlyThePendingPostings) {
  // Payables' files: one paid invoice of its current period 1.
  std::vector<std::uint8_t> cfgBytes(1364, 0);
  putText(Bytes(cfgBytes), 140, 4, "210");
  putText(Bytes(cfgBytes), 144, 4, "110");
  putI16(Bytes(cfgBytes), 158, 1);
  putI16(Bytes(cfgBytes), 162, 1);
  PayablesInvRec inv;
  inv.VendorCode = "ACME";
  inv.CheckDate = dayNumberOf(2006, 3, 1);
  inv.CheckNumber = "1001";
  inv.Account = "500";
  inv.Amount = Currency::fromCents(4000);
  std::vector<std::uint8_t> invBytes(PayablesInvRec::kLength);
  inv.encode(Bytes(invBytes));
  const std::string data = shell::shellGlobals().DataPath;
  RecordFile::open(data + "KVAP.CFG", 1364, RecordFile::Mode::ReadWrite).write(1, ConstBytes(cfgBytes));
  RecordFile::open(data + "KVAP.INV", PayablesInvRec::kLength, RecordFile::Mode::ReadWrite)
      .write(1, ConstBytes(invBytes));

  const std::vector<LedgerTrnRec> preview = loadPayablesPreview(data, dayNumberOf(2006, 3, 2));
  ASSERT_FALSE(preview.empty());
  EXPECT_FALSE(std::filesystem::exists(data + "KVAPTOGL.TRN"));

  // Item 2 is the payables item, as the fourth argument says, so choosing 2 to 2 gives the preview
  // without the period entries; 10 is the number of ledger entries.
  const ReportRange range = reportRange(fixture::breaks(), 2, 2, 2, static_cast<std::int32_t>(preview.size()), 10);
  run(only(kTransactionListing), range, ReportDestination::Screen, preview);
  const auto lines = textLines();
  // The pending postings balance, so their net is 0.00, and a text from the ledger's own entries
  // must be missing.
  EXPECT_EQ(lineWith(lines, "Transactions"), std::to_string(preview.size()) + " Transactions 0.00 Net");
  EXPECT_EQ(lineWith(lines, "Cash sale"), "<no line with Cash sale>");
}

TEST_F(LedgerReportRun, MailGivenUpInTheSettingsDialogWritesNothing) {
  dialogs::RecordingResponder responder;
  mail::testing::onMailSettings([](QDialog& d) { mail::testing::click(d, "AbortBtn"); });
  const ReportRunResult r = run(only(kTrialBalance), {5, 10, PreviewMode::None}, ReportDestination::Mail);
  EXPECT_TRUE(r.Aborted);
  EXPECT_TRUE(responder.shown().empty());
  // Giving up must leave the mail flag at 0 and no Temp.Txt behind.
  EXPECT_EQ(shell::reportOutput().ToMail, 0);
  EXPECT_FALSE(std::filesystem::exists(shell::shellGlobals().DataPath + "Temp.Txt"));
}

}  // namespace
