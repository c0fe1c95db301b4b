// KVAP's report screen as a bookkeeper uses it, the program started on a data folder with a
// period of checks and invoices and driven by a UI script: two listings to the screen, then
// the same two on paper; and the screen itself on an X server.
#include <gtest/gtest.h>
#include <signal.h>

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <filesystem>
#include <set>

#include "payables/tests/payables_test_files.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"

namespace brisko::payables {
namespace {

namespace fs = std::filesystem;
using test::account;

// Counts how often a text occurs, so that a listing printed twice fails where a plain search would
// pass. The search goes on one character after each find, so overlapping finds count too: "aa" is
// in "aaa" twice.
int countWith(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Two paid checks and one unpaid invoice marked for payment, all in period 1, so that the check
// listing, the invoice listing and its part on selected invoices each have something to show.
void writeBooks(const testing::ProgramRun& kvap) {
  testing::writeFile(kvap.dataFile("KVGL.COA"),
                     test::bytesOf(std::vector{account("103", "Cash in Bank", 500000), account("520", "Rent")}));
  testing::writeFile(kvap.dataFile("KVAP.VND"), test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply"),
                                                                          test::vendor("BOLT", "Bolt Hardware")}));
  testing::writeFile(kvap.dataFile("KVAP.INV"),
                     test::bytesOf(std::vector{test::record("ACME", 10000, true), test::record("BOLT", 2500, true),
                                               test::record("ACME", 7000, false, true)}));
  // The period's break of 3 equals the number of records written above. A break beyond the records
  // makes the program refuse its period table at the start.
  PayablesCfgRec cfg = test::cfgWith(1, {3});
  cfg.CompanyName1 = "Acme Books";
  cfg.CashAccount = "103";
  cfg.ReportPrinter = "DEFAULT PRINTER";
  cfg.ReportFontName = "Courier New";
  cfg.ReportFontSize = 10;
  test::writeCfg(kvap.data(), cfg);
}

// Ticks the first two reports and prints them, with output 1 for the screen and 0 for paper. It
// stops at the click on Print because the two ways end differently: the screen's viewer has to be
// closed before the menu is used.
std::string runScript(int output) {
  return "menu Reports\n"
         "check ReportFrm\n"
         "click Check1(0) on ReportFrm\n"
         "click Check1(1) on ReportFrm\n"
         "click PrintType(" + std::to_string(output) + ") on ReportFrm\n"
         "click CmdPrint on ReportFrm\n";
}

TEST(KvapReports, TwoListingsOnScreenThenOnPaper) {
  testing::ProgramRun kvap("KVAP");
  writeBooks(kvap);
  const std::string screen =
      runScript(1) + "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvap.run(screen, "screen"), 0) << kvap.logText("screen");
  EXPECT_EQ(kvap.logText("screen"), "");
  // The listings shown on the screen are also left as text in the data folder, where they can be
  // counted.
  const std::string text = testing::readFile(kvap.dataFile("Temp.Txt"));
  EXPECT_EQ(countWith(text, "Check Listing For Acme Books"), 1) << text;
  EXPECT_EQ(countWith(text, "Invoice Listing For Acme Books"), 1) << text;
  EXPECT_EQ(countWith(text, "Invoices Selected for Payment"), 1) << text;

  const std::string record = (kvap.root() / "print.txt").string();
  // Set after the first run, so the record holds the paper run alone. Both runs work on the same
  // data folder.
  kvap.setEnv("BRISKO_PRINT_RECORD", record);
  ASSERT_EQ(kvap.run(runScript(0) + "menu \"File/Save and Exit\"\n", "paper"), 0) << kvap.logText("paper");
  const std::string printed = testing::readFile(record);
  // Both listings go out as one print job.
  EXPECT_EQ(countWith(printed, "doc \"KVAP Reports\""), 1) << printed;
  // The line break in front keeps the count to record lines that begin with "page ".
  EXPECT_EQ(countWith(printed, "\npage "), 2) << printed;  // each listing on a page of its own
  EXPECT_EQ(countWith(printed, "\"Check Listing For Acme Books"), 1);
  EXPECT_EQ(countWith(printed, "\"Invoice Listing For Acme Books"), 1);
  EXPECT_TRUE(print::testing::PrintedTextsFitInFile(record));
}

// The report screen (with the vendors of "Vendor Activity") and the chart screen on an X server,
// each photographed once it is up.
TEST(KvapReports, TheReportAndChartScreensOnTheXServer) {
  testing::XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  // Each script ends in "mark shown" and has no command to leave, so the window stays up for the
  // photograph.
  struct Shot {
    const char* script;
    const char* png;
  };
  const Shot shots[] = {{"menu Reports\ncheck ReportFrm\nclick Check1(5) on ReportFrm\nmark shown\n", "reportfrm.png"},
                        {"menu COA\ncheck CoaFrm\ntype {Home} into VScroll1 on CoaFrm\nmark shown\n", "coafrm.png"}};
  for (const Shot& shot : shots) {
    // Each screen gets a program and a data folder of its own, so the mark in the log cannot be
    // one left by the shot before.
    testing::ProgramRun kvap("KVAP");
    writeBooks(kvap);
    kvap.setEnv("QT_QPA_PLATFORM", "xcb");
    kvap.setEnv("DISPLAY", x.display());
    QProcess shown;
    ASSERT_TRUE(kvap.start(shown, shot.script, "shown"));
    // The program runs on its own here; its mark in the log tells that the script has got as far
    // as the screen.
    ASSERT_TRUE(testing::waitFor([&] { return kvap.logText("shown").find("mark\tshown\n") != std::string::npos; }))
        << kvap.logText("shown");
    const std::string png = (kvap.root() / shot.png).string();
    const QImage image = x.screenshot(png);
    ::kill(static_cast<pid_t>(shown.processId()), SIGKILL);
    // The killed process is waited for, so that it is gone before the QProcess and the run's
    // folder are.
    shown.waitForFinished(10000);
    // Without a grabber the whole test is skipped, the remaining shot with it.
    if (image.isNull()) GTEST_SKIP() << "no screen grabber";
    std::set<QRgb> colours;
    // Every seventh pixel in both directions is enough to tell a drawn window from a plain one.
    for (int y = 0; y < image.height(); y += 7) {
      for (int px = 0; px < image.width(); px += 7) colours.insert(image.pixel(px, y));
    }
    EXPECT_GT(colours.size(), 8u) << shot.png;  // a window with text, not an empty screen
    if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
      fs::create_directories(keep.toStdString());
      fs::copy_file(png, fs::path(keep.toStdString()) / shot.png, fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace brisko::payables
