// The report screen driven through KVGL as a bookkeeper uses it: the seven reports ticked on
// the balanced two-period ledger and run for the whole year to the screen (Temp.Txt and the
// viewer) and to the printer (the print record), and the unposted payables shown alone.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/ledger_folder_generator.h"
#include "formats/payables/payables_inv_rec.h"
#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/testing/program_run.h"
#include "runtime/bytes.h"

namespace brisko::ledger {
namespace {

using testing::readFile;

using e2e::splitLines;

// The texts of a print record put back into lines: the texts of one page at one height, left
// to right, joined by a blank.
std::vector<std::string> printedLines(const std::string& record) {
  static const std::regex text(R"re(^text (-?\d+) (-?\d+) \w+ "((?:[^"\\]|\\.)*)"$)re");
  std::vector<std::string> out;
  std::map<int, std::map<int, std::string>> page;  // y -> x -> text
  auto flush = [&] {
    for (auto& [y, row] : page) {
      std::string line;
      for (auto& [x, t] : row) line += (line.empty() ? "" : " ") + t;
      out.push_back(line);
    }
    page.clear();
  };
  for (const std::string& line : splitLines(record)) {
    std::smatch m;
    if (line == "endpage") {
      flush();
    } else if (std::regex_match(line, m, text)) {
      std::string& at = page[std::stoi(m[2])][std::stoi(m[1])];
      at += std::regex_replace(m[3].str(), std::regex(R"(\\(.))"), "$1");
    }
  }
  flush();
  return out;
}

int countMatches(const std::vector<std::string>& lines, const std::string& pattern) {
  const std::regex re(pattern);
  int n = 0;
  for (const std::string& l : lines) n += std::regex_search(l, re) ? 1 : 0;
  return n;
}

std::string tick(std::initializer_list<int> reports) {
  std::string s;
  for (int i : reports) s += "click Check1(" + std::to_string(i) + ") on ReportFrm\n";
  return s;
}

// The closing figures of each report on the fixture's whole year: each line once.
const struct {
  const char* report;
  const char* line;
} kKeyFigures[] = {
    {"Transaction Listing", R"(10 Transactions\s+0\.00\s+Net)"},
    {"General Ledger", R"(Total for all accounts:\s+0\.00\s+0\.00\s+0\.00$)"},
    {"Income Statement", R"(Total Income\s+800\.00\s+100\.00\s+800\.00\s+100\.00$)"},
    {"Income Statement", R"(Total Expenses\s+200\.00\s+25\.00\s+200\.00\s+25\.00$)"},
    {"Income Statement", R"(Net Profit\s+600\.00\s+75\.00\s+600\.00\s+75\.00$)"},
    {"Balance Sheet", R"(Total Assets\s+1,550\.00$)"},
    {"Balance Sheet", R"(Current Profit\s+600\.00$)"},
    {"Balance Sheet", R"(Total Liabilities & Equity\s+1,550\.00$)"},
    {"Chart of Accounts", R"(14 Items in COA\s+0\.00\s+0\.00$)"},
    {"Trial Balance", R"(^\s*Trial Balance\s+0\.00\s+0\.00$)"},
    {"Trial Balance and Chart of Accounts", R"(110 +1 1 0 Cash\s+200\.00\s+1,250\.00$)"},
    {"Account Summary", R"(4 Transactions\s+250\.00\s+Net)"},
};

void expectKeyFigures(const std::vector<std::string>& lines) {
  for (const auto& f : kKeyFigures) {
    const int expected = std::string(f.report).find(" and ") == std::string::npos ? 1 : 2;
    EXPECT_EQ(countMatches(lines, f.line), expected) << f.report << ": " << f.line;
  }
}

class KvglReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::writeLedger(kvgl_.data(), fixture::chart(), fixture::entries(), fixture::breaks(), 2);
    kvgl_.setEnv("BRISKO_PRINT_RECORD", record());
  }
  std::string record() const { return (kvgl_.root() / "print.rec").string(); }

  // Opens the report screen, picks the periods, ticks the reports and starts the run with the
  // output option.
  static std::string runScript(const std::string& periods, const std::string& ticks, int output) {
    return "menu Reports\n" + periods + ticks + "click PrintType(" + std::to_string(output) +
           ") on ReportFrm\nclick CmdPrint on ReportFrm\n";
  }

  testing::ProgramRun kvgl_{"KVGL"};
};

const char* const kWholeYear = "click PAll on ReportFrm\n";

TEST_F(KvglReportsTest, AllReportsToThePrinterGiveTheBalancedFigures) {
  const std::string script =
      runScript(kWholeYear, tick({0, 1, 2, 3, 4, 5, 6}), 0) + "choose 1\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "print"), 0) << kvgl_.logText("print");
  EXPECT_EQ(kvgl_.logText("print"), "print\tKVGL Reports: Click 'OK' to begin printing\t\t\n");

  const std::string rec = readFile(record());
  EXPECT_EQ(countMatches(splitLines(rec), R"(^doc "KVGL Reports" copies 1$)"), 1);
  EXPECT_EQ(countMatches(splitLines(rec), "^enddoc$"), 1);
  // Every report starts a page of its own.
  EXPECT_EQ(countMatches(splitLines(rec), "^page "), 7);
  expectKeyFigures(printedLines(rec));
  EXPECT_TRUE(print::testing::PrintedTextsFitInFile(record()));
}

// The run writes the whole of Temp.Txt and shows it in the viewer; closing the viewer goes
// back to the program, which then saves and leaves.
TEST_F(KvglReportsTest, AllReportsToTheScreenFillTempTxtAndOpenTheViewer) {
  const std::string script = runScript(kWholeYear, tick({0, 1, 2, 3, 4, 5, 6}), 1) +
                             "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "screen"), 0) << kvgl_.logText("screen");
  EXPECT_EQ(kvgl_.logText("screen"), "");

  const std::vector<std::string> lines = splitLines(readFile(kvgl_.dataFile("Temp.Txt")));
  expectKeyFigures(lines);
  EXPECT_EQ(countMatches(lines, R"(4 Transactions\s+250\.00\s+Net)"), 1);
  EXPECT_EQ(countMatches(lines, R"(^\s+As Of February 28, 2006$)"), 5);  // the month end of the last entry
  EXPECT_EQ(countMatches(splitLines(readFile(record())), "^doc "), 0) << "printed as well";
}

// The sort choice asks under the program's title, its frame naming the choices.
TEST_F(KvglReportsTest, SortedListingAsksForTheOrderUnderTheProgramTitle) {
  const std::string script = runScript(kWholeYear, tick({0, 7}), 1) + "input 0\n" +
                             "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "sorted"), 0) << kvgl_.logText("sorted");
  EXPECT_EQ(kvgl_.logText("sorted"), "input\tKVGL\t\tDescription|Check Number|Date|Account Number|Amount\n");
  // By description: the February invoice comes before the January rent.
  const std::vector<std::string> lines = splitLines(readFile(kvgl_.dataFile("Temp.Txt")));
  auto lineOf = [&lines](const char* text) {
    return std::find_if(lines.begin(), lines.end(),
                        [text](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_LT(lineOf("Invoice"), lineOf("January rent"));
}

// Unposted payables alone: the report lists only the payables posting, every ledger entry
// counts as before the range, and the preview file the posting wrote is gone.
TEST_F(KvglReportsTest, PayablesAloneListsOnlyThePendingPostings) {
  {
    std::vector<std::uint8_t> cfg(1364, 0);
    putText(Bytes(cfg), 140, 4, "210");  // payables account
    putText(Bytes(cfg), 144, 4, "110");  // cash account
    putI16(Bytes(cfg), 156, 0);          // cash posting
    putI16(Bytes(cfg), 158, 1);
    putI16(Bytes(cfg), 162, 2);
    testing::writeFile(kvgl_.dataFile("KVAP.CFG"), std::string(cfg.begin(), cfg.end()));
    std::string inv;
    for (auto [vendor, account, cents] : {std::tuple{"ACME", "500", 4000}, std::tuple{"BOLT", "120", 2500}}) {
      PayablesInvRec r;
      r.VendorCode = vendor;
      r.CheckDate = dayNumberOf(2006, 2, 20);
      r.CheckNumber = "1001";
      r.Account = account;
      r.Amount = Currency::fromCents(cents);
      std::vector<std::uint8_t> b(PayablesInvRec::kLength);
      r.encode(Bytes(b));
      inv.append(b.begin(), b.end());
    }
    testing::writeFile(kvgl_.dataFile("KVAP.INV"), inv);
  }
  const std::string script = runScript("type {End} into PeriodLst on ReportFrm\n", tick({0, 5}), 0) +
                             "choose 1\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "kvap"), 0) << kvgl_.logText("kvap");
  EXPECT_FALSE(std::filesystem::exists(kvgl_.dataFile("KVAPTOGL.TRN")));

  const std::vector<std::string> lines = printedLines(readFile(record()));
  EXPECT_EQ(countMatches(lines, R"(^ACME 1001 \S+ 500 40\.00$)"), 1);
  EXPECT_EQ(countMatches(lines, R"(^BOLT 1001 \S+ 120 25\.00$)"), 1);
  EXPECT_EQ(countMatches(lines, R"(^Bank Balance Change BalCh \S+ 110 \(65\.00\)$)"), 1);
  EXPECT_TRUE(print::testing::PrintedTextsFitInFile(record()));
  EXPECT_EQ(countMatches(lines, R"(3 Transactions 0\.00 Net)"), 1);
  EXPECT_EQ(countMatches(lines, "Cash sale|Invoice|Owner deposit"), 0) << "ledger entries listed";
  // The trial balance: the year so far opens, the payables are the period.
  EXPECT_EQ(countMatches(lines, R"(^110\s+1 1 0 Cash \(65\.00\) 1,185\.00$)"), 1);
  EXPECT_EQ(countMatches(lines, R"(^500\s+6 1 0 Rent 40\.00 240\.00$)"), 1);
  EXPECT_EQ(countMatches(lines, R"(^Trial Balance 0\.00 0\.00$)"), 1);
}

// The date options and the output options are two groups: choosing a date leaves the output
// chosen, so the run goes to the screen as asked.
TEST_F(KvglReportsTest, DateChoiceLeavesTheOutputChoice) {
  const std::string script =
      "menu Reports\nclick PrintType(1) on ReportFrm\nclick RD(1) on ReportFrm\nclick RD(0) on ReportFrm\n" +
      tick({5}) + "click CmdPrint on ReportFrm\ntype {Esc} into ReportLst on ReportViewer\n" +
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "options"), 0) << kvgl_.logText("options");
  EXPECT_EQ(kvgl_.logText("options"), "") << "no print dialog: the screen was still chosen";
  EXPECT_EQ(countMatches(splitLines(readFile(kvgl_.dataFile("Temp.Txt"))), R"(^\s*Trial Balance\s+0\.00\s+0\.00$)"), 1);
}

// Period 2 is chosen at the start; a click on 1 and a Shift-click on 2 choose both, and the
// trial balance's current column holds both months.
TEST_F(KvglReportsTest, ClickAndShiftClickChooseABlockOfPeriods) {
  const std::string script = runScript("click PeriodLst item 1 on ReportFrm\nshift-click PeriodLst item 2 on ReportFrm\n",
                                       tick({5}), 1) +
                             "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "block"), 0) << kvgl_.logText("block");
  const std::vector<std::string> lines = splitLines(readFile(kvgl_.dataFile("Temp.Txt")));
  // Cash: 500.00 - 200.00 in January, -100.00 in February (the owner's deposit is year to date).
  EXPECT_EQ(countMatches(lines, R"(110 +1 1 0 Cash\s+200\.00\s+1,250\.00$)"), 1);
  EXPECT_EQ(countMatches(lines, R"(400 +3 1 0 Sales\s+\(800\.00\)\s+\(800\.00\)$)"), 1);
}

// The full-size year of the benchmarks, cut into twelve periods: one press of "Select All"
// chooses all twelve, and the General Ledger in Temp.Txt lists the entries of every month (a
// two-period year cannot show a selection trimmed while it is made).
TEST(KvglTwelvePeriods, SelectAllChoosesEveryPeriodAndTheGeneralLedgerHoldsEveryMonth) {
  testing::ProgramRun kvgl("KVGL");
  const bench::LedgerFolder year = bench::writeLedgerFolder(kvgl.data());
  ASSERT_EQ(year.breaks[12], kLedgerMaxTransactions);
  const std::string script = "menu Reports\nclick PAll on ReportFrm\n" + tick({1}) +
                             "click PrintType(1) on ReportFrm\nclick CmdPrint on ReportFrm\n"
                             "answer enter\n"  // the viewer shows only the start of so long a report
                             "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl.run(script, "year", 120000), 0) << kvgl.logText("year");
  std::set<std::string> months;
  static const std::regex date(R"(\b(\d\d)/\d\d/06\b)");
  for (const std::string& line : splitLines(readFile(kvgl.dataFile("Temp.Txt")))) {
    for (std::sregex_iterator m(line.begin(), line.end(), date), end; m != end; ++m) months.insert((*m)[1]);
  }
  EXPECT_EQ(months.size(), 12u);
}

}  // namespace
}  // namespace brisko::ledger
