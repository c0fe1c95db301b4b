// KVAP's registers as a bookkeeper uses them, the program started on a data folder and driven
// by a UI script: invoices typed, one numbered by "+", one marked, one paid by hand, a quick
// check to a new payee; marked invoices paid by printed checks and one check voided; started
// again under an X server, the registers show what is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <filesystem>
#include <cmath>
#include <set>
#include <sstream>

#include "payables/tests/payables_test_files.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/print/testing/recorded_texts.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"

namespace brisko::payables {
namespace {

namespace fs = std::filesystem;
using test::account;

// Starts `kvap` again on the X server `x` with `script`, which ends in "mark shown", and
// photographs the screen then; the picture is kept in BRISKO_E2E_KEEP when that is set. A
// null picture when the server has no grabber.
QImage photograph(testing::ProgramRun& kvap, testing::XvfbDisplay& x, const std::string& script,
                  const std::string& name) {
  kvap.setEnv("QT_QPA_PLATFORM", "xcb");
  kvap.setEnv("DISPLAY", x.display());
  QProcess again;
  EXPECT_TRUE(kvap.start(again, script, name));
  EXPECT_TRUE(testing::waitFor([&] { return kvap.logText(name).find("mark\tshown\n") != std::string::npos; }))
      << kvap.logText(name);
  const std::string png = (kvap.root() / (name + ".png")).string();
  const QImage image = x.screenshot(png);
  ::kill(static_cast<pid_t>(again.processId()), SIGKILL);
  again.waitForFinished(10000);
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty() && !image.isNull()) {
    fs::create_directories(keep.toStdString());
    fs::copy_file(png, fs::path(keep.toStdString()) / (name + ".png"), fs::copy_options::overwrite_existing);
  }
  return image;
}

// A window with text, not an empty screen.
std::size_t coloursOf(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7) {
    for (int px = 0; px < image.width(); px += 7) colours.insert(image.pixel(px, y));
  }
  return colours.size();
}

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
  const QImage image =
      photograph(kvap, x, "menu Invoices\ncheck InvFrm\ntype {Home} into VScroll1 on InvFrm\nmark shown\n", "invfrm");
  if (image.isNull()) GTEST_SKIP() << "no screen grabber";
  EXPECT_GT(coloursOf(image), 8u);
}

// "&Print Cks" as a bookkeeper runs it: the starting number accepted, the print dialog
// accepted, one check per vendor in the print record with its words and payee, the invoices
// paid on file and the counter moved; the first check voided with V on the check register; a
// quick check from there by "Save && &Print " whose print dialog is cancelled. Started again
// under an X server, the check register is photographed.
TEST(KvapRegister, PrintCksPrintsAndRecordsTheMarkedInvoicesAndAVoidReturnsThem) {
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
      "menu \"Checks and Deposits\"\n"
      "check CheckFrm\n"
      "type {Home} into VScroll1 on CheckFrm\n"
      "type V into VScroll1 on CheckFrm\n"
      "answer Yes\n"
      "check CheckFrm\n"
      "click CmdQCheck on CheckFrm\n"
      "type \"John Smith\" into Text(0) on QCheck\n"
      "type 25 into Text(6) on QCheck\n"
      "click CmdPrint on QCheck\n"
      "cancel\n"
      "click CmdCancel on QCheck\n"
      "check CheckFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvap.run(script, "run"), 0) << kvap.logText("run");
  EXPECT_NE(kvap.logText("run").find("Void check number 1001, mark for payment, and update check and invoice "
                                     "listings?"),
            std::string::npos)
      << kvap.logText("run");
  const std::string printed = testing::readFile(record);
  EXPECT_NE(printed.find("doc \"KVAP Checks\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("page 2"), std::string::npos);
  EXPECT_EQ(printed.find("page 3"), std::string::npos);
  for (const char* text : {"\"One Hundred", "\"Seventy Five", "\"Acme Supply\"", "\"Bolt Hardware\"",
                           "\"Check 1001\"", "\"Check 1002\""}) {
    EXPECT_NE(printed.find(text), std::string::npos) << text;
  }
  const std::vector<PayablesInvRec> inv = test::readInv(kvap.dataFile("KVAP.INV"));
  ASSERT_EQ(inv.size(), 5u);
  // ACME's check voided: its invoice unpaid and marked again, the void line keeps the number.
  EXPECT_EQ(inv[0].CheckNumber, "     ");
  EXPECT_EQ(inv[0].CheckDate, 0);
  EXPECT_EQ(inv[0].Marked, -1);
  EXPECT_EQ(inv[1].CheckNumber, "1002 ");
  EXPECT_EQ(inv[1].Marked, 0);
  EXPECT_NE(inv[1].CheckDate, 0);
  EXPECT_EQ(inv[2].CheckDate, 0);
  EXPECT_EQ(inv[3].InvoiceNumber, "*VOIDED CHECK*");
  EXPECT_EQ(inv[3].CheckNumber, "1001 ");
  EXPECT_EQ(inv[3].Amount, Currency());
  // The quick check whose print dialog was cancelled stays stored; the data was reloaded.
  EXPECT_EQ(inv[4].VendorCode, "SMITHJOHN ");
  EXPECT_EQ(inv[4].CheckNumber, "1003 ");
  const PayablesCfgRec saved = test::readCfg(kvap.data());
  EXPECT_EQ(saved.NextCheckNumber, "1004 ");
  EXPECT_EQ(saved.PeriodBreaks[1], 5);

  // Started again on an X server: the voided invoice marked in the invoice register, and the
  // check register photographed.
  testing::XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  const QImage image = photograph(kvap, x,
                                  "menu Invoices\ncheck InvFrm\nmenu \"Checks and Deposits\"\ncheck CheckFrm\n"
                                  "type {Home} into VScroll1 on CheckFrm\nmark shown\n",
                                  "checkfrm");
  if (image.isNull()) GTEST_SKIP() << "no screen grabber";
  EXPECT_GT(coloursOf(image), 8u);
}

// A quick check of 12.34 typed into the amount box, saved and printed on check form 5 in a US
// office: the record holds 12.34, and the check reads it in figures and in words.
TEST(KvapRegister, AQuickCheckTypedWithCentsIsStoredAndPrintedWithThem) {
  testing::ProgramRun kvap("KVAP");
  testing::writeFile(kvap.dataFile("KVGL.COA"),
                     test::bytesOf(std::vector{account("103", "Cash in Bank", 500000), account("520", "Rent")}));
  PayablesCfgRec cfg = test::cfgWith(1, {0});
  cfg.NextCheckNumber = "1001";
  cfg.CheckType = 5;
  cfg.FormsPrinter = "DEFAULT PRINTER";
  cfg.FormsFontName = "Arial";
  cfg.FormsFontSize = 10;
  test::writeCfg(kvap.data(), cfg);
  const std::string record = (kvap.root() / "print.txt").string();
  kvap.setEnv("BRISKO_PRINT_RECORD", record);
  ASSERT_EQ(kvap.run("menu \"File/Quick Check\"\n"
                     "type \"John Smith\" into Text(0) on QCheck\n"
                     "type 12.34 into Text(6) on QCheck\n"
                     "click CmdPrint on QCheck\n"
                     "menu \"File/Save and Exit\"\n",
                     "quick"),
            0)
      << kvap.logText("quick");
  EXPECT_EQ(kvap.logText("quick").find("script-error"), std::string::npos) << kvap.logText("quick");
  const std::vector<PayablesInvRec> inv = test::readInv(kvap.dataFile("KVAP.INV"));
  ASSERT_EQ(inv.size(), 1u);
  EXPECT_EQ(inv[0].Amount, Currency::fromCents(1234));
  EXPECT_EQ(inv[0].CheckNumber, "1001 ");

  std::vector<std::string> lines;
  std::istringstream in(testing::readFile(record));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Form 5: the words at 1368 on line 6900, the figures ending at 10932 on the date line 7560.
  const auto words = print::testing::recordedTexts(lines, "Twelve and 34/100 Dollars");
  ASSERT_EQ(words.size(), 1u) << testing::readFile(record);
  EXPECT_EQ(words[0].x, std::lround(1368 / 2.4) - 100);
  EXPECT_EQ(words[0].y, std::lround(6900 / 2.4) - 100);
  const auto figures = print::testing::recordedTexts(lines, "$12.34");
  ASSERT_EQ(figures.size(), 1u) << testing::readFile(record);
  EXPECT_EQ(figures[0].align, "right");
  EXPECT_EQ(figures[0].right(), std::lround(10932 / 2.4) - 100);
  EXPECT_EQ(figures[0].y, std::lround(7560 / 2.4) - 100);
  EXPECT_TRUE(print::testing::PrintedTextsFit(lines));
}

}  // namespace
}  // namespace brisko::payables
