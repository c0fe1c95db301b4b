// The bank reconciliation driven through KVGL on a real X display: the statement balance typed,
// a check marked outstanding, the reconciliation printed (a PDF, no printer installed, looked
// at as a picture), the screen closed with KVGL.REC written line by line; another account
// reconciled into its own file.
#include <gtest/gtest.h>
#include <signal.h>

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <filesystem>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"
#include "platform/testing/screenshot.h"
#include "platform/testing/xvfb_display.h"

namespace brisko::ledger {
namespace {

namespace fs = std::filesystem;
using fixture::account;
using fixture::entry;
using testing::readFile;
using testing::writeFile;

// Returns what the tool printed, or an empty string if it could not be started or ran longer than
// a minute. The exit code is not looked at, so callers must check the output itself.
std::string runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

// Sets up a one-period ledger and an environment in which KVGL draws on its own X display and
// prints to a PDF. x_ is declared before kvgl_ so that the display is destroyed after the
// program's run.
class KvglBankRecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (x_.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
    PeriodBreaks breaks;
    breaks[1] = 4;
    // All four records lie in period 1. Account 103 ends at 500.00 forward - 125.00 + 500.00 =
    // 875.00, the figure the reconciliation has to reach.
    e2e::writeLedger(kvgl_.data(),
                     {account("103 ", "Bank", 1, 1, 0, 50000), account("400 ", "Sales", 3, 1, 0),
                      account("600 ", "Rent", 6, 1, 0), account("1010", "Savings", 1, 1, 0)},
                     {entry("600 ", 12500, "Rent", "1001", 5), entry("103 ", -12500, "Rent", "1001", 5),
                      entry("103 ", 50000, "Sales", "DEP", 6), entry("400 ", -50000, "Sales", "DEP", 6)},
                     breaks, 1);
    // The settings are read back and changed, not built anew, so that the period and breaks
    // written above are kept.
    LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
    cfg.ReportPrinter = "DEFAULT PRINTER";
    cfg.ReportFontName = "Courier New";
    cfg.ReportFontSize = 10;
    e2e::writeCfg(kvgl_.data(), cfg);
    // No printer here: the job becomes a PDF, "opened" by a stand-in for the desktop's viewer.
    const fs::path bin = kvgl_.root() / "bin";
    fs::create_directories(bin);
    writeFile((bin / "xdg-open").string(), "#!/bin/sh\nexit 0\n");
    // The script has to be executable, or it could not be started as the viewer.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    kvgl_.setEnv("QT_QPA_PLATFORM", "xcb");
    kvgl_.setEnv("DISPLAY", x_.display());
    // Nothing in this setup creates the socket, so CUPS has no server to list printers from,
    // whatever the machine has installed.
    kvgl_.setEnv("CUPS_SERVER", (kvgl_.root() / "no-cups.sock").string());
    kvgl_.setEnv("BRISKO_OPEN_COMMAND", (bin / "xdg-open").string());
  }
  testing::XvfbDisplay x_;
  testing::ProgramRun kvgl_{"KVGL"};
};

// The steps both runs begin with. The doubled backslash hands the script the two characters \t,
// which stand for the tabs between the columns of the list item.
constexpr const char* kMark =
    "menu \"Bank Reconciliation\"\n"
    "check BankRecFrm\n"
    "type \"1000{Enter}\" into NumTxt(0) on BankRecFrm\n"
    "click CheckLst item \"1001 \\t01/05/06\\t125.00\" on BankRecFrm\n";

TEST_F(KvglBankRecTest, AStatementReconciledPrintedAndKept) {
  // The screen as the bookkeeper sees it, then the program is stopped: nothing is saved.
  {
    QProcess p;
    ASSERT_TRUE(kvgl_.start(p, std::string(kMark) + "mark shown\n", "look"));
    // A script error ends the wait too, so a broken step does not use up the full two minutes.
    const bool shown = testing::waitFor(
        [&] {
          const std::string log = kvgl_.logText("look");
          return log.find("mark\tshown\n") != std::string::npos || log.find("script-error") != std::string::npos;
        },
        120000);
    if (shown) testing::takeScreenshot(x_.display(), (kvgl_.root() / "bankrec.png").string());
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    // The killed program must be gone before the next run opens the same data folder.
    p.waitForFinished(10000);
  }
  EXPECT_EQ(kvgl_.logText("look").find("script-error"), std::string::npos) << kvgl_.logText("look");

  // The report is printed before the account is changed, because it must show 103. Moving on to
  // 1010 then leaves the first reconciliation in KVGL.REC and puts the second in 1010.REC.
  ASSERT_EQ(kvgl_.run(std::string(kMark) +
                          "click CmdPrint on BankRecFrm\n"
                          "type \"1010{Tab}\" into BankTxt on BankRecFrm\n"
                          "type \"5{Enter}\" into NumTxt(0) on BankRecFrm\n"
                          "menu \"File/Save and Exit\"\n",
                      "rec", 120000),
            0)
      << kvgl_.logText("rec");
  EXPECT_EQ(kvgl_.logText("rec"), "");
  const std::vector<std::string> lines = e2e::splitLines(readFile(kvgl_.dataFile("KVGL.REC")));
  // The sixth line holds the statement balance, typed as 1000 and stored with two decimals. The
  // outstanding check comes last, with real tabs between its columns.
  const std::vector<std::string> expected = {"\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"1000.00\"", "\"\"", "\"\"",
                                             "\"\"", "\"\"", "\"\"", "\"1001 \t01/05/06\t125.00\""};
  EXPECT_EQ(lines, expected);
  // The split lines no longer carry their line ends, so CRLF is checked on the raw file.
  EXPECT_NE(readFile(kvgl_.dataFile("KVGL.REC")).find("\r\n"), std::string::npos);
  EXPECT_EQ(e2e::splitLines(readFile(kvgl_.dataFile("1010.REC"))).at(5), "\"5.00\"");

  std::string pdf;
  // The test does not rely on the name the program gives the PDF and searches by extension.
  for (const auto& e : fs::directory_iterator(kvgl_.data())) {
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  }
  ASSERT_FALSE(pdf.empty()) << "no PDF in the data folder";
  const std::string text = runTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // The statement's 1,000.00 less the outstanding 125.00 is 875.00, equal to the ledger's balance,
  // which is why the report says the account is balanced.
  for (const char* shown : {"Bank Reconciliation for Lakeside Books", "For Period Ending January 31, 2006", "Balance from Bank Statement:", "1,000.00",
                            "Less Outstanding Checks:", "GL Balance for Account: 103", "875.00",
                            "Account is balanced.", "Outstanding Checks:", "1001", "01/05/06", "125.00"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
  }
  const std::string png = (kvgl_.root() / "bankrec-print").string();
  // With -singlefile pdftoppm adds no page number, so the picture's name is known: the given path
  // plus ".png".
  runTool("pdftoppm", {"-png", "-r", "80", "-singlefile", QString::fromStdString(pdf), QString::fromStdString(png)});
  // A null image means the file is absent or cannot be decoded, so this also catches a failed
  // pdftoppm. What the picture shows is not compared.
  EXPECT_FALSE(QImage(QString::fromStdString(png + ".png")).isNull());
  // Setting BRISKO_E2E_KEEP to a folder keeps the picture for a person to look at; a copy from an
  // earlier run is replaced.
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    fs::create_directories(keep.toStdString());
    fs::copy_file(png + ".png", fs::path(keep.toStdString()) / "bankrec-print.png", fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace brisko::ledger
