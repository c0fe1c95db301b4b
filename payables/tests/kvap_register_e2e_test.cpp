// KVAP's invoice register as a bookkeeper uses it, the program started on a data folder and
// driven by a UI script under its own X server: invoices typed, one numbered by "+", one
// marked, one paid by hand, a quick check to a new payee; started again, the register shows
// what is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <filesystem>
#include <set>

#include "payables/tests/payables_test_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"

namespace brisko::payables {
namespace {

namespace fs = std::filesystem;
using test::account;

TEST(KvapRegister, ABookkeepersInvoicesChecksAndQuickCheckSurviveARestart) {
  testing::XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  testing::ProgramRun kvap("KVAP");
  testing::writeFile(kvap.dataFile("KVGL.COA"),
                     test::bytesOf(std::vector{account("103", "Cash in Bank", 500000), account("520", "Rent")}));
  testing::writeFile(kvap.dataFile("KVAP.VND"), test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply"),
                                                                          test::vendor("BOLT", "Bolt Hardware")}));
  PayablesCfgRec cfg = test::cfgWith(1, {0});
  cfg.NextCheckNumber = "1001";
  test::writeCfg(kvap.data(), cfg);

  const std::string script =
      "menu Invoices\n"
      "check InvFrm\n"
      "type \"ACME{Enter}{Enter}{Enter}1001{Enter}520{Enter}100{Enter}\" into Text(1) on InvFrm\n"
      "type \"{Enter}{Enter}{Enter}+{Enter}50{Enter}\" into Text(1) on InvFrm\n"
      "type \"BOLT{Enter}{Enter}{Enter}B-7{Enter}{Enter}75{Enter}\" into Text(1) on InvFrm\n"
      "check InvFrm\n"
      "click CmdIns on InvFrm\n"
      "type {Home} into VScroll1 on InvFrm\n"
      "type * into VScroll1 on InvFrm\n"
      "click CmdManual on InvFrm\n"
      "input 1001\n"
      "click CmdQCheck on InvFrm\n"
      "type \"John Smith\" into Text(0) on QCheck\n"
      "type 25 into Text(6) on QCheck\n"
      "click CmdSave on QCheck\n"
      "check InvFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvap.run(script, "bookkeeper"), 0) << kvap.logText("bookkeeper");
  EXPECT_EQ(kvap.logText("bookkeeper"),
            "input\tKVAP\t\tPress <Enter> to accept the check number below or enter a new number. The check and "
            "invoice lists will be updated.\\nVendor: ACME\\nInvoice: 1002          \n");

  const std::vector<PayablesInvRec> inv = test::readInv(kvap.dataFile("KVAP.INV"));
  ASSERT_EQ(inv.size(), 4u);
  EXPECT_EQ(inv[0].InvoiceNumber, fixedText("1001", 14));
  EXPECT_EQ(inv[0].Marked, -1);
  EXPECT_EQ(inv[1].InvoiceNumber, fixedText("1002", 14));  // numbered by "+"
  EXPECT_EQ(inv[1].CheckNumber, "1001 ");
  EXPECT_NE(inv[1].CheckDate, 0);
  EXPECT_EQ(inv[2].VendorCode, "BOLT      ");
  EXPECT_EQ(inv[2].Amount, Currency::fromCents(7500));
  EXPECT_EQ(inv[3].VendorCode, "SMITHJOHN ");
  EXPECT_EQ(inv[3].CheckNumber, "1002 ");
  EXPECT_EQ(inv[3].Amount, Currency::fromCents(2500));
  const PayablesCfgRec saved = test::readCfg(kvap.data());
  EXPECT_EQ(saved.NextCheckNumber, "1003 ");
  EXPECT_EQ(saved.PeriodBreaks[1], 4);
  const std::string vnd = testing::readFile(kvap.dataFile("KVAP.VND"));
  ASSERT_EQ(vnd.size(), 3 * VendorRec::kLength);
  EXPECT_NE(vnd.find("SMITHJOHN "), std::string::npos);

  // Started again, on the X server (typing stays headless: a window there is activated late,
  // and keys typed meanwhile would miss the box they follow): two unpaid invoices, the marked
  // one's amount to pay.
  kvap.setEnv("QT_QPA_PLATFORM", "xcb");
  kvap.setEnv("DISPLAY", x.display());
  QProcess again;
  ASSERT_TRUE(kvap.start(again, "menu Invoices\ncheck InvFrm\ntype {Home} into VScroll1 on InvFrm\nmark shown\n", "again"));
  ASSERT_TRUE(testing::waitFor([&] { return kvap.logText("again").find("mark\tshown\n") != std::string::npos; }))
      << kvap.logText("again");
  const std::string png = (kvap.root() / "invfrm.png").string();
  const QImage image = x.screenshot(png);
  ::kill(static_cast<pid_t>(again.processId()), SIGKILL);
  again.waitForFinished(10000);
  if (image.isNull()) GTEST_SKIP() << "no screen grabber";
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7) {
    for (int px = 0; px < image.width(); px += 7) colours.insert(image.pixel(px, y));
  }
  EXPECT_GT(colours.size(), 8u);  // a window with text, not an empty screen
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    fs::create_directories(keep.toStdString());
    fs::copy_file(png, fs::path(keep.toStdString()) / "invfrm.png", fs::copy_options::overwrite_existing);
  }
}

// "&Print Cks" as a bookkeeper runs it: the starting number accepted, the print dialog
// accepted, one check per vendor in the print record with its words and payee, the invoices
// paid on file and the counter moved; then a quick check by "Save && &Print " whose print
// dialog is cancelled.
TEST(KvapRegister, PrintCksPrintsAndRecordsTheMarkedInvoices) {
  testing::ProgramRun kvap("KVAP");
  testing::writeFile(kvap.dataFile("KVGL.COA"),
                     test::bytesOf(std::vector{account("103", "Cash in Bank", 500000), account("520", "Rent")}));
  testing::writeFile(kvap.dataFile("KVAP.VND"), test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply"),
                                                                          test::vendor("BOLT", "Bolt Hardware")}));
  testing::writeFile(kvap.dataFile("KVAP.INV"),
                     test::bytesOf(std::vector{test::record("ACME", 10000, false, true),
                                               test::record("BOLT", 7500, false, true),
                                               test::record("ACME", 2500, false, false)}));
  PayablesCfgRec cfg = test::cfgWith(1, {3});
  cfg.NextCheckNumber = "1001";
  cfg.CheckType = 4;
  cfg.FormsPrinter = "Checks";
  cfg.FormsFontName = "Arial";
  cfg.FormsFontSize = 10;
  test::writeCfg(kvap.data(), cfg);
  const std::string record = (kvap.root() / "print.txt").string();
  kvap.setEnv("BRISKO_PRINT_RECORD", record);

  const std::string script =
      "menu Invoices\n"
      "check InvFrm\n"
      "click CmdPrint on InvFrm\n"
      "input 1001\n"
      "choose 1\n"
      "check InvFrm\n"
      "click CmdQCheck on InvFrm\n"
      "type \"John Smith\" into Text(0) on QCheck\n"
      "type 25 into Text(6) on QCheck\n"
      "click CmdPrint on QCheck\n"
      "cancel\n"
      "click CmdCancel on QCheck\n"
      "check InvFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvap.run(script, "run"), 0) << kvap.logText("run");
  const std::string printed = testing::readFile(record);
  EXPECT_NE(printed.find("doc \"KVAP Checks\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("page 2"), std::string::npos);
  EXPECT_EQ(printed.find("page 3"), std::string::npos);
  for (const char* text : {"\"One Hundred", "\"Seventy Five", "\"Acme Supply\"", "\"Bolt Hardware\"",
                           "\"Check 1001\"", "\"Check 1002\""}) {
    EXPECT_NE(printed.find(text), std::string::npos) << text;
  }
  const std::vector<PayablesInvRec> inv = test::readInv(kvap.dataFile("KVAP.INV"));
  // The quick check whose print dialog was cancelled stays stored; the data was reloaded.
  ASSERT_EQ(inv.size(), 4u);
  EXPECT_EQ(inv[3].VendorCode, "SMITHJOHN ");
  EXPECT_EQ(inv[3].CheckNumber, "1003 ");
  EXPECT_EQ(inv[0].CheckNumber, "1001 ");
  EXPECT_EQ(inv[1].CheckNumber, "1002 ");
  EXPECT_EQ(inv[0].Marked, 0);
  EXPECT_NE(inv[0].CheckDate, 0);
  EXPECT_EQ(inv[2].CheckDate, 0);
  EXPECT_EQ(test::readCfg(kvap.data()).NextCheckNumber, "1004 ");
}

}  // namespace
}  // namespace brisko::payables
