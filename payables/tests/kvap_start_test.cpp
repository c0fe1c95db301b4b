// KVAP started as a program on a data folder, headless, driven by UI scripts: what the files
// hold afterwards and what the program said.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <filesystem>
#include <map>

#include "payables/tests/payables_test_files.h"
#include "platform/testing/program_run.h"

namespace brisko::payables {
namespace {

namespace fs = std::filesystem;
using test::account;
using test::record;

// Builds the log line a message box leaves: title, button set and text, parted by tabs. A line
// break in the text is logged as a backslash and an n, so a box takes one line, and each line ends
// in a break, so that two calls can be joined to expect two boxes in a row.
std::string msgbox(int set, const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "msgbox\tBrisko Accounting\t" + std::to_string(set) + "\t" + escaped + "\n";
}

// Each test writes data files, runs the program from start to end on a UI script, and compares the
// files and the log it leaves. The log holds message boxes and prompts, so an empty log means that
// the program had nothing to say. The name given to a run also names its log, so runs within one
// test need different names.
class KvapStartTest : public ::testing::Test {
 protected:
  const std::string& data() const { return kvap_.data(); }
  std::string file(const std::string& name) const { return testing::readFile(kvap_.dataFile(name)); }
  // Runs the script to the program's end; its exit code.
  int run(const std::string& script, const std::string& name) { return kvap_.run(script, name); }
  std::string log(const std::string& name) const { return kvap_.logText(name); }
  // Every file of the data folder and its contents.
  std::map<std::string, std::string> folderFiles() const {
    std::map<std::string, std::string> files;
    // Keyed by file name, so comparing two snapshots finds files added and removed as well as
    // changed ones.
    for (const auto& e : fs::directory_iterator(data())) files[e.path().filename()] = file(e.path().filename());
    return files;
  }
  // A chart with the cash and expense accounts, an empty ledger and no vendors.
  void writeChart() {
    testing::writeFile(kvap_.dataFile("KVGL.COA"),
                       test::bytesOf(std::vector{account("103", "Cash in Bank"), account("310", "Accounts Payable"),
                                                 account("520", "Rent")}));
    // KVAP.CFG and KVAP.INV are not among these: a test writes its own or lets the program create
    // them.
    for (const char* name : {"KVAP.VND", "KVAP.MEM", "KVGL.CFG", "KVGL.TRN"}) {
      testing::writeFile(kvap_.dataFile(name), "");
    }
  }

  // One folder for the whole test. A second run starts from the files the first one left.
  testing::ProgramRun kvap_{"KVAP"};
};

TEST_F(KvapStartTest, AnEmptyFolderGetsItsFilesAndThePlaceholderAccount) {
  ASSERT_EQ(run("menu \"File/Save and Exit\"\n", "empty"), 0) << log("empty");
  EXPECT_EQ(log("empty"), "");
  const std::string cfg = file("KVAP.CFG");
  // The full length of a configuration. The shorter form of 887 bytes is what the upgrade test
  // below starts from.
  ASSERT_EQ(cfg.size(), 1364u);
  EXPECT_EQ(cfg.substr(0, 17), "Your Company Name");
  // Two account numbers of four characters each, 310 and 103, the ones writeChart puts on its
  // chart.
  EXPECT_EQ(cfg.substr(140, 8), "310 103 ");
  // The low byte comes first: d6 07 is 0x07d6, which is 2006.
  EXPECT_EQ(cfg.substr(885, 2), "\xd6\x07");
  const std::string coa = file("KVGL.COA");
  // Exactly one record: the placeholder is the whole chart.
  ASSERT_EQ(coa.size(), LedgerCoaRec::kLength);
  const LedgerCoaRec placeholder =
      LedgerCoaRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(coa.data()), coa.size()));
  EXPECT_EQ(placeholder.Account, "000!");
  EXPECT_EQ(placeholder.Description, fixedText("unidentified account", 27));
  EXPECT_EQ(placeholder.AccountType, 1);
  EXPECT_EQ(placeholder.TotalLevel, 1);
  EXPECT_EQ(placeholder.TitleType, 0);
  for (const char* name : {"KVAP.INV", "KVAP.VND", "KVAP.MEM"}) EXPECT_EQ(file(name), "") << name;
}

TEST_F(KvapStartTest, ALaterYearsDataAsksFirstAndNoEndsWithNothingWritten) {
  writeChart();
  PayablesCfgRec later = test::cfgWith(1, {1});
  later.DataVersion = 2007;
  test::writeCfg(data(), later);
  testing::writeFile(kvap_.dataFile("KVAP.INV"), test::bytesOf(std::vector{record("ACME", 100, false)}));
  // Taken after the last file is written, so that whatever the program itself changes shows up as
  // a difference.
  const auto before = folderFiles();
  // The script has no command to leave: No ends the program, and with a normal exit code.
  ASSERT_EQ(run("answer No\n", "no"), 0) << log("no");
  EXPECT_EQ(log("no"),
            msgbox(0, "Using 2007 data with the 2006 program may cause data loss.\n\nContinue anyway?"));
  EXPECT_EQ(folderFiles(), before);
  // Yes goes on with the data as it is.
  ASSERT_EQ(run("answer Yes\nmenu \"File/Save and Exit\"\n", "yes"), 0) << log("yes");
  // Saving keeps the later year and does not lower it to the program's 2006.
  EXPECT_EQ(test::readCfg(data()).DataVersion, 2007);
}

TEST_F(KvapStartTest, DamagedRecordsAndPeriodTablesOfferTheRestore) {
  writeChart();
  // Each case breaks one rule. An amount of 10,000,000,000 cents, or 100,000,000.00, is too large.
  // Breaks of 5 and then 3 fall, where a later period may not end before an earlier one. A break
  // of 6 points past the 5 records there are. The current period of 60 is out of range with no
  // breaks or records at all.
  struct Case {
    const char* name;
    int current;
    std::vector<int> breaks;
    std::vector<PayablesInvRec> records;
    const char* what;
  } cases[] = {
      {"amount", 1, {2}, {record("ACME", 100, true), record("ACME", 10'000'000'000, false)},
       "invoice/check amount(s)"},
      {"falling", 2, {5, 3}, std::vector<PayablesInvRec>(5, record("ACME", 100, true)), "period table"},
      {"beyond", 1, {6}, std::vector<PayablesInvRec>(5, record("ACME", 100, true)), "period table"},
      {"period", 60, {}, {}, "period table"},
  };
  for (const Case& c : cases) {
    // Configuration and records are both written anew, so nothing of the case before is left to be
    // found at the start.
    test::writeCfg(data(), test::cfgWith(c.current, c.breaks));
    testing::writeFile(kvap_.dataFile("KVAP.INV"), test::bytesOf(c.records));
    const auto before = folderFiles();
    ASSERT_EQ(run("answer Abort\n", c.name), 0) << log(c.name);
    // The message names the kind of damage, which proves that the intended check stopped the
    // program and not another one.
    EXPECT_EQ(log(c.name), msgbox(1, std::string("Error reading data files.\n\nInvalid ") + c.what +
                                         "\n\nClick Continue to restore from a backup."))
        << c.name;
    EXPECT_EQ(folderFiles(), before) << c.name;
  }
}

// "E-Mail Data Files" opens the mail settings over payables' own fields; given up, the data
// files are open again and the program goes on.
TEST_F(KvapStartTest, EMailDataFilesOpensTheSettings) {
  writeChart();
  PayablesCfgRec cfg = test::cfgWith(1, {0});
  cfg.RecentTo[0] = "accountant@example.com";
  test::writeCfg(data(), cfg);
  // Settings kept in the user's configuration folder go to the run's own folder, so the test
  // neither reads nor changes those of the person running it.
  kvap_.setEnv("XDG_CONFIG_HOME", (kvap_.root() / "config").string());
  // "Where am I?" comes after the mail settings are given up to show that the program still works
  // with its data, before it saves and ends.
  const std::string script = "menu \"File/E-Mail Data Files\"\n"
                             "check EMailSettings\n"
                             "click AbortBtn on EMailSettings\n"
                             "menu \"File/Where am I?\"\nanswer Continue\n"
                             "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "mail"), 0) << log("mail");
  // Searching backwards from position 0 tests how the log begins. The box of "Where am I?" follows
  // in the log and is not compared.
  EXPECT_EQ(log("mail").rfind("settings\tE-Mail Settings\t\taccountant@example.com\n", 0), 0u) << log("mail");
  EXPECT_EQ(test::readCfg(data()).RecentTo[0], fixedText("accountant@example.com", 40));
}

// The form the conversion program writes: its upgrade goes with the vendors' memos, one per
// vendor in vendor order, and is written with them.
TEST_F(KvapStartTest, AnOlderConfigurationIsUpgradedWithTheMemos) {
  writeChart();
  const std::vector<std::uint8_t> full = test::cfgWith(1, {0}).encode();
  // Cutting a full configuration after 887 bytes gives the older form. Its last two bytes are the
  // ones at 885, where the first test finds the year.
  testing::writeFile(kvap_.dataFile("KVAP.CFG"), std::string(full.begin(), full.begin() + 887));
  testing::writeFile(kvap_.dataFile("KVAP.VND"),
                     test::bytesOf(std::vector{test::vendor("ZED", "Zed Co"), test::vendor("ACME", "Acme Supply")}));
  ASSERT_EQ(run("menu \"File/Save and Exit\"\n", "old"), 0) << log("old");
  const PayablesCfgRec cfg = test::readCfg(data());
  EXPECT_EQ(file("KVAP.CFG").size(), 1364u);
  EXPECT_EQ(cfg.FormsBin, 7);
  EXPECT_EQ(cfg.ReportBin, 7);
  EXPECT_EQ(cfg.ConnectionIndex, -1);
  const std::string mem = file("KVAP.MEM");
  ASSERT_EQ(mem.size(), 2 * VendorMemoRec::kLength);
  // The vendors were written as ZED and then ACME, but their memos come out in code order.
  EXPECT_EQ(mem.substr(0, 10), "ACME      ");
  EXPECT_EQ(mem.substr(VendorMemoRec::kLength, 10), "ZED       ");
  const std::string vnd = file("KVAP.VND");
  // The vendor file keeps its own order, so ZED is still the first record. Bytes 184 and 185 give
  // the place of its memo, counted from 1 with the low byte first. The length is passed because
  // the zero byte would otherwise end the string.
  EXPECT_EQ(vnd.substr(184, 2), std::string("\x02\0", 2));  // ZED, second in code order
  EXPECT_EQ(vnd.substr(VendorRec::kLength + 184, 2), std::string("\x01\0", 2));
}

// A new client takes this one's settings and chart, without its books: the configuration
// screen then opens on the new folder.
TEST_F(KvapStartTest, ANewClientStartsFromTheSettingsAndChartInUse) {
  // Both accounts are given amounts, so that the zeros expected on the new client's chart mean
  // they were cleared.
  testing::writeFile(kvap_.dataFile("KVGL.COA"),
                     test::bytesOf(std::vector{account("103", "Cash in Bank", 150000), account("520", "Rent", 2500)}));
  PayablesCfgRec cfg = test::cfgWith(2, {1, 1});
  cfg.CompanyName1 = "Lakeside Books";
  cfg.CompanyName2 = "Second line";
  cfg.CheckType = 13;
  cfg.NextCheckNumber = "01001";
  test::writeCfg(data(), cfg);
  testing::writeFile(kvap_.dataFile("KVAP.INV"), test::bytesOf(std::vector{record("ACME", 100, true)}));
  const std::string script = "menu \"File/Add New Client\"\n"
                             "type Acme into NameTxt on ShortcutDlg\n"
                             "click MenuChk on ShortcutDlg\n"
                             "click CmdOK on ShortcutDlg\n"
                             "check CfgFrm\n"
                             "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "client"), 0) << log("client");
  // The new client's folder lies in the program's folder and takes the name typed into the dialog.
  const std::string acme = kvap_.programFile("Acme") + "/";
  const PayablesCfgRec fresh = test::readCfg(acme);
  EXPECT_EQ(fresh.CompanyName1, fixedText("Acme", 32));
  EXPECT_EQ(fresh.CompanyName2, std::string(32, ' '));
  // The name typed replaces the first company line. The second line, the check number and the
  // period breaks are emptied, and the period goes back to 1, while the check type below is
  // carried over.
  EXPECT_EQ(fresh.NextCheckNumber, "     ");
  EXPECT_EQ(fresh.CurrentPeriod, 1);
  EXPECT_EQ(fresh.PeriodBreaks[1], 0);
  EXPECT_EQ(fresh.CheckType, 13);
  const std::string coa = testing::readFile(acme + "KVGL.COA");
  ASSERT_EQ(coa.size(), 2 * LedgerCoaRec::kLength);
  // Eight bytes from offset 45 are zero in both records, though the accounts copied had amounts of
  // 150000 and 2500. The account numbers stay.
  EXPECT_EQ(coa.substr(45, 8), std::string(8, '\0'));
  EXPECT_EQ(coa.substr(LedgerCoaRec::kLength + 45, 8), std::string(8, '\0'));
  EXPECT_EQ(coa.substr(LedgerCoaRec::kLength, 4), "520 ");
  // The client that was open keeps its books.
  EXPECT_EQ(test::readCfg(data()).CompanyName1, fixedText("Lakeside Books", 32));
  EXPECT_EQ(file("KVAP.INV").size(), PayablesInvRec::kLength);
}

// Period 3 of a year on accrual: 2 invoices and 5 checks in it, 41 records in all.
TEST_F(KvapStartTest, WhereAmIShowsThePeriodAndCanStartTheLedger) {
  writeChart();
  // A break is the count of records up to the end of its period. Period 3 therefore holds records
  // 35 to 41, seven in all, and the year has 41.
  PayablesCfgRec cfg = test::cfgWith(3, {20, 34, 41});
  cfg.AccrualPosting = 1;
  test::writeCfg(data(), cfg);
  std::vector<PayablesInvRec> records(34, record("ACME", 100, true));
  // The first two of the seven are unpaid and count as invoices; the other five are paid and count
  // as checks.
  for (int i = 0; i < 7; ++i) records.push_back(record("ACME", 100, i >= 2));
  testing::writeFile(kvap_.dataFile("KVAP.INV"), test::bytesOf(records));
  // A stand-in ledger that notes what it was started with.
  const std::string kvgl = kvap_.programFile("KVGL");
  testing::writeFile(kvgl, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/kvgl.args\"\n");
  // The script was written as a plain file and has to be made executable before the program can
  // start it.
  fs::permissions(kvgl, fs::perms::owner_all);
  // The box is opened twice: Continue closes it the first time, and the second answer starts the
  // ledger.
  ASSERT_EQ(run("menu \"File/Where am I?\"\nanswer Continue\nmenu \"File/Where am I?\"\nanswer \"Run GL Program\"\n",
                "where"),
            0)
      << log("where");
  const std::string text =
      "Accounting Period Number:  3\n          2 Invoices\n          5 Checks\n\nAccounting Year:  Accrual "
      "Method\n          41 transactions\n\nLast Backup:  unknown";
  EXPECT_EQ(log("where"), msgbox(17, text) + msgbox(17, text));
  ASSERT_TRUE(testing::waitForFile(kvap_.programFile("kvgl.args")));
  // The shell creates the file before echo fills it, and the ledger may still be running when KVAP
  // has ended, so the contents are waited for as well as the file. They are the data folder's path
  // and the line break echo adds.
  EXPECT_TRUE(testing::waitFor([&] { return testing::readFile(kvap_.programFile("kvgl.args")) == data() + "\n"; }));
}

}  // namespace
}  // namespace brisko::payables

namespace brisko::payables {
namespace {

// Quick checks: a new payee saved as a temporary vendor, the same payee refused the second
// time, then a check to a vendor on file under a number of its own.
TEST_F(KvapStartTest, QuickChecksToANewPayeeAndToAVendorOnFile) {
  writeChart();
  testing::writeFile(kvap_.dataFile("KVAP.VND"), test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply")}));
  PayablesCfgRec cfg = test::cfgWith(1, {0});
  cfg.NextCheckNumber = "00123";
  test::writeCfg(data(), cfg);

  const std::string payee = "menu \"File/Quick Check\"\n"
                            "check QCheck\n"
                            "type \"John Smith\" into Text(0) on QCheck\n"
                            "click TempVnd on QCheck\n"
                            "type Refund into Text(8) on QCheck\n"
                            "type 25 into Text(6) on QCheck\n"
                            "click CmdSave on QCheck\n";
  // The same steps run twice. The second save meets the code stored by the first; its message is
  // answered, and the form is then cancelled so that the menu can be used.
  ASSERT_EQ(run(payee + payee + "answer enter\nclick CmdCancel on QCheck\nmenu \"File/Save and Exit\"\n", "payee"), 0)
      << log("payee");
  EXPECT_EQ(log("payee"), msgbox(3, "Blank or duplicate vendor code."));
  std::vector<PayablesInvRec> inv = test::readInv(kvap_.dataFile("KVAP.INV"));
  ASSERT_EQ(inv.size(), 1u);
  // The code is the surname and then the first name, after a tilde for a temporary vendor.
  // "~SMITHJOHN" fills the ten characters exactly.
  EXPECT_EQ(inv[0].VendorCode, "~SMITHJOHN");
  EXPECT_EQ(inv[0].CheckNumber, "00123");
  EXPECT_EQ(inv[0].InvoiceNumber, fixedText("Refund", 14));
  EXPECT_EQ(inv[0].Account, "103 ");  // the first entry account: none was chosen
  EXPECT_EQ(inv[0].Amount, Currency::fromCents(2500));
  EXPECT_NE(inv[0].CheckDate, 0);
  EXPECT_EQ(inv[0].InvoiceDate, inv[0].CheckDate);
  EXPECT_EQ(inv[0].DueDate, inv[0].CheckDate);
  cfg = test::readCfg(data());
  EXPECT_EQ(cfg.PeriodBreaks[1], 1);
  // The counter moved once, from 00123 to 00124, keeping its zeros: the refused check used up no
  // number.
  EXPECT_EQ(cfg.NextCheckNumber, "00124");
  const std::string vnd = file("KVAP.VND");
  ASSERT_EQ(vnd.size(), 2 * VendorRec::kLength);
  // The new payee follows ACME in the file. Its record opens with the name as typed and has the
  // code at offset 128.
  EXPECT_EQ(vnd.substr(VendorRec::kLength, 10), fixedText("John Smith", 10));
  EXPECT_EQ(vnd.substr(VendorRec::kLength + 128, 10), "~SMITHJOHN");

  // A vendor on file, its default account, and a number other than the one offered.
  const std::string vendor = "menu \"File/Quick Check\"\n"
                             "click CmdCurr on QCheck\n"
                             "type AC into Text(4) on QCheck\n"
                             "type \"{End}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}00777\" "
                             "into Text(7) on QCheck\n"
                             "type 10 into Text(6) on QCheck\n"
                             "click CmdSave on QCheck\n"
                             "menu \"File/Save and Exit\"\n";
  // Typing "AC" is enough to pick ACME. The five backspaces clear the offered number, 00124,
  // before 00777 is typed.
  ASSERT_EQ(run(vendor, "vendor"), 0) << log("vendor");
  EXPECT_EQ(log("vendor"), "");
  inv = test::readInv(kvap_.dataFile("KVAP.INV"));
  ASSERT_EQ(inv.size(), 2u);
  EXPECT_EQ(inv[1].VendorCode, "ACME      ");
  // ACME's own default account is used here, unlike the first check, whose new payee had none.
  EXPECT_EQ(inv[1].Account, "520 ");
  EXPECT_EQ(inv[1].CheckNumber, "00777");
  // A number typed by hand leaves the counter alone, so 00124 is still the next one offered. The
  // period's break moves on all the same, as there is one more record.
  EXPECT_EQ(test::readCfg(data()).NextCheckNumber, "00124");
  EXPECT_EQ(test::readCfg(data()).PeriodBreaks[1], 2);
}

// A check date other than today is confirmed before a check is saved; refused, neither the
// check nor the new payee is stored.
TEST_F(KvapStartTest, AChosenCheckDateIsConfirmedBeforeAQuickCheckIsSaved) {
  writeChart();
  test::writeCfg(data(), test::cfgWith(1, {0}));
  // The first "answer enter" closes the box that confirms the chosen date. On saving, No refuses
  // that date, and the next "answer enter" closes the message that printing was given up.
  const std::string script = "menu \"File/Select Check Date\"\n"
                             "input 03/15/06\n"
                             "answer enter\n"
                             "menu \"File/Quick Check\"\n"
                             "type \"John Smith\" into Text(0) on QCheck\n"
                             "type 25 into Text(6) on QCheck\n"
                             "click CmdSave on QCheck\n"
                             "answer No\n"
                             "answer enter\n"
                             "click CmdCancel on QCheck\n"
                             "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "date"), 0) << log("date");
  const std::string said = log("date");
  EXPECT_NE(said.find(msgbox(3, "Check date is currently:\nMarch 15, 2006")), std::string::npos) << said;
  // The two boxes are joined into one search text, so they must stand next to each other in the
  // log, question first.
  EXPECT_NE(said.find(msgbox(0, "Date check(s) as:\nMarch 15, 2006") +
                      msgbox(3, "Printing aborted. Press <Ctrl-D> to change the check date.")),
            std::string::npos)
      << said;
  EXPECT_EQ(file("KVAP.INV"), "");
  EXPECT_EQ(file("KVAP.VND"), "");
  // The break is still 0, so the refused check was not counted in the period either.
  EXPECT_EQ(test::readCfg(data()).PeriodBreaks[1], 0);
}

// A quick check cancelled, from the background screen or from a register, leaves the program
// free: the next screen picked from the menu opens, and the program saves and ends.
TEST_F(KvapStartTest, ACancelledQuickCheckLeavesTheNextScreenReachable) {
  writeChart();
  testing::writeFile(kvap_.dataFile("KVAP.VND"), test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply")}));
  test::writeCfg(data(), test::cfgWith(1, {0}));
  // The first quick check is opened from the background screen and the second from the invoice
  // register. After each cancel another screen is opened and checked, so a form left waiting would
  // stop the script.
  const std::string script = "menu \"File/Quick Check\"\n"
                             "click CmdCancel on QCheck\n"
                             "menu Invoices\n"
                             "check InvFrm\n"
                             "menu \"File/Quick Check\"\n"
                             "click CmdCancel on QCheck\n"
                             "menu \"Checks and Deposits\"\n"
                             "check CheckFrm\n"
                             "menu Vendors\n"
                             "check VndFrm\n"
                             "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "cancel"), 0) << log("cancel");
  EXPECT_EQ(log("cancel"), "");
  EXPECT_EQ(file("KVAP.INV"), "");
}

}  // namespace
}  // namespace brisko::payables
