// The budget and configuration screens in-process over a real data folder, with the program's
// own hooks loading it and the dialogs answered by the test.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QTableWidget>
#include <algorithm>
#include <sstream>

#include "budget/bud_frm.h"
#include "budget/budget_program.h"
#include "budget/cfg_frm.h"
#include "budget/chart_slices.h"
#include "budget/report_frm.h"
#include "budget/view_frm.h"
#include "library/mail/tests/mail_settings_driver.h"
#include "library/mail/tests/mail_test_support.h"
#include "library/mail/tests/scripted_mail_server.h"
#include "library/mail/tests/test_certificates.h"
#include "library/print/printer_backend.h"
#include "platform/testing/temp_folder.h"
#include "shell/report_output.h"
#include "budget/tests/budget_test_files.h"
#include "platform/dialogs/recording_responder.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::budget {
namespace {

using dialogs::DialogAnswer;
using test::account;
using test::budget;
using test::entry;

// Runs the budget program's screens inside the shell's own fixture. A test writes a ledger, calls
// load() and then opens a screen; loading after the screen is shown would leave it on old figures.
// Screens are driven through their widgets, and dialogs are answered by a responder set up before
// the step that brings them up.
class BudgetScreenTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Budget; }
  void SetUp() override {
    ShellTest::SetUp();
    // The base set-up comes first, then the shell is given this test's program as its hooks,
    // before any data is loaded or screen shown.
    shell::shellGlobals().Hooks = &program_;
  }
  void TearDown() override {
    // Leaving a screen can run its closing work, so a responder is in place to take any dialog
    // that might come up. The background screen is shown while the shell is still standing, before
    // the base tears it down.
    dialogs::RecordingResponder quiet;
    shell::ShowScreen(shell::backgroundScreen());
    ShellTest::TearDown();
  }
  std::string data() const { return shell::shellGlobals().DataPath; }
  void ledger(std::vector<int> breaks) {
    test::writeLedger(data(), "",
                      {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                       account("499", "Total Income", 3, 2, 1)},
                      breaks, {entry("101", 100), entry("400", -100)});
  }
  void load() { program_.LoadAllData(false); }
  BudFrm& showBud() {
    program_.ShowBudFrm();
    return program_.budFrm();
  }
  CfgFrm& showCfg() {
    program_.ShowCfgFrm();
    return program_.cfgFrm();
  }
  // Leaving is more than cleaning up: the configuration screen's entries are looked for in the
  // configuration after this call.
  void leave() { shell::ShowScreen(shell::backgroundScreen()); }
  QTableWidget* table(BudFrm& frm) { return static_cast<QTableWidget*>(frm.Grid.hWnd()); }
  // Row and column count as the grid does, with headings at 0, while the table widget's items
  // start at the first figure, hence the 1 taken off each. The cell is scrolled into view first,
  // because a click outside the viewport would not reach it.
  void click(BudFrm& frm, int row, int col) {
    QTableWidget* t = table(frm);
    t->scrollToItem(t->item(row - 1, col - 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row - 1, col - 1)).center());
  }

  // A ledger with income and an expense in January, twelve periods from January.
  void reportLedger() {
    // The amounts are in cents and balance: 900 less 1000 plus 100 is 0. All three records are in
    // period 1, so January and the year to date show the same figures.
    test::writeLedger(data(), "",
                      {account("101", "Cash", 1), account("400", "Sales", 3), account("410", "Service", 3),
                       account("499", "Total Income", 3, 2, 1), account("510", "Rent", 6)},
                      {3}, {entry("101", 900), entry("400", -1000), entry("510", 100)});
    testing::writeFile(data() + "KVBUDGET.DAT", test::bytesOf(std::vector{budget("400", {900}), budget("510", {150})}));
    load();
  }
  ReportFrm& showReports() {
    // The clock is fixed before the screen is shown, since the captions and the date it opens with
    // depend on the day. January 15, 2006 gives "January" and the month's end, January 31.
    program_.reportFrm().Clock = [] { return dayNumberOf(2006, 1, 15); };
    program_.ShowReportFrm();
    return program_.reportFrm();
  }
  // The print jobs of the test go to a recording.
  void recordPrinting() {
    // Each line the backend reports is added to printed, which the tests then search. This must be
    // set before the run that is to be recorded.
    prn::printState().backend = prn::recordingBackend([this](const std::string& l) { printed.push_back(l); });
  }
  // Counts lines, not occurrences: a line holding the text twice counts once.
  std::size_t printedCount(const std::string& part) const {
    return static_cast<std::size_t>(
        std::count_if(printed.begin(), printed.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  std::vector<std::string> shownTexts(const dialogs::RecordingResponder& r) const {
    std::vector<std::string> out;
    for (const auto& d : r.shown()) out.push_back(d.text.toStdString());
    return out;
  }

  BudgetProgram program_;
  std::vector<std::string> printed;
};

TEST_F(BudgetScreenTest, TypedFiguresAndTheTitlesSubtotals) {
  ledger({2});
  testing::writeFile(data() + "KVBUDGET.DAT", test::bytesOf(std::vector{budget("400", {1000}), budget("410", {500})}));
  load();
  BudFrm& frm = showBud();
  EXPECT_EQ(frm.Grid.TextMatrix(3, 0), "* Total Income");
  EXPECT_EQ(frm.Grid.TextMatrix(3, 1), "1500");
  // A title shows 0 for a period without figures, where an account's cell would be empty.
  EXPECT_EQ(frm.Grid.TextMatrix(3, 2), "0");
  EXPECT_EQ(frm.Grid.Row(), 1);
  // A digit starts a fresh figure; Enter stores it and goes one row down.
  QTest::keyClicks(frm.Grid.hWnd(), "5");
  // The key went to the grid, but the box must now be open and hold the 5, so the two zeros typed
  // into it make 500.
  ASSERT_TRUE(frm.Txt.Visible());
  QTest::keyClicks(frm.Txt.hWnd(), "00");
  QTest::keyClick(frm.Txt.hWnd(), Qt::Key_Return);
  // Grid row 1 is chart row 2, because Cash, a balance sheet account, has no row in the grid.
  EXPECT_EQ(program_.tables.BudgetRows[2].Slot[1], Currency::fromUnits(500));
  EXPECT_EQ(frm.Grid.Row(), 2);
  EXPECT_EQ(frm.Grid.TextMatrix(3, 1), "1500");  // the title keeps its old figure until F9
  QTest::keyClick(frm.Grid.hWnd(), Qt::Key_F9);
  // F9 adds up again: 500 for Sales and 500 for Service.
  EXPECT_EQ(frm.Grid.TextMatrix(3, 1), "1000");
  // A minus on the grid opens the box on the old figure; the minus is not entered.
  click(frm, 2, 2);
  QTest::keyClicks(frm.Grid.hWnd(), "-");
  EXPECT_EQ(frm.Txt.Text(), "");
  QTest::keyClicks(frm.Txt.hWnd(), "-250");
  QTest::keyClick(frm.Txt.hWnd(), Qt::Key_Return);
  EXPECT_EQ(frm.Grid.TextMatrix(2, 2), "-250");
  // The figure is stored under grid row 2, which is chart row 3, in period 2.
  EXPECT_EQ(program_.tables.BudgetRows[3].Slot[2], Currency::fromUnits(-250));
  // Escape in the box leaves the figure.
  click(frm, 2, 2);
  QTest::keyClicks(frm.Grid.hWnd(), "7");
  QTest::keyClick(frm.Txt.hWnd(), Qt::Key_Escape);
  EXPECT_FALSE(frm.Txt.Visible());
  EXPECT_EQ(program_.tables.BudgetRows[3].Slot[2], Currency::fromUnits(-250));
}

TEST_F(BudgetScreenTest, TheTotalColumnCannotBeEdited) {
  ledger({2});
  load();
  BudFrm& frm = showBud();
  dialogs::RecordingResponder responder;
  // The answer is queued before the click, since the click itself brings up the message.
  responder.then(DialogAnswer::enter());
  // With 12 periods, column 13 is the total. The click is refused and the selection goes back to
  // the last period, column 12.
  click(frm, 1, 13);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Totals cannot be edited directly");
  EXPECT_EQ(frm.Grid.Col(), 12);
}

TEST_F(BudgetScreenTest, ThePeriodCountIsCappedRaisedAndTotalsFollowIt) {
  // The second transaction is in period 12, so the count cannot be set below 12 for this ledger.
  ledger({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  BudgetDatRec sales = budget("400", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  testing::writeFile(data() + "KVBUDGET.DAT", test::bytesOf(std::vector{sales}));
  const struct {
    const char* typed;
    int stored;
  } cases[] = {{"20", 15}, {"10", 12}, {"", 12}, {"13", 13}, {"12", 12}};
  load();
  // The cases build on each other, so their order matters: 10 is raised to 12 by the ledger's
  // data, the empty box keeps that 12, and the step to 13 is what the last case comes back from.
  for (const auto& c : cases) {
    showCfg().NumTxt.SetText(c.typed);
    leave();
    EXPECT_EQ(program_.cfg().integer(cfg_at::PeriodsPerYear), c.stored) << c.typed;
  }
  // Back from 13 to 12 periods: the total is the sum of the twelve, not the thirteenth's figure.
  EXPECT_EQ(program_.tables.BudgetRows[2].Slot[13], Currency::fromUnits(78));
  // Slot 14 held the total while there were 13 periods and must not keep it.
  EXPECT_EQ(program_.tables.BudgetRows[2].Slot[14], Currency());
}

TEST_F(BudgetScreenTest, NumberedHeadingsRefillTheFirstPeriodList) {
  ledger({2});
  load();
  CfgFrm& frm = showCfg();
  EXPECT_EQ(frm.MoLst.List(0), "Jan");
  // April is chosen first to show that the refill drops the choice: the list goes back to its
  // first entry, and period 1 is what gets stored.
  frm.MoLst.SetListIndex(3);
  frm.TitleCk.SetValue(1);
  EXPECT_EQ(frm.MoLst.List(0), "1");
  EXPECT_EQ(frm.MoLst.ListIndex(), 0);
  frm.Footer.SetText("Budget  ");
  leave();
  EXPECT_EQ(program_.cfg().integer(cfg_at::FirstPeriodMonth), 1);
  // The footer is a field of 80 characters, so typed trailing blanks cannot be told from the
  // padding.
  EXPECT_EQ(program_.cfg().footer(), fixedText("Budget", 80));
}

TEST_F(BudgetScreenTest, ReportTicksFollowTheOutput) {
  reportLedger();
  ReportFrm& frm = showReports();
  EXPECT_EQ(frm.Ck(0).Caption(), "January and YTD");
  EXPECT_EQ(frm.Ck(3).Caption(), "Variance through January");
  EXPECT_EQ(frm.DateTxt.Text(), "January 31, 2006");
  dialogs::RecordingResponder responder;
  // One answer for each of the three messages expected below: two charts for the screen, a ticked
  // chart on changing to e-mail, and a chart ticked while e-mail is chosen. Unticking a chart for
  // a statement, or the reverse, shows no message.
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter()).then(DialogAnswer::enter());
  // To the screen: one chart at a time, the first ticked kept.
  frm.Ck(4).SetValue(1);
  frm.Ck(7).SetValue(1);
  frm.PrintType(1).SetValue(true);
  EXPECT_EQ(frm.Ck(4).Value(), 1);
  EXPECT_EQ(frm.Ck(7).Value(), 0);
  // A statement ticked for the screen unticks the chart.
  frm.Ck(8).SetValue(1);
  EXPECT_EQ(frm.Ck(4).Value(), 0);
  frm.Ck(0).SetValue(1);
  EXPECT_EQ(frm.Ck(8).Value(), 0);
  // E-mail takes no charts.
  frm.Ck(10).SetValue(1);
  frm.PrintType(2).SetValue(true);
  EXPECT_EQ(frm.Ck(10).Value(), 0);
  frm.Ck(5).SetValue(1);
  EXPECT_EQ(frm.Ck(5).Value(), 0);
  EXPECT_FALSE(frm.CopyTxt.Visible());
  EXPECT_EQ(shownTexts(responder), (std::vector<std::string>{"Only one chart at a time can be printed to screen.",
                                                             "Charts cannot be sent via e-mail",
                                                             "Charts cannot be sent via e-mail"}));
  frm.Prior.SetValue(true);
  // The captions follow the comparison chosen, so they change without the screen being opened
  // again.
  EXPECT_EQ(frm.Ck(12).Caption(), "Show % of Prior Year");
}

TEST_F(BudgetScreenTest, PrintedReportsCopiesAndOneDocumentForAFax) {
  reportLedger();
  recordPrinting();
  ReportFrm& frm = showReports();
  // Nothing ticked: nothing printed.
  frm.ReportRun();
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(frm.CmdCancel.Caption(), "E&xit");
  // A count of 0 still prints one copy, and the sign of -3 is ignored, which gives three.
  const struct {
    const char* copies;
    std::size_t titles;
  } cases[] = {{"0", 1}, {"-3", 3}};
  for (const auto& c : cases) {
    printed.clear();
    // The tick is set again in each round because the run before has cleared it.
    frm.Ck(0).SetValue(1);
    frm.CopyTxt.SetText(c.copies);
    frm.ReportRun();
    // The quotes belong to the recorded text, so a longer title that merely contains these words
    // is not counted.
    EXPECT_EQ(printedCount("\"Statement of Income and Expense\""), c.titles) << c.copies;
    // Copies are repeated inside one document rather than sent as several.
    EXPECT_EQ(printedCount("enddoc"), 1u);
    EXPECT_EQ(frm.Ck(0).Value(), 0);  // every run starts from no ticks
  }
  // Two reports to a fax: one document, the reports a page apart.
  shell::shellGlobals().Config.setText(shell::CfgText::ReportPrinter, "Office Fax");
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::accept("1"));
  printed.clear();
  // The box still holds the -3 of the last case, which would print both reports three times.
  frm.CopyTxt.SetText("1");
  frm.Ck(0).SetValue(1);
  frm.Ck(1).SetValue(1);
  frm.ReportRun();
  EXPECT_EQ(printedCount("doc \"KVBUDGET Report\""), 1u);
  EXPECT_EQ(printedCount("enddoc"), 1u);
  EXPECT_EQ(printedCount("page 2"), 1u);
}

TEST_F(BudgetScreenTest, AnExpensePiePast105PercentLeavesNoDocument) {
  // Rent is 1060 against an income of 1000, or 106 percent, just past the limit. The 60 on Cash
  // keeps the ledger in balance.
  test::writeLedger(data(), "", {account("101", "Cash", 1), account("400", "Sales", 3), account("510", "Rent", 6)}, {3},
                    {entry("400", -1000), entry("510", 1060), entry("101", -60)});
  load();
  recordPrinting();
  ReportFrm& frm = showReports();
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  frm.Ck(5).SetValue(1);
  frm.ReportRun();
  EXPECT_EQ(shownTexts(responder), std::vector<std::string>{kPieTooLarge});
  // The document has been begun by the time the pie is refused, so it has to be aborted; ending it
  // would send out an unfinished page.
  EXPECT_EQ(printedCount("abortdoc"), 1u);
  EXPECT_EQ(printedCount("enddoc"), 0u);
}

TEST_F(BudgetScreenTest, ScreenRunsShowTheTextOrTheChartInTheViewer) {
  reportLedger();
  ReportFrm& frm = showReports();
  frm.PrintType(1).SetValue(true);
  frm.Ck(0).SetValue(1);
  frm.Ck(1).SetValue(1);
  frm.ReportRun();
  const std::string text = testing::readFile(shell::textReportPath(data()));
  const std::size_t statement = text.find("Statement of Income and Expense");
  const std::size_t annual = text.find("Actual");
  ASSERT_NE(statement, std::string::npos);
  // The search starts 40 characters on, past the 31 of the title itself, so the word has to come
  // from what follows the title.
  EXPECT_NE(text.find("Actual", statement + 40), std::string::npos);
  EXPECT_NE(annual, std::string::npos);
  ViewFrm& v = frm.viewer();
  ASSERT_TRUE(v.Loaded());
  EXPECT_FALSE(v.ChartReport);
  // The viewer relies on the line count handed over by the report, so the two must agree.
  EXPECT_EQ(v.ReportLineCount, frm.reportText().ReportLineCount);
  EXPECT_GT(v.LinesDrawn, 0);
  // The report screen uses this viewer again for the chart, so it is unloaded between the runs.
  v.Unload();

  // A chart: the picture in the palette's colours.
  frm.PrintType(1).SetValue(true);
  frm.Ck(4).SetValue(1);
  frm.ReportRun();
  ASSERT_TRUE(v.Loaded());
  EXPECT_TRUE(v.ChartReport);
  const QImage& picture = v.ChartImage();
  int blue = 0;
  // Looks at every second pixel both ways, a quarter of the picture. The comparison yields 0 or 1,
  // which is added up.
  for (int y = 0; y < picture.height(); y += 2) {
    for (int x = 0; x < picture.width(); x += 2) blue += picture.pixel(x, y) == qRgb(0, 0, 128);
  }
  EXPECT_GT(blue, 100);
  // Writes the picture to a folder just when the environment variable names one; an ordinary run
  // leaves no file.
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    picture.copy(0, 0, picture.width(), v.ViewPic.Height() / 15).save(QString::fromUtf8(keep) + "/budget_view_pie.png");
  }
  v.Unload();
}

TEST_F(BudgetScreenTest, AStatementAgainstThePriorYear) {
  reportLedger();
  // The prior ledger is written before the report screen is shown, because the choice of the prior
  // year is enabled by its presence. The amounts are in cents: 400 of sales and 125 of rent.
  test::writeLedger(data(), "PR", {account("101", "Cash", 1), account("400", "Sales", 3), account("510", "Rent", 6)}, {2},
                    {entry("400", -40000), entry("510", 12500)});
  ReportFrm& frm = showReports();
  ASSERT_TRUE(frm.Prior.Enabled());
  frm.Prior.SetValue(true);
  EXPECT_EQ(frm.Ck(2).Caption(), "Prior Year");
  frm.PrintType(1).SetValue(true);
  frm.Ck(0).SetValue(1);
  frm.ReportRun();
  std::string sales, rent;
  for (const std::string& line : {std::string("Sales"), std::string("Rent ")}) {
    const std::string text = testing::readFile(shell::textReportPath(data()));
    // The line break in front ties the match to the start of a line, and the space after "Rent" to
    // the whole name.
    const std::size_t at = text.find("\r\n" + line);
    ASSERT_NE(at, std::string::npos) << text;
    (line == "Sales" ? sales : rent) = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
  }
  // Splitting at blanks leaves the column widths out of the comparison.
  auto words = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  // The prior year's credit of 400 shows as income against this year's 10; its rent as it is.
  EXPECT_EQ(words(sales), (std::vector<std::string>{"Sales", "10", "400", "(390)", "10", "400", "(390)"}));
  // Actual, prior year and variance, first for January and then for the year to date. 1 less 125
  // is -124, shown in parentheses.
  EXPECT_EQ(words(rent), (std::vector<std::string>{"Rent", "1", "125", "(124)", "1", "125", "(124)"}));
  frm.viewer().Unload();
}

TEST_F(BudgetScreenTest, TheViewerScrollsByLinesAndPagesAndCopiesItsText) {
  std::string text;
  std::vector<std::int32_t> offsets;
  for (int i = 0; i < 300; ++i) {
    // Offsets count from 1, so the first line starts at 1 and not at 0.
    offsets.push_back(static_cast<std::int32_t>(text.size()) + 1);
    text += (i % 10 == 5 ? std::string() : "Line " + std::to_string(i)) + "\r\n";
  }
  testing::writeFile(data() + "TEMP.TXT", text);
  ViewFrm v;
  v.TextPath = data() + "TEMP.TXT";
  v.LineOffsets = offsets;
  v.ReportLineCount = 300;
  v.Show();
  ASSERT_GT(v.ViewLinesPerPage, 5);
  // The last scroll position still fills a page, so with 300 lines the top line stops one page
  // short of the end.
  EXPECT_EQ(v.VScroll.Max(), 300 - v.ViewLinesPerPage);
  EXPECT_EQ(v.LinesDrawn, v.ViewLinesPerPage);
  // One line down draws only the line coming into view; a jump redraws the page.
  QTest::keyClick(&v, Qt::Key_Down);
  EXPECT_EQ(v.ViewTopLine, 1);
  EXPECT_EQ(v.LinesDrawn, v.ViewLinesPerPage + 1);
  QTest::keyClick(&v, Qt::Key_PageDown);
  EXPECT_EQ(v.ViewTopLine, 1 + v.VScroll.LargeChange());
  // The counter is never reset here: one page on opening, one line for the step down and one full
  // page for the jump.
  EXPECT_EQ(v.LinesDrawn, 2 * v.ViewLinesPerPage + 1);
  QTest::keyClick(&v, Qt::Key_End);
  EXPECT_EQ(v.ViewTopLine, v.VScroll.Max());
  QTest::keyClick(&v, Qt::Key_Right);
  EXPECT_EQ(v.HScroll.Value(), 8000);
  QTest::keyClick(&v, Qt::Key_Left);
  EXPECT_EQ(v.HScroll.Value(), 0);
  v.CopyToClipboard();
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied.substr(0, 37), "Line 0\nLine 1\nLine 2\nLine 3\nLine 4\n \n");
  v.Unload();
  // Fewer lines than a page: nothing to scroll.
  ViewFrm few;
  few.TextPath = data() + "TEMP.TXT";
  few.LineOffsets = offsets;
  // The count decides, not the length of the offsets, which still holds all 300.
  few.ReportLineCount = 3;
  few.Show();
  EXPECT_EQ(few.VScroll.Max(), 0);
  few.Unload();
}

class BudgetMailTest : public BudgetScreenTest {
 protected:
  void SetUp() override {
    BudgetScreenTest::SetUp();
    ASSERT_TRUE(mail::testing::testCertificates().made);
    pop_ = mail::testing::acceptingPop3();
    // The replies are given in order and cover one message: greeting, hello, sender, recipient,
    // data, the queued text and the goodbye. Statements sent as separate messages would run out of
    // replies.
    smtp_ = std::make_unique<mail::testing::ScriptedMailServer>(std::vector<std::string>{
        "220 ready", "250 mail", "250 sender ok", "250 ok", "354 go ahead", "250 queued", "221 bye"});
  }
  std::unique_ptr<mail::testing::ScriptedMailServer> pop_;
  std::unique_ptr<mail::testing::ScriptedMailServer> smtp_;
  // As a member it is set while the fixture is constructed, before SetUp runs, so the servers'
  // certificates are already accepted when mail is first sent.
  testing::ScopedEnv trust_{"BRISKO_EXTRA_CA_FILE", mail::testing::testCertificates().trustedCa};
  testing::ScopedEnv noKeyring_{"BRISKO_PASSWORD_STORE", std::string("file")};
};

TEST_F(BudgetMailTest, ThreeStatementsGoAsOneMessage) {
  reportLedger();
  ReportFrm& frm = showReports();
  std::string subject;
  // The run lets events through before it asks: the dialog is waited for, not a turn of events.
  auto* poll = new QTimer(&frm);
  poll->setInterval(5);
  // The locals are captured by reference, which holds because the run that lets the timer fire is
  // called from this same function.
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    QDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "EMailSettings" && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
    }
    if (!dialog) return;
    // Stopped before the fields are filled, so that events let through by the clicks cannot start
    // a second round.
    poll->stop();
    QDialog& d = *dialog;
    subject = mail::testing::edit(d, "SubjectTxt") ? mail::testing::edit(d, "SubjectTxt")->text().toStdString() : "";
    mail::testing::edit(d, "SmtpServerTxt")->setText(QString::fromStdString(smtp_->address()));
    mail::testing::edit(d, "Pop3ServerTxt")->setText(QString::fromStdString(pop_->address()));
    mail::testing::edit(d, "Pop3LoginTxt")->setText("lakeside");
    mail::testing::edit(d, "Pop3PasswordTxt")->setText("s3cret");
    mail::testing::edit(d, "ReplyAddressTxt")->setText("books@lakeside.example");
    mail::testing::edit(d, "FromAddressTxt")->setText("office@lakeside.example");
    mail::testing::edit(d, "YourNameTxt")->setText("Lakeside Books");
    mail::testing::edit(d, "ToTxt")->setText("accountant@example.com");
    mail::testing::click(d, "OkBtn");
    // If the dialog refuses the entries it would stay open and the test would hang; aborting lets
    // the run end and the checks below fail.
    if (d.isVisible()) mail::testing::click(d, "AbortBtn");
  });
  poll->start();
  dialogs::RecordingResponder responder;  // any message shown fails the test instead of waiting
  frm.PrintType(2).SetValue(true);
  for (int box : {0, 1, 2}) frm.Ck(box).SetValue(1);
  frm.ReportRun();
  EXPECT_EQ(shownTexts(responder), std::vector<std::string>{});
  EXPECT_EQ(subject, "KVBUDGET REPORT");
  const std::vector<std::string> d = smtp_->data();
  // Without an empty line the search would give the end, and stepping one past it below would be
  // undefined. The first empty line closes the message's headers.
  ASSERT_NE(std::find(d.begin(), d.end(), ""), d.end());
  std::vector<std::string> body(std::find(d.begin(), d.end(), "") + 1, d.end());
  const std::vector<std::string> preamble = shell::mailBodyPreamble(shell::shellGlobals().ProgramId);
  // The body must be longer than the preamble, because the comparison after it takes its length
  // from the preamble alone.
  ASSERT_GT(body.size(), preamble.size());
  EXPECT_TRUE(std::equal(preamble.begin(), preamble.end(), body.begin()));
  EXPECT_EQ(preamble.size(), 5u);  // three hint lines, two empty lines
  std::size_t statements = 0;
  for (const std::string& line : body) statements += line.find("Statement of Income and Expense") != std::string::npos;
  EXPECT_EQ(statements, 3u);  // the statement, the actual and the budgeted annualized ones
}

}  // namespace
}  // namespace brisko::budget
