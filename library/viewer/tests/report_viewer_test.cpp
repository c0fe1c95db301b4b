/*
 * Checks the report viewer from reading the file to the printed page. Printing runs against a
 * recording backend that turns each device action into a line of text, and the tests compare those
 * lines, positions included. Message boxes and the copies question are answered by a
 * RecordingResponder, which must exist before the call that opens them. The clipboard and window
 * geometry are read back from Qt itself.
 */
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <fstream>

#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "library/viewer/report_printing.h"
#include "library/viewer/report_text.h"
#include "library/viewer/report_viewer.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/testing/print_record_check.h"

namespace {

using brisko::dialogs::DialogAnswer;
using brisko::dialogs::RecordingResponder;
using brisko::prn::printState;
using namespace brisko::viewer;

// Puts the recording backend into the process-wide print state for each test. Its callback writes
// to this fixture's record_, so the system backend has to be back before the fixture goes away.
class ReportViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printState().backend =
        brisko::prn::recordingBackend([this](const std::string& l) { record_.push_back(l); });
  }
  void TearDown() override {
    // The device is let go while the backend it was opened with is still in place.
    brisko::prn::releaseDevice();
    printState().backend = brisko::prn::systemBackend();
  }

  std::vector<std::string> only(const char* prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : record_) {
      // rfind with position 0 can match only at the start, so this is a test for the prefix.
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }

  static std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
    return lines;
  }

  std::vector<std::string> record_;
};

TEST_F(ReportViewerTest, ReadsTheReportFileUpToTheLimit) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("TEMP.TXT").toStdString();
  // Written in binary so the bytes stay as given: a Windows-1252 accented letter, an empty line
  // and a last line without an ending.
  std::ofstream(path, std::ios::binary) << "Caf\xe9\r\nTotal  12.00\r\n\r\nlast";
  EXPECT_EQ(readReportLines(path, 100),
            (std::vector<std::string>{"Caf\xe9", "Total  12.00", "", "last"}));
  // A limit of 2 cuts the four lines to two, and a missing file gives no lines instead of an
  // error.
  EXPECT_EQ(readReportLines(path, 2).size(), 2u);
  EXPECT_TRUE(readReportLines(dir.filePath("none").toStdString(), 100).empty());
}

// The single byte E9 must arrive as the Unicode letter, which is C3 A9 in the expected UTF-8 text.
TEST_F(ReportViewerTest, CopiesUnicodeTextWithLineEnds) {
  ReportViewer viewer({"Caf\xe9 na\xefve", "Second", "Third"}, "DEFAULT PRINTER", 2, nullptr);
  viewer.command(101)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("Caf\xc3\xa9 na\xc3\xafve\r\nSecond\r\nThird\r\n"));
  viewer.list()->item(2)->setSelected(true);
  viewer.command(102)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Third\r\n");
  // Copying an empty selection empties the clipboard, so "Third" must be gone.
  viewer.list()->clearSelection();
  viewer.command(102)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

// Checks the key and its scope as set on each action; no key is pressed.
TEST_F(ReportViewerTest, KeysBelongToTheViewerWindowOnly) {
  ReportViewer viewer({"x"}, "DEFAULT PRINTER", 2, nullptr);
  struct Case {
    int command;
    QKeySequence key;
  };
  const Case cases[] = {{101, QKeySequence(Qt::CTRL | Qt::Key_C)},
                        {102, QKeySequence(Qt::CTRL | Qt::Key_S)},
                        {106, QKeySequence(Qt::Key_F10)},
                        {107, QKeySequence(Qt::Key_F1)}};
  for (const Case& c : cases) {
    ASSERT_NE(viewer.command(c.command), nullptr);
    EXPECT_EQ(viewer.command(c.command)->shortcut(), c.key);
    EXPECT_EQ(viewer.command(c.command)->shortcutContext(), Qt::WindowShortcut);
  }
}

TEST_F(ReportViewerTest, PrintsSelectedLinesOneBelowTheOther) {
  ReportViewer viewer(numbered(10), "DEFAULT PRINTER", 2, nullptr);
  // Rows 2, 6 and 7 are apart on purpose: they must print on consecutive lines, without gaps for
  // the rows between.
  for (int row : {2, 6, 7}) viewer.list()->item(row)->setSelected(true);
  viewer.command(104)->trigger();
  // 10 points: lines 100 units high, starting two lines down.
  EXPECT_EQ(only("text"), (std::vector<std::string>{"text 0 200 left \"Line 3\"",
                                                    "text 0 300 left \"Line 7\"",
                                                    "text 0 400 left \"Line 8\""}));
  // A finished print leaves no device open.
  EXPECT_EQ(printState().device, nullptr);
}

// The empty record shows that the notice comes before any job is begun.
TEST_F(ReportViewerTest, PrintingNothingSelectedSaysSo) {
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  ReportViewer viewer(numbered(3), "DEFAULT PRINTER", 2, nullptr);
  viewer.command(104)->trigger();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Nothing selected");
  EXPECT_TRUE(record_.empty());
}

// The answer 2 asks for two copies. They must appear as two documents of one copy each; a device
// count of 2 would give four. The blanks after the printer name are there to be trimmed.
TEST_F(ReportViewerTest, EachCopyIsOneJobThatTheDevicePrintsOnce) {
  RecordingResponder responder;
  responder.then(DialogAnswer::accept("2"));
  printReportLines(numbered(60), nullptr, "Office   ", 2);
  EXPECT_EQ(only("doc"), (std::vector<std::string>{"doc \"Brisko Report Viewer\" copies 1",
                                                   "doc \"Brisko Report Viewer\" copies 1"}));
  // 64 lines a page: after line 58 fewer than five are left, so page 2 starts with its number.
  const std::vector<std::string> heads = only("text 0 0 ");
  // Body text of page 1 starts two lines down, so only page headings stand at 0 0.
  EXPECT_EQ(heads, (std::vector<std::string>{"text 0 0 left \" PAGE 2\"",
                                             "text 0 0 left \" PAGE 2\""}));
  EXPECT_EQ(only("page").size(), 4u);
  EXPECT_EQ(only("enddoc").size(), 2u);
  EXPECT_EQ(printState().device, nullptr);
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(record_));
}

TEST_F(ReportViewerTest, PayrollPrintsLandscapeInEightPoints) {
  printReportLines({"Gross"}, nullptr, "DEFAULT PRINTER", 0);
  ASSERT_FALSE(record_.empty());
  // Wider than high, which is landscape.
  EXPECT_NE(record_[0].find("paper 6600 5100"), std::string::npos) << record_[0];
  EXPECT_EQ(only("font").at(0).rfind("font \"Courier New\" 66 ", 0), 0u);
  // 8 points: 66 high, lines of 79 units.
  EXPECT_EQ(only("text"), std::vector<std::string>{"text 0 158 left \"Gross\""});
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(record_));
}

// Program 1 takes the owner's frame as it is, program 0 the screen's width with the frame's
// height. The frame is read after show() because the window system may add borders then.
TEST_F(ReportViewerTest, CoversItsOwnerOrPayrollsWholeScreenWidth) {
  QWidget owner;
  owner.setGeometry(100, 80, 640, 480);
  owner.show();
  const QRect ownerFrame = owner.frameGeometry();
  ReportViewer ledger({"x"}, "DEFAULT PRINTER", 1, &owner);
  EXPECT_EQ(ledger.geometry(), ownerFrame);
  ReportViewer payroll({"x"}, "DEFAULT PRINTER", 0, &owner);
  const QRect screen = owner.screen()->geometry();
  EXPECT_EQ(payroll.geometry(),
            QRect(screen.left(), screen.top(), screen.width(), ownerFrame.height()));
}

// The file holds one line in both rounds, so only the count passed in can bring up the notice.
TEST_F(ReportViewerTest, TooLongAReportIsNoticed) {
  QTemporaryDir dir;
  std::ofstream(dir.filePath("TEMP.TXT").toStdString()) << "one\r\n";
  for (std::int32_t count : {32700, 32701}) {
    RecordingResponder responder;
    responder.then(DialogAnswer::enter());
    // VIEWREPORT blocks in its own event loop, so the closing is queued beforehand and runs once
    // that loop turns.
    QTimer::singleShot(0, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    std::string folder = dir.path().toStdString() + "/", printer = "DEFAULT PRINTER", unused;
    VIEWREPORT(nullptr, folder, count, printer, unused, 2);
    EXPECT_EQ(responder.shown().size(), count > 32700 ? 1u : 0u) << count;
  }
}

}  // namespace
