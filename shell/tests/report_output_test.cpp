/*
 * Checks the text report from the print calls to the finished file. Text is placed at twip
 * positions on the shared ReportLine, PrintNewLines ends the line, and CloseTextReport completes
 * Temp.Txt before a test reads it back. The print calls work through the globals reportOutput()
 * and shellGlobals(), so the fixture sets these before it opens the report. The plain tests of the
 * progress bar, printer names and mail notes use no open report, and the last test follows lines
 * through the viewer into a PDF.
 */
#include "shell/report_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QProcess>
#include <QtWidgets/QListWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "library/viewer/report_text.h"
#include "library/viewer/report_viewer.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/printer_catalog.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko;
using namespace brisko::shell;

// Binary mode keeps the CR LF line ends for comparison; a file that cannot be opened gives an
// empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReportTextTest : public fixture::ShellTest {
 protected:
  // The base set-up comes first, as it fills Params and makes the data folder; the column width
  // and amount format are then copied from Params, and the report is opened last.
  void SetUp() override {
    fixture::ShellTest::SetUp();
    shellGlobals().TwipsPerCol = shellGlobals().Params->twipsPerCol;
    shellGlobals().AmountFmt = shellGlobals().Params->amountFormat;
    reportOutput().ToPrinter = 0;
    reportOutput().AbortPrint = 0;
    ASSERT_TRUE(OpenTextReport());
  }
  void TearDown() override {
    // Closed before the base removes the folder that holds the file.
    CloseTextReport();
    fixture::ShellTest::TearDown();
  }
  std::string& line() { return reportOutput().ReportLine; }
};

// Overriding kind() is enough to run a test as Payroll, since the base SetUp picks Params with it.
class PayrollReportTextTest : public ReportTextTest {
  ProgramKind kind() const override { return ProgramKind::Payroll; }
};

TEST_F(ReportTextTest, PrintAtTakesTheLeftMarginOffAndCutsLinesItOverlaps) {
  // 1110 less the left margin of 720 is 390, three columns of 130, so three blanks stand before X.
  PrintAt(720 + 3 * 130, "X");
  EXPECT_EQ(line(), "   X");
  PrintAt(720 + 10 * 130, "far");
  // The line already reaches past column 2, so it is cut there and one blank is added, which puts
  // Y in column 3.
  PrintAt(720 + 2 * 130, "Y");
  EXPECT_EQ(line(), "   Y");
  EXPECT_EQ(reportOutput().TwoCharWidth, 261);
}

TEST_F(PayrollReportTextTest, PayrollCountsColumnsFromThePaperEdge) {
  PrintAt(720 + 3 * 130, "X");
  EXPECT_EQ(line(), std::string(10, ' ') + "X");
}

TEST_F(ReportTextTest, AmountsLineUpOnTheirDecimalPoint) {
  const std::int32_t x = 720 + 20 * 130;
  struct Case {
    Currency amount;
    const char* text;
  } cases[] = {{Currency::fromCents(123450), "1,234.50"},
               {Currency::fromCents(-123450), "(1,234.50)"},
               {Currency::fromCents(5), "0.05"}};
  // Zero means not yet known: the first amount sets the column of the point and the later ones
  // must match it.
  std::size_t point = 0;
  for (const auto& c : cases) {
    line().clear();
    PrintAmount(x, c.amount);
    const std::size_t at = line().find('.');
    ASSERT_EQ(line().substr(line().size() - std::string(c.text).size()), c.text);
    if (point == 0) point = at;
    EXPECT_EQ(at, point) << c.text;
  }
  // The parenthesis stands one column right of where the positive amount ends.
  line().clear();
  PrintAmount(x, Currency::fromCents(123450));
  const std::size_t positiveEnd = line().size();
  line().clear();
  PrintAmount(x, Currency::fromCents(-123450));
  EXPECT_EQ(line().size(), positiveEnd + 1);

  line().clear();
  PrintRight(x, "1,234.50");
  EXPECT_EQ(line().find('.'), point);  // a formatted text lines up with the amounts
}

TEST_F(ReportTextTest, TextMeetingTheColumnKeepsEveryCharacterAndABlank) {
  PrintAt(720, "Acct.");
  PrintAt(720 + 5 * 130, "Account Name");  // the line ends exactly at this column
  EXPECT_EQ(line(), "Acct. Account Name");
  line().clear();
  PrintAt(720, "*02/10/");
  PrintAt(720 + 7 * 130, "06");
  EXPECT_EQ(line(), "*02/10/ 06");
  PrintAt(720 + 3 * 130, "X");  // text reaching past the column is cut, one blank between
  EXPECT_EQ(line(), "*02 X");
  line() = "Net total";
  PrintAmount(720 + 8 * 130, Currency::fromCents(9999999999));  // too wide for its column
  EXPECT_EQ(line(), "Net total 99,999,999.99");
}

TEST_F(ReportTextTest, CentredTextRulesAndNewLinesReachTheFile) {
  reportOutput().RuleWidth = 5;
  PrintCentered("  Acme  ");
  PrintRule();
  PrintAt(720, "last");
  PrintNewLines(2);
  // Five line ends: one after the centred name, two for the rule and the blank line below it, and
  // two from PrintNewLines, the first of which ends the line holding "last".
  EXPECT_EQ(reportOutput().ReportLineCount, 5);
  ASSERT_TRUE(CloseTextReport());
  // Text at the margin starts in the first column; centring counts 96 columns from there.
  std::string expected(46, ' ');
  // The name is trimmed to four characters before it is centred: (96 - 4) / 2 gives the 46 blanks.
  expected.append("Acme\r\n=====\r\n\r\nlast\r\n\r\n");
  EXPECT_EQ(slurp(shellGlobals().DataPath + "Temp.Txt"), expected);
  EXPECT_EQ(LinesLeft(), 100);
}

TEST_F(ReportTextTest, AnUnwritableFolderIsReportedAndAbortsTheRun) {
  CloseTextReport();
  dialogs::RecordingResponder responder;
  responder.then(dialogs::DialogAnswer::enter());
  shellGlobals().DataPath = (root_ / "missing").string() + "/";
  EXPECT_FALSE(OpenTextReport());
  EXPECT_EQ(reportOutput().AbortPrint, -1);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_TRUE(responder.shown()[0].text.startsWith("Error opening TEMP.TXT. 76 - "))
      << responder.shown()[0].text.toStdString();
  EXPECT_EQ(reportOutput().TwoCharWidth, 261);
}

// Half of 26 is 13 blocks; a fraction of 0 still shows 2, and 1.5, which would make 39, is held at
// 26.
TEST(ReportProgress, BarKeepsWithinItsMinimumAndFullLength) {
  struct Case {
    double fraction;
    int blocks;
  } cases[] = {{0, 2}, {0.5, 13}, {1.5, 26}};
  for (const auto& c : cases) EXPECT_EQ(progressBlocks(26, c.fraction), c.blocks) << c.fraction;
}

// Trailing blanks are dropped but letter case counts, so "office" does not match. The default
// printer's name passes without being in the list, and a 40-character name comes back as its first
// 31.
TEST(ReportPrinterName, ConfiguredPrinterIsCheckedAgainstTheInstalledOnes) {
  const std::string longName(40, 'P');
  const std::vector<std::string> installed = {"Office", longName};
  struct Case {
    std::string name, resolved;
  } cases[] = {{"DEFAULT PRINTER", "DEFAULT PRINTER"},
               {"Office   ", "Office"},
               {longName, longName.substr(0, 31)},
               {"Gone", ""},
               {"office", ""}};
  for (const auto& c : cases) EXPECT_EQ(resolvePrinterName(c.name, installed), c.resolved) << c.name;
}

TEST(ReportMail, BodyStartsWithTheViewingNotesAndPayrollsLandscapeHint) {
  EXPECT_EQ(mailBodyPreamble(1).size(), 5u);
  const auto payroll = mailBodyPreamble(0);
  ASSERT_EQ(payroll.size(), 6u);
  EXPECT_EQ(payroll[3], "* Payroll reports may need to be printed in landscape mode");
  EXPECT_EQ(payroll[5], "");
}

// A screen report's selected lines printed from the viewer come out on paper as they are.
TEST_F(ReportTextTest, SelectedViewerLinesPrintToPdfAsWritten) {
  for (const char* text : {"Acme Tools", "Cash 1,234.50", "Bank (17.25)", "Sales 99.00", "end"}) {
    PrintAt(720, text);
    PrintNewLines(1);
  }
  ASSERT_TRUE(CloseTextReport());
  const auto lines = viewer::readReportLines(reportOutput().TextPath, viewer::kViewerLineLimit);
  ASSERT_EQ(lines.size(), 5u);

  const std::filesystem::path before = std::filesystem::current_path();
  // A job without a printer writes its PDF to the current folder, so that is the test's data
  // folder while printing, where the search below looks for it.
  std::filesystem::current_path(root_ / "data");
  prn::printState().backend = prn::systemBackend();
  if (!print::installedPrinters().empty()) GTEST_SKIP() << "a printer is installed";
  viewer::ReportViewer view(lines, "DEFAULT PRINTER", 1, nullptr);
  for (int row : {1, 2, 3}) view.list()->item(row)->setSelected(true);
  dialogs::RecordingResponder responder;  // no viewer offscreen: where the file is
  responder.then(dialogs::DialogAnswer::enter());
  view.printLines(true);
  std::filesystem::current_path(before);
  ASSERT_EQ(responder.shown().size(), 1u);

  std::filesystem::path printout;
  for (const auto& f : std::filesystem::directory_iterator(root_ / "data")) {
    if (f.path().filename().string().starts_with("Brisko Report Viewer ")) printout = f.path();
  }
  ASSERT_FALSE(printout.empty());
  QProcess pdf;
  // The text is read back with the pdftotext tool; where it cannot be started, waitForFinished
  // returns false and the test fails.
  pdf.start("pdftotext", {"-layout", QString::fromStdString(printout.string()), "-"});
  ASSERT_TRUE(pdf.waitForFinished(120000));
  std::stringstream text(pdf.readAllStandardOutput().toStdString());
  std::vector<std::string> printed;
  // Leading blanks from the page layout and form feeds at page ends are stripped and blank lines
  // dropped, so only the printed text is compared.
  for (std::string l; std::getline(text, l);) {
    while (!l.empty() && (l.back() == ' ' || l.back() == '\f')) l.pop_back();
    const std::size_t b = l.find_first_not_of(" \f");
    if (b != std::string::npos) printed.push_back(l.substr(b));
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"Cash 1,234.50", "Bank (17.25)", "Sales 99.00"}));
}

}  // namespace
