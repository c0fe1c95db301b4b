// A payables period closed into the ledger as a bookkeeper does it: a vendor added, two
// invoices entered, marked and paid by a printed check, "Start a New Period" into a new ledger
// period; the ledger's files then hold the check and the bank line, and KVGL shows them.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <filesystem>

#include "formats/ledger/ledger_cfg.h"
#include "payables/tests/payables_test_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"
#include "runtime/day_date.h"

namespace brisko {
namespace {

using brisko::testing::ProgramRun;
using brisko::testing::readFile;
using payables::test::account;

// The flow runs in one order: the data files are seeded, KVAP runs to its end and closes them, the
// bytes it left are checked, and then KVGL opens the same folder.
TEST(PayablesPosting, APrintedCheckReachesANewLedgerPeriod) {
  ProgramRun kvap("KVAP");
  const std::string data = kvap.data();
  testing::writeFile(data + "KVGL.COA", payables::test::bytesOf(std::vector{
                                            account("103", "Cash in Bank", 500000), account("310", "Payables"),
                                            account("530", "Hardware")}));
  // Two balanced pairs, 1000 and -1000, then 2000 and -2000, so the old entries sum to zero and
  // fill records 0 to 3.
  testing::writeFile(data + "KVGL.TRN",
                     payables::test::bytesOf(std::vector{payables::test::entry("103", 1000),
                                                         payables::test::entry("530", -1000),
                                                         payables::test::entry("103", 2000),
                                                         payables::test::entry("530", -2000)}));
  LedgerCfgRec ledger = LedgerCfgRec::defaults();
  ledger.CurrentPeriod = 1;
  // The break equals the number of entries already in KVGL.TRN. The posted lines are therefore
  // expected right behind the fourth record and belong to the next period.
  ledger.PeriodBreaks[1] = 4;
  const std::vector<std::uint8_t> ledgerRaw = ledger.encode();
  testing::writeFile(data + "KVGL.CFG", std::string(ledgerRaw.begin(), ledgerRaw.end()));
  PayablesCfgRec cfg = payables::test::cfgWith(1, {0});
  cfg.NextCheckNumber = "2201";
  cfg.CheckType = 4;
  cfg.FormsPrinter = "Checks";
  cfg.FormsFontName = "Arial";
  cfg.FormsFontSize = 10;
  payables::test::writeCfg(data, cfg);
  const std::string record = (kvap.root() / "print.txt").string();
  kvap.setEnv("BRISKO_PRINT_RECORD", record);

  // The first invoice names account 530 and 80; the second leaves the account field with Enter
  // alone and types 19.95. The two add up to 99.95, the amount that the check and the ledger lines
  // below must show.
  ASSERT_EQ(kvap.run("menu Vendors\n"
                     "type \"Bolt Hardware\" into Name1Txt on VndFrm\n"
                     "type BOLT into CodeTxt on VndFrm\n"
                     "type 530 into DefAcctTxt on VndFrm\n"
                     "click CmdSave on VndFrm\n"
                     "menu Invoices\n"
                     "type \"BOLT{Enter}{Enter}{Enter}B-7{Enter}530{Enter}80{Enter}\" into Text(1) on InvFrm\n"
                     "type \"{Enter}{Enter}{Enter}B-8{Enter}{Enter}19.95{Enter}\" into Text(1) on InvFrm\n"
                     "click CmdIns on InvFrm\n"
                     "type {Home} into VScroll1 on InvFrm\n"
                     "type * into VScroll1 on InvFrm\n"
                     "type * into VScroll1 on InvFrm\n"
                     "click CmdPrint on InvFrm\n"
                     "input 2201\n"
                     "choose 1\n"
                     "menu \"File/Start a New Period\"\n"
                     "answer New\n"
                     "answer enter\n"
                     "menu \"File/Save and Exit\"\n",
                     "close", 60000),
            0)
      << kvap.logText("close");
  EXPECT_NE(readFile(record).find("Ninety Nine and 95/100 Dollars"), std::string::npos) << readFile(record);

  const std::string trn = readFile(data + "KVGL.TRN");
  // Four old records and two posted ones, 52 bytes each. This must be an ASSERT, because substr on
  // a shorter file would throw instead of reporting the log.
  ASSERT_EQ(trn.size(), 6u * 52) << kvap.logText("close");
  const DayNumber today = brisko::today();
  // The date is four bytes, low byte first. The upper two are written as zero, which holds for day
  // numbers up to 65535.
  const std::string todayBytes = {static_cast<char>(today & 0xff), static_cast<char>((today >> 8) & 0xff), '\0', '\0'};
  // Twenty-one characters of padded text, then five of reference: "2201 " is the check number
  // typed in the script.
  EXPECT_EQ(trn.substr(4 * 52, 26), "Bolt Hardware        2201 ");
  // Four bytes of date, four of account and eight of amount. Hex 0f404c is 999500, which is 99.95
  // in ten-thousandths. The explicit length 8 keeps the zero bytes that would otherwise end the
  // literal.
  EXPECT_EQ(trn.substr(4 * 52 + 30, 16), todayBytes + "530 " + std::string("\x4c\x40\x0f\0\0\0\0\0", 8));
  EXPECT_EQ(trn.substr(5 * 52, 26), "Bank Balance Change  BalCh");
  // The same amount negated in two's complement, -999500, so the two posted lines cancel out.
  EXPECT_EQ(trn.substr(5 * 52 + 30, 16), todayBytes + "103 " + std::string("\xb4\xbf\xf0\xff\xff\xff\xff\xff", 8));
  const std::string cfgAfter = readFile(data + "KVGL.CFG");
  EXPECT_EQ(cfgAfter.substr(34, 2), std::string("\x02\0", 2));
  // The new period's break: four old entries plus two posted ones make 6.
  EXPECT_EQ(cfgAfter.substr(454, 2), std::string("\x06\0", 2));

  // The ledger started on the folder shows period 2's two lines, on a display to look at.
  testing::XvfbDisplay x;
  // The file checks above have already run by now, so a machine without a display still tests the
  // posting.
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  ProgramRun kvgl("KVGL", data);
  kvgl.setEnv("QT_QPA_PLATFORM", "xcb");
  kvgl.setEnv("DISPLAY", x.display());
  QProcess shown;
  ASSERT_TRUE(kvgl.start(shown, "menu Transactions\nmark shown\n", "ledger"));
  ASSERT_TRUE(testing::waitFor([&] { return kvgl.logText("ledger").find("mark\tshown\n") != std::string::npos; }))
      << kvgl.logText("ledger");
  const std::string png = (kvgl.root() / "kvgl.png").string();
  const QImage image = x.screenshot(png);
  // The script has no closing step, so the program stays open for the screenshot and has to be
  // ended here, before the skip below can leave the test.
  shown.kill();
  shown.waitForFinished(10000);
  if (image.isNull()) GTEST_SKIP() << "no screen grabber";
  EXPECT_TRUE(testing::showsText(image));
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    std::filesystem::create_directories(keep.toStdString());
    std::filesystem::copy_file(png, std::filesystem::path(keep.toStdString()) / "kvgl-after-payables.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace brisko
