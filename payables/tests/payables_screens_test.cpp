// The configuration and vendor screens in-process over a real data folder, with the program's
// own hooks loading it and the dialogs answered by the test.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include "library/checks/micr_file.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "library/vendors/vendor_routines.h"
#include "platform/print/recording_surface.h"
#include "platform/forms/list_box.h"
#include "payables/cfg_frm.h"
#include "payables/check_frm.h"
#include "runtime/date_format.h"
#include "payables/inv_frm.h"
#include "payables/payables_program.h"
#include "payables/tests/payables_test_files.h"
#include "payables/vnd_frm.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/program_run.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::payables {
namespace {

using dialogs::DialogAnswer;
using test::account;
using test::record;

// Fixture for tests that run the payables program inside the test process. A test writes its data
// files as raw record bytes, calls load() to bring them into program_.state, shows a form and
// works its controls directly, then reads the files back. The order matters: what is written after
// load() stays unseen until the data is read again. Dialogs are answered by a RecordingResponder
// that the test creates before the step that raises them.
class PayablesScreenTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Payables; }
  // The base set-up goes first because writeChart builds its path from the shell's DataPath. This
  // chart is the one used by tests that write none: account 103 is the cash account and carries
  // 1000.00, the figure from which the bank balances expected further down are worked out, and 520
  // is the expense account.
  void SetUp() override {
    ShellTest::SetUp();
    shell::shellGlobals().Hooks = &program_;
    writeChart({account("103", "Cash in Bank", 100000), account("104", "Savings", 50000), account("520", "Rent")});
  }
  // The order counts. Leaving a screen can store its fields, so the move to the background screen
  // comes while the program's data files are still open. Closing the files comes next, and the
  // base class takes its own set-up down last.
  void TearDown() override {
    dialogs::RecordingResponder quiet;  // a failed test may leave a message to show
    shell::ShowScreen(shell::backgroundScreen());
    program_.CloseDataFiles();
    ShellTest::TearDown();
  }
  // The path ends in a separator, so file names are appended to it directly. It is read from the
  // shell on each call, which lets a test point the same helpers at another folder.
  std::string data() const { return shell::shellGlobals().DataPath; }
  // Gives the file's raw bytes as they are on disk at this moment, so a test can tell what has
  // been written from what is so far held in memory.
  std::string file(const std::string& name) const { return testing::readFile(data() + name); }
  void writeChart(const std::vector<LedgerCoaRec>& chart) {
    testing::writeFile(data() + "KVGL.COA", test::bytesOf(chart));
  }
  void writeVendors(const std::vector<VendorRec>& vendors) {
    testing::writeFile(data() + "KVAP.VND", test::bytesOf(vendors));
  }
  // Call this after the test's files are written. Calling it again in one test starts over from
  // what the folder holds by then.
  void load() { program_.LoadAllData(false); }
  CfgFrm& showCfg() {
    program_.ShowCfgFrm();
    return program_.cfgFrm();
  }
  VndFrm& showVnd() {
    program_.ShowVndFrm();
    return program_.vndFrm();
  }
  // Switching to the background screen is what makes the open screen store its fields, so tests
  // call this before they read back a file that is written on leaving.
  void leave() { shell::ShowScreen(shell::backgroundScreen()); }

  // The shell's Hooks points at this member, so it has to live through TearDown, where screens are
  // still being left.
  PayablesProgram program_;
};

// ---- the configuration screen

TEST_F(PayablesScreenTest, OnlyAChangedCashAccountReadsTheDataAgain) {
  load();
  EXPECT_EQ(program_.state.LedgerCashBalance, Currency::fromCents(100000));
  // The ledger changes the balance forward meanwhile; only a reload would see it.
  writeChart({account("103", "Cash in Bank", 200000), account("104", "Savings", 50000), account("520", "Rent")});

  // Account 710 is not in the chart and is stored all the same, padded to four characters. The
  // balance stays at 1000.00 although the file now says 2000.00, which shows that a changed
  // payroll account causes no reload.
  showCfg().Acct(9).SetText("710");
  leave();
  EXPECT_EQ(test::readCfg(data()).PayrollAccount, "710 ");
  EXPECT_EQ(program_.state.LedgerCashBalance, Currency::fromCents(100000));

  // Account 104 carries 500.00, so the new balance shows that the cash figure is now taken from
  // the account just typed.
  showCfg().Acct(7).SetText("104");
  leave();
  EXPECT_EQ(test::readCfg(data()).CashAccount, "104 ");
  EXPECT_EQ(program_.state.LedgerCashBalance, Currency::fromCents(50000));
}

TEST_F(PayablesScreenTest, ACheckTypeOutsideTheListShowsAndStoresForm4) {
  PayablesCfgRec cfg = test::cfgWith(1, {0});
  // The stored type is beyond the list, so the box has to fall back to entry 4 instead of showing
  // nothing.
  cfg.CheckType = 20;
  test::writeCfg(data(), cfg);
  load();
  CfgFrm& frm = showCfg();
  EXPECT_EQ(frm.CkTypeBox.ListIndex(), 4);
  EXPECT_EQ(frm.CkTypeBox.Text(), "845L (Jet/Laser)");
  EXPECT_EQ(frm.CkTypeBox.ToolTipText(), "BRISKO FORMS by Olvara form number");
  // A pick goes into the record in memory without waiting for the screen to be left. The file
  // follows on leaving, so it ends up with the last pick, 5, and not with 13.
  frm.CkTypeBox.SetListIndex(13);
  EXPECT_EQ(program_.cfg().CheckType, 13);  // stored at once
  frm.CkTypeBox.SetListIndex(5);
  EXPECT_EQ(frm.CkTypeBox.ToolTipText(), "NEBS form number");
  leave();
  EXPECT_EQ(test::readCfg(data()).CheckType, 5);
}

TEST_F(PayablesScreenTest, FieldsAreStoredWhenTheScreenIsLeft) {
  load();
  dialogs::RecordingResponder responder;
  // Queued ahead of time because the memo warning comes up inside leave(), when the test has no
  // chance to react.
  responder.then(DialogAnswer::enter());
  CfgFrm& frm = showCfg();
  // No configuration file was written by this test, so the box shows the default name.
  EXPECT_EQ(frm.Name1Txt.Text(), "Your Company Name");
  // The leading blanks are typed on purpose: the caption, which follows the box as it changes, and
  // the stored name both come out without them.
  frm.Name1Txt.SetText("  Acme Books");
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko Accounts Payable [Acme Books]");
  frm.IDNumTxt.SetText("12-3456789");
  frm.Check(6).SetValue(1);
  // This is the one box of the three that is cleared, and AutoBackup is the one field expected to
  // read 0 below.
  frm.Check(7).SetValue(0);
  frm.Check(4).SetValue(1);
  leave();
  const PayablesCfgRec saved = test::readCfg(data());
  // Text fields have a fixed width and are filled up with blanks, here to 32 characters; the ten
  // characters of the federal number get two blanks to make twelve.
  EXPECT_EQ(saved.CompanyName1, fixedText("Acme Books", 32));
  EXPECT_EQ(saved.FederalIdNumber, "12-3456789  ");
  EXPECT_EQ(saved.PrintMemoOnChecks, 1);
  EXPECT_EQ(saved.AutoBackup, 0);
  EXPECT_EQ(saved.AccrualPosting, 1);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text,
            "Be sure to print a few test checks. Make sure the memo does not show through the envelope's window.");
  // Once ticked, leaving again says nothing more.
  showCfg();
  leave();
  EXPECT_EQ(responder.shown().size(), 1u);
}

TEST_F(PayablesScreenTest, AChartWithoutEntryAccountsGetsThePlaceholderWhenTheScreenOpens) {
  // The fourth argument makes this a heading, which cannot take entries. The chart is therefore
  // not empty, yet has no account to choose.
  writeChart({account("100", "ASSETS", 0, 1)});
  load();
  // Loading leaves such a chart at one record. The placeholder is added when the configuration
  // screen opens, and it goes to the file at once, which then holds two records.
  EXPECT_EQ(program_.state.chart.ChartCount, 1);
  CfgFrm& frm = showCfg();
  ASSERT_EQ(frm.CfgCoaLst.ListCount(), 1);
  EXPECT_EQ(frm.CfgCoaLst.List(0), "000! unidentified account");
  EXPECT_EQ(file("KVGL.COA").size(), 2 * LedgerCoaRec::kLength);
}

// ---- the main window's commands and lists

// "Save Data" writes the chart only when payables changed it, never over a chart the ledger
// changed meanwhile, and not while the ledger is working on the folder.
TEST_F(PayablesScreenTest, SaveDataWritesTheChartOnlyWhenPayablesChangedIt) {
  load();
  // The expected bytes are those of the chart that the next line puts on disk after the load. A
  // save that wrote the chart from memory would bring back 103, 104 and 520 and lose account 999.
  const std::string ledgerChart = test::bytesOf(std::vector{account("103", "Cash in Bank"), account("999", "New")});
  writeChart({account("103", "Cash in Bank"), account("999", "New")});
  program_.SaveData_Click();
  EXPECT_EQ(file("KVGL.COA"), ledgerChart);

  writeChart({});  // an empty chart: payables adds its own account
  load();
  EXPECT_TRUE(program_.state.ChartChanged);
  const std::string withPlaceholder = file("KVGL.COA");
  ASSERT_EQ(withPlaceholder.size(), LedgerCoaRec::kLength);
  // The file is emptied so that a write can be seen: it stays empty while the save is held back
  // and gets the placeholder record back once the save goes through.
  testing::writeFile(data() + "KVGL.COA", "");
  {
    // Holding the ledger's transaction file open stands for the ledger at work. The handle lives
    // in this inner block, so the file is free again before the second save. ChartChanged has to
    // survive the refused save, or the second one would have nothing to write.
    RecordFile ledgerAtWork = RecordFile::open(data() + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite);
    ASSERT_TRUE(ledgerAtWork.isOpen());
    program_.SaveData_Click();
    EXPECT_EQ(file("KVGL.COA"), "");
  }
  program_.SaveData_Click();
  EXPECT_EQ(file("KVGL.COA"), withPlaceholder);
  EXPECT_FALSE(program_.state.ChartChanged);
}

TEST_F(PayablesScreenTest, TheRegistersAccountListsHoldTheEntryAccounts) {
  // The trailing blanks after "Rent" and the order, with 520 ahead of 103, are deliberate: the
  // lists must trim the name, and the account list must keep the chart's order while the
  // description list sorts.
  writeChart({account("100", "ASSETS", 0, 1), account("520", "Rent   "), account("103", "Cash in Bank")});
  load();
  forms::ListBox accounts(nullptr, "CoaLst");
  forms::ListBox descriptions(nullptr, "DescLst");
  descriptions.SetSorted(true);
  program_.pickLists.accountLists = {&accounts};
  program_.pickLists.descriptionLists = {&descriptions};
  FillAccountLists(program_);
  ASSERT_EQ(accounts.ListCount(), 2);
  EXPECT_EQ(accounts.List(0), "520 \tRent");
  // ItemData is the account's position in the chart, counted from 1 with headings included. The
  // heading is 1, so 520 is 2 and 103 is 3, whatever place they take in a list.
  EXPECT_EQ(accounts.ItemData(0), 2);
  EXPECT_EQ(accounts.List(1), "103 \tCash in Bank");
  EXPECT_EQ(descriptions.List(0), "Cash in Bank");
  EXPECT_EQ(descriptions.ItemData(0), 3);
  // The two list boxes are local to this test while program_ outlives it, so the pointers must be
  // dropped before the boxes are destroyed.
  program_.pickLists = {};
}

TEST_F(PayablesScreenTest, TheActivityChoiceOffersThreeKinds) {
  load();
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::accept("3"));
  shell::InputRequest ask;
  ask.useChoices = true;
  // The choice set selects the list offered: -1 gives the three kinds of activity and 0, used
  // further down, the eight column names. The answer comes back as text, and the responder records
  // the choices joined by "|".
  ask.choiceSet = -1;
  EXPECT_EQ(program_.AskInput(ask), "3");
  EXPECT_EQ(responder.shown()[0].text, "Unpaid Invoices (A/P)|Paid Invoices (Checks)|All Activity");
  responder.then(DialogAnswer::accept("7"));
  ask.choiceSet = 0;
  EXPECT_EQ(program_.AskInput(ask), "7");
  EXPECT_EQ(responder.shown()[1].text,
            "Vendor Code|Invoice Date|Check Number|Due Date|Check Date|Invoice Number|Account Number|Amount");
}

// ---- the vendor screen

TEST_F(PayablesScreenTest, ANewVendorAndItsMemoAsTheFilesHoldThem) {
  load();
  // The folder has no vendors, so the screen opens ready to add one. Save stays off on the empty
  // form and is on once a name and a code are in.
  VndFrm& frm = showVnd();
  ASSERT_TRUE(frm.adding());
  EXPECT_EQ(frm.MsgLbl.Caption(), "Adding a New Vendor");
  EXPECT_EQ(frm.Caption(), "Enter or Change Vendors [Adding]");
  EXPECT_FALSE(frm.CmdSave.Enabled());
  frm.Name1Txt.SetText("Acme Supply");
  frm.CodeTxt.SetText("ACME");
  EXPECT_TRUE(frm.CmdSave.Enabled());
  frm.DefAcctTxt.SetText("520");
  frm.AutoAmt(1).SetText("100");
  frm.AutoAcct(1).SetText("520");
  // A leading "*" is stored as a negative day, so "*15" becomes -15, and the label beside it reads
  // "Check Date" when the vendor is shown again.
  frm.AutoDate(1).SetText("*15");
  frm.AutoAmt(2).SetText("50");  // no account: no charge
  frm.AutoDate(2).SetText("3");
  frm.CmdSave.Click();

  const std::string vnd = file("KVAP.VND");
  // The offsets that follow are the vendor record's layout: code at 128, default account at 152,
  // two amounts of eight bytes from 156, two accounts of four from 172 and two days of two bytes
  // from 180.
  ASSERT_EQ(vnd.size(), VendorRec::kLength);
  EXPECT_EQ(vnd.substr(0, 11), "Acme Supply");
  EXPECT_EQ(vnd.substr(128, 10), "ACME      ");
  EXPECT_EQ(vnd.substr(152, 4), "520 ");
  // Amounts are stored in ten-thousandths, low byte first: 100.00 is 1000000, or hex 0F4240, which
  // gives the bytes 40 42 0F.
  EXPECT_EQ(vnd.substr(156, 8), std::string("\x40\x42\x0f\0\0\0\0\0", 8));
  EXPECT_EQ(vnd.substr(164, 8), std::string(8, '\0'));
  EXPECT_EQ(vnd.substr(172, 8), "520     ");
  // The first day is -15, or hex FFF1, stored low byte first. The second is 0 although "3" was
  // typed, because a charge without an account is dropped whole, amount and day alike.
  EXPECT_EQ(vnd.substr(180, 6), std::string("\xf1\xff\0\0\x01\0", 6));
  EXPECT_EQ(vnd.substr(186, 4), std::string(4, '\0'));
  const std::string mem = file("KVAP.MEM");
  ASSERT_EQ(mem.size(), VendorMemoRec::kLength);
  EXPECT_EQ(mem.substr(0, 10), "ACME      ");
  // The descriptions are in the memo file, 14 characters each from offset 60. Both keep their
  // default text, even for the second charge, which was not stored.
  EXPECT_EQ(mem.substr(60, 14), "Monthly 1     ");
  EXPECT_EQ(mem.substr(74, 14), "Monthly 2     ");
  EXPECT_EQ(mem.substr(88, 4), std::string(4, '\0'));

  // Ready for the next one.
  EXPECT_TRUE(frm.adding());
  EXPECT_EQ(frm.CodeTxt.Text(), "");
  EXPECT_EQ(program_.state.VendorCount, 1);
  // With one vendor the scroll bar runs to 2: one position for the vendor and one beyond it for a
  // new entry.
  EXPECT_EQ(frm.VScroll1.Max(), 2);
  // Browsing shows it as it was stored.
  frm.CmdAdd.Click();
  EXPECT_FALSE(frm.adding());
  EXPECT_EQ(frm.MsgLbl.Caption(), "Vendor 1 of 1");
  EXPECT_EQ(frm.AutoDate(1).Text(), "*15");
  EXPECT_EQ(frm.DateLbl(1).Caption(), "Check Date");
  EXPECT_EQ(frm.AutoAmt(1).Text(), "100.00");
  EXPECT_EQ(frm.AutoAmt(2).Text(), "");
  EXPECT_EQ(frm.AutoDesc(2).Text(), "Monthly 2");
}

// Starts with two vendors already in code order. A derived test may write another vendor file
// before it loads, since nothing has been read yet.
class VendorFilesTest : public PayablesScreenTest {
 protected:
  void SetUp() override {
    PayablesScreenTest::SetUp();
    writeVendors({test::vendor("ACME", "Acme Supply"), test::vendor("BOLT", "Bolt Co")});
  }
};

TEST_F(VendorFilesTest, ANewCodeIsCarriedIntoTheYearsRecordsOnly) {
  // The period is 2, and the breaks give each period's last record: period 1 ends at record 1 and
  // period 2 at record 3. The fourth record lies beyond the last break, so it is no part of the
  // year and keeps the old code in the check below.
  test::writeCfg(data(), test::cfgWith(2, {1, 3}));
  const std::vector<PayablesInvRec> year = {record("ACME", 100, true), record("BOLT", 200, true),
                                            record("ACME", 300, false), record("ACME", 400, false)};
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(year));
  testing::writeFile(data() + "PKVAP.INV", test::bytesOf(std::vector{record("ACME", 500, true)}));
  const std::string prior = file("PKVAP.INV");
  // The vendor screen opens on the vendor last used. Without this it would open on BOLT, the last
  // in the list, and the wrong vendor would be renamed.
  program_.state.LastVendorCode = "ACME";
  load();
  VndFrm& frm = showVnd();
  EXPECT_EQ(frm.CodeTxt.Text(), "ACME");
  frm.CodeTxt.SetText("ZACME");
  frm.CmdSave.Click();
  std::vector<std::string> codes;
  for (const PayablesInvRec& r : test::readInv(data() + "KVAP.INV")) codes.push_back(rtrimText(r.VendorCode));
  EXPECT_EQ(codes, (std::vector<std::string>{"ZACME", "BOLT", "ZACME", "ACME"}));
  EXPECT_EQ(file("PKVAP.INV"), prior);
  // The vendor moved to its place in code order.
  EXPECT_EQ(frm.MsgLbl.Caption(), "Vendor 2 of 2");
  EXPECT_EQ(frm.CodeTxt.Text(), "ZACME");
  // The position in code order is kept apart from the file: on screen ZACME is now vendor 2, while
  // its record is still the first one on disk.
  EXPECT_EQ(file("KVAP.VND").substr(128, 10), "ZACME     ");
}

TEST_F(VendorFilesTest, ACodeInUseIsRefusedAndNothingStored) {
  load();
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::button("Try Again"));
  VndFrm& frm = showVnd();
  EXPECT_EQ(frm.CodeTxt.Text(), "BOLT");  // no vendor last used: the last one
  const std::string before = file("KVAP.VND");
  // The blanks around the code must not hide the clash. They are trimmed before the comparison,
  // and after the refusal the box shows the trimmed text.
  frm.CodeTxt.SetText(" ACME ");
  frm.CmdSave.Click();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Vendor Code ACME has already been used");
  EXPECT_EQ(responder.shown()[0].buttonSet, 16);
  EXPECT_EQ(frm.CodeTxt.Text(), "ACME");
  EXPECT_EQ(file("KVAP.VND"), before);
}

TEST_F(VendorFilesTest, FindStopsAtEveryNameOrCodeHoldingTheText) {
  // "smith" is looked for in a name in capitals and, for ZED, in the second name line, so the
  // search has to ignore case and to read both lines.
  writeVendors({test::vendor("ACME", "Acme Supply"), test::vendor("SMI", "SMITH SUPPLY"),
                test::vendor("ZED", "Zed Hardware", "Smithfield Branch")});
  load();
  VndFrm& frm = showVnd();
  dialogs::RecordingResponder responder;
  // The screen opened on ZED, the last vendor, and the search still stops at SMI first, so it does
  // not start from the cursor. "No" ends it there.
  responder.then(DialogAnswer::accept("smith")).then(DialogAnswer::button("No"));
  frm.CmdFind.Click();
  EXPECT_EQ(frm.CodeTxt.Text(), "SMI");
  responder.then(DialogAnswer::accept("smith")).then(DialogAnswer::button("Yes")).then(DialogAnswer::button("No"));
  frm.CmdFind.Click();
  EXPECT_EQ(frm.CodeTxt.Text(), "ZED");
  // With "Yes" at both matches the search runs out and reports the end of the list. The cursor
  // stays on the last match, vendor 3.
  responder.then(DialogAnswer::accept("SMITH")).then(DialogAnswer::button("Yes")).then(DialogAnswer::button("Yes"))
      .then(DialogAnswer::enter());
  frm.CmdFind.Click();
  EXPECT_EQ(responder.shown().back().text, "End of list");
  EXPECT_EQ(frm.MsgLbl.Caption(), "Vendor 3 of 3");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
  EXPECT_EQ(responder.shown()[1].text, "Continue searching?");
  EXPECT_EQ(responder.shown()[1].defaultResult, 0);  // "No" focused
}

TEST_F(VendorFilesTest, DeletingTheOnlyVendorLeavesTheScreenAdding) {
  writeVendors({test::vendor("ACME", "Acme Supply")});
  // No vendor has this code, so the screen falls back to the last vendor, here the only one.
  program_.state.LastVendorCode = "GONE";
  load();
  VndFrm& frm = showVnd();
  EXPECT_EQ(frm.CodeTxt.Text(), "ACME");
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::button("Yes"));
  frm.CmdDelete.Click();
  EXPECT_EQ(responder.shown()[0].text, "Delete this vendor?");
  EXPECT_TRUE(frm.adding());
  EXPECT_EQ(program_.state.VendorCount, 0);
  // Deleting does not take the record out of the file; its code is filled with "z", which marks
  // the slot as free and keeps it from being counted.
  EXPECT_EQ(file("KVAP.VND").substr(128, 10), "zzzzzzzzzz");
  // Leaving the blank adding form must not store an empty vendor.
  leave();
  EXPECT_EQ(program_.state.VendorCount, 0);
}

TEST_F(VendorFilesTest, TotalsOfOneVendorOrOfAll) {
  // The code ALLIED begins with "ALL", so the word for all vendors must not be taken as a match on
  // this code, nor the code as the word. The amounts tell them apart: 10.00 for ALLIED alone,
  // 30.00 for both.
  writeVendors({test::vendor("ALLIED", "Allied Parts"), test::vendor("ACME", "Acme Supply")});
  test::writeCfg(data(), test::cfgWith(1, {2}));
  testing::writeFile(data() + "KVAP.INV",
                     test::bytesOf(std::vector{record("ALLIED", 1000, false), record("ACME", 2000, false)}));
  load();
  VndFrm& frm = showVnd();
  dialogs::RecordingResponder responder;
  const std::string b15(15, ' ');
  struct Case {
    // Case does not matter, and the word may carry the quotation marks that the prompt shows
    // around it.
    const char* answer;
    const char* line;  // the "Not Marked" line
  } cases[] = {{"allied", "10.00 Not Marked"}, {"All", "30.00 Not Marked"}, {"\"all\"", "30.00 Not Marked"}};
  for (const Case& c : cases) {
    responder.then(DialogAnswer::accept(c.answer)).then(DialogAnswer::enter());
    frm.CmdTotal.Click();
    EXPECT_NE(responder.shown().back().text.toStdString().find(b15 + c.line), std::string::npos) << c.answer;
  }
  EXPECT_EQ(responder.shown()[0].text, "Enter a vendor code or type \"All\" to total all vendors.");
  // An unknown code is reported in capitals, the form in which it was looked up.
  responder.then(DialogAnswer::accept("xyz")).then(DialogAnswer::enter());
  frm.CmdTotal.Click();
  EXPECT_EQ(responder.shown().back().text, "Invalid code: XYZ");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

// A bookkeeper's first session on an empty folder: the company named, two vendors added (the
// second one first in code order); on the next start the vendor screen opens on the last of
// them and browses both in code order.
TEST_F(PayablesScreenTest, AFirstSessionKeepsTheCompanyAndTheVendors) {
  testing::ProgramRun kvap("KVAP");
  std::string clear;
  // Seventeen is the length of the default "Your Company Name", so the box is empty before the new
  // name is typed.
  for (int i = 0; i < 17; ++i) clear += "{Backspace}";
  const std::string script = "menu Configure\n"
                             "type \"{End}" + clear + "Acme Books\" into Name1Txt on CfgFrm\n"
                             "menu Vendors\n"
                             "type \"Zenith Paper\" into Name1Txt on VndFrm\n"
                             "type zen into CodeTxt on VndFrm\n"
                             "click CmdSave on VndFrm\n"
                             "type \"Acme Supply\" into Name1Txt on VndFrm\n"
                             "type ACME into CodeTxt on VndFrm\n"
                             "click CmdSave on VndFrm\n"
                             "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvap.run(script, "first"), 0) << kvap.logText("first");
  EXPECT_EQ(kvap.logText("first"), "");
  const std::string vnd = testing::readFile(kvap.dataFile("KVAP.VND"));
  ASSERT_EQ(vnd.size(), 2 * VendorRec::kLength);
  // The file keeps the order of entry, ZEN then ACME, while the screen browses by code. The code
  // was typed in small letters and is stored in capitals.
  EXPECT_EQ(vnd.substr(128, 10), "ZEN       ");
  EXPECT_EQ(vnd.substr(VendorRec::kLength + 128, 10), "ACME      ");
  ASSERT_EQ(kvap.run("menu Vendors\nmenu \"File/Save and Exit\"\n", "again"), 0) << kvap.logText("again");

  // The folder left by the two program runs is now read by the in-process program, so what follows
  // depends on what those runs wrote.
  shell::shellGlobals().DataPath = kvap.data();
  load();
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko Accounts Payable [Acme Books]");
  VndFrm& frm = showVnd();
  EXPECT_EQ(frm.MsgLbl.Caption(), "Vendor 2 of 2");
  EXPECT_EQ(frm.CodeTxt.Text(), "ZEN");
  EXPECT_EQ(frm.Name1Txt.Text(), "Zenith Paper");
  frm.VScroll1.SetValue(1);
  EXPECT_EQ(frm.MsgLbl.Caption(), "Vendor 1 of 2");
  EXPECT_EQ(frm.CodeTxt.Text(), "ACME");
  leave();
  // The files of the run's folder are closed before DataPath goes back to the fixture's own
  // folder.
  program_.CloseDataFiles();
  shell::shellGlobals().DataPath = (root_ / "data").string() + "/";
}

// ---- the invoice register

class InvoiceRegisterTest : public VendorFilesTest {
 protected:
  InvFrm& showInv() {
    program_.ShowInvFrm();
    return program_.invFrm();
  }
  // Types one invoice into the open insert row and leaves it by its right end.
  static void typeInvoice(VendorRegister& frm, const std::vector<std::string>& boxes) {
    // The form's boxes count from 1 and the list from 0. They are filled from left to right, so a
    // later entry replaces what an earlier one filled in, such as the account that comes with the
    // vendor.
    for (std::size_t i = 0; i < boxes.size(); ++i) frm.Text(static_cast<int>(i) + 1).SetText(boxes[i]);
    frm.Text(VendorRegister::kRight).GotFocus();
  }
  std::string inv() const { return file("KVAP.INV"); }
  // Records count from 1 and take 65 bytes, so slot(3) starts at byte 130. Offsets used in the
  // tests: invoice date at 10, due date at 14, check date at 18, invoice number at 22, account at
  // 36, amount at 40, check number at 48 and mark at 53.
  std::string slot(int r) const { return inv().substr(static_cast<std::size_t>(r - 1) * 65, 65); }
  // The program's lists hold record numbers from entry 1 on, so entry 0 is skipped and the next
  // count entries are taken.
  std::vector<std::int32_t> list(const std::vector<std::int32_t>& index, std::int32_t count) const {
    return {index.begin() + 1, index.begin() + 1 + count};
  }
  std::vector<std::string> shown(const dialogs::RecordingResponder& responder) const {
    std::vector<std::string> out;
    for (const auto& d : responder.shown()) out.push_back(d.text.toStdString());
    return out;
  }
  // Row labels are numbered by row times ten plus column, so kCursorLabel + 4 is column 4 on the
  // cursor row and kCursorLabel + 14 the same column one row below.
  static constexpr int kCursorLabel = shell::kCursorRow * 10;
};

// An invoice typed before the period's first one moves every later record up, both lists
// with them, and the period table is on disk before the screen is left.
TEST_F(InvoiceRegisterTest, AnInsertBeforeTheFirstInvoiceMovesRecordsListsAndTheTable) {
  // Period 1 ends at record 2 and the current period 2 at record 5. Of its three records, 3 and 5
  // are unpaid and 4 is a check.
  test::writeCfg(data(), test::cfgWith(2, {2, 5}));
  PayablesInvRec a = record("ACME", 1000, false);
  a.InvoiceNumber = "A";
  PayablesInvRec b = record("BOLT", 2000, false);
  b.InvoiceNumber = "B";
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 1, true), record("BOLT", 2, true), a,
                                                                    record("ACME", 3000, true), b}));
  load();
  InvFrm& frm = showInv();
  // Position 1 in the list is record 3, the period's first. The new invoice takes that slot, so
  // unpaid 3 and 5 become 4 and 6 behind it, and the check moves from 4 to 5.
  frm.VScroll1.SetValue(1);
  frm.CmdIns.Click();
  EXPECT_EQ(frm.CmdIns.Caption(), "&Browse");
  typeInvoice(frm, {"BOLT", "03/01/06", "03/31/06", "NEW", "520", "5.00"});
  const PayablesState& s = program_.state;
  EXPECT_EQ(list(s.UnpaidIndex, s.UnpaidCount), (std::vector<std::int32_t>{3, 4, 6}));
  EXPECT_EQ(list(s.ChecksIndex, s.ChecksCount), (std::vector<std::int32_t>{5}));
  EXPECT_EQ(slot(3).substr(22, 3), "NEW");
  EXPECT_EQ(slot(4).substr(22, 1), "A");
  EXPECT_EQ(slot(6).substr(22, 1), "B");
  // The second period's break is two bytes at offset 164. It is already 6 although leave() has not
  // been called; a table still saying 5 would cut off the last record.
  EXPECT_EQ(file("KVAP.CFG").substr(164, 2), std::string("\x06\0", 2));
  // Still inserting, on the row before the invoice it went in front of.
  EXPECT_EQ(frm.CmdIns.Caption(), "&Browse");
  EXPECT_EQ(frm.Row(kCursorLabel + 10 + 4).Caption(), "A             ");
}

// Days-until-due: the days become the due date, the next row offers the same invoice with
// no amount, and "*" marks the stored invoice and moves on.
TEST_F(InvoiceRegisterTest, DaysUntilDueEntryTheNextRowAndTheMark) {
  PayablesCfgRec c = test::cfgWith(1, {0});
  // With this set, the third box takes a number of days instead of a due date, and it offers 30.
  c.DaysUntilDue = 1;
  test::writeCfg(data(), c);
  load();
  InvFrm& frm = showInv();
  ASSERT_EQ(frm.CmdIns.Caption(), "&Browse");  // nothing to browse: inserting
  EXPECT_EQ(frm.Text(3).Text(), "30");
  typeInvoice(frm, {"ACME", "03/15/06", "30", "INV-100", "520", "1234.56"});
  const std::string rec = slot(1);
  EXPECT_EQ(rec.substr(0, 10), "ACME      ");
  // Dates are stored as day numbers. 03/15/06 is 38791, hex 9787, and 30 days later is 38821, hex
  // 97A5, which is the due date checked next.
  EXPECT_EQ(rec.substr(10, 4), std::string("\x87\x97\0\0", 4));
  EXPECT_EQ(rec.substr(14, 4), std::string("\xa5\x97\0\0", 4));
  EXPECT_EQ(rec.substr(18, 4), std::string(4, '\0'));
  EXPECT_EQ(rec.substr(22, 14), "INV-100       ");
  EXPECT_EQ(rec.substr(36, 4), "520 ");
  // 1234.56 in ten-thousandths is 12345600, hex BC6100, stored low byte first.
  EXPECT_EQ(rec.substr(40, 8), std::string("\x00\x61\xbc\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(rec.substr(48, 5), "     ");
  EXPECT_EQ(rec.substr(53, 4), std::string(4, '\0'));
  const std::vector<std::string> offered = {"ACME", "03/15/06", "30", "INV-100", "520", ""};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(frm.Text(i).Text(), offered[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string("\x01\0", 2));

  frm.CmdIns.Click();  // browse
  frm.VScroll1.SetValue(1);
  frm.pressKey('*');
  // A mark is stored as -1, so both bytes are FF. The cursor then moves to position 2, the blank
  // row after the only invoice.
  EXPECT_EQ(slot(1).substr(53, 2), "\xff\xff");
  EXPECT_EQ(frm.MkdLbl.Caption(), "1234.56");
  EXPECT_EQ(frm.VScroll1.Value(), 2);
  EXPECT_EQ(program_.state.MarkedTotal, Currency::fromCents(123456));
}

TEST_F(InvoiceRegisterTest, MarksFollowTheCursorInvoiceByVendorOrAll) {
  test::writeCfg(data(), test::cfgWith(1, {4}));
  PayablesInvRec numbered = record("BOLT", 700, false);
  numbered.CheckNumber = "00123";  // an unpaid invoice that carries a check number
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 100, false, true), record("BOLT", 200, false, true),
                                                                    record("ACME", 300, false), numbered}));
  load();
  InvFrm& frm = showInv();
  frm.VScroll1.SetValue(4);
  // The fourth invoice already carries a check number, so the key neither marks it nor moves the
  // cursor on.
  frm.pressKey('p');
  EXPECT_EQ(slot(4).substr(53, 2), std::string(2, '\0'));
  EXPECT_EQ(frm.VScroll1.Value(), 4);

  frm.VScroll1.SetValue(1);
  // The cursor invoice decides the direction for the whole group. It is marked, so ACME's invoices
  // are all unmarked, and BOLT's 2.00 is what remains marked.
  frm.pressKeyDown('V', 2);  // ACME's first is marked: every ACME invoice unmarked
  EXPECT_EQ(slot(1).substr(53, 2), std::string(2, '\0'));
  EXPECT_EQ(slot(2).substr(53, 2), "\xff\xff");
  EXPECT_EQ(slot(3).substr(53, 2), std::string(2, '\0'));
  EXPECT_EQ(frm.MkdLbl.Caption(), "2.00");
  frm.pressKeyDown('A', 2);  // now unmarked: every invoice marked
  // 1.00, 2.00, 3.00 and 7.00 make 13.00, so marking all takes in the invoice with a check number
  // too.
  EXPECT_EQ(program_.state.MarkedTotal, Currency::fromCents(1300));
  EXPECT_EQ(frm.Row(kCursorLabel + 7).Caption(), "*");
}

// A right click marks or unmarks the invoice of the row clicked, wherever the cursor is, and
// stores it as it stands, so a check number it carried is blanked ("*" leaves such an invoice
// alone); a left click still opens the field for editing.
TEST_F(InvoiceRegisterTest, ARightClickOnARowMarksItsInvoice) {
  test::writeCfg(data(), test::cfgWith(1, {2}));
  PayablesInvRec numbered = record("BOLT", 700, false);
  numbered.CheckNumber = "00123";
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 100, false), numbered}));
  load();
  InvFrm& frm = showInv();
  frm.VScroll1.SetValue(1);
  const std::string unmarked(2, '\0');
  struct Case {
    int row;  // below the cursor row
    int record;
    std::string mark;
    std::string markedToPay;
  };
  // The cases build on each other: 7.00 is marked, 1.00 is added to make 8.00, and a second click
  // on the first row takes the 7.00 off again and leaves 1.00.
  const Case cases[] = {
      {1, 2, "\xff\xff", "7.00"},
      {0, 1, "\xff\xff", "8.00"},
      {1, 2, unmarked, "1.00"},
  };
  for (const Case& c : cases) {
    // The first argument is the mouse button, 2 for the right and 1 for the left.
    frm.Row(kCursorLabel + c.row * 10 + 3).MouseDown(2, 0, 0, 0);
    EXPECT_EQ(slot(c.record).substr(53, 2), c.mark) << c.record;
    EXPECT_EQ(slot(c.record).substr(48, 5), "     ") << c.record;
    EXPECT_EQ(frm.MkdLbl.Caption(), c.markedToPay) << c.record;
    EXPECT_EQ(frm.Row(kCursorLabel + c.row * 10 + 7).Caption(), c.mark == unmarked ? "" : "*") << c.record;
  }
  EXPECT_EQ(program_.state.MarkedTotal, Currency::fromCents(100));
  EXPECT_EQ(frm.VScroll1.Value(), 1) << "the cursor stays";
  EXPECT_EQ(frm.CmdIns.Caption(), "&Insert") << "still browsing";

  frm.Row(kCursorLabel + 4).MouseDown(1, 0, 0, 0);
  EXPECT_TRUE(frm.Text(InvFrm::kNumber).Visible());
  EXPECT_EQ(frm.Text(InvFrm::kNumber).Text(), "INV-100");
}

// The run total adds only the unbroken run of the cursor invoice's number.
TEST_F(InvoiceRegisterTest, TheRunTotalFollowsTheCursor) {
  test::writeCfg(data(), test::cfgWith(1, {4}));
  std::vector<PayablesInvRec> year;
  for (const auto& [number, cents] : std::vector<std::pair<std::string, int>>{{"A1", 1000}, {"A1", 2000}, {"B2", 500}, {"A1", 700}}) {
    year.push_back(record("ACME", cents, false));
    year.back().InvoiceNumber = number;
  }
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(year));
  load();
  InvFrm& frm = showInv();
  // The first two A1 lines make 30.00 from either of them. The last A1 is parted from them by B2
  // and counts alone, 7.00. Position 5 is the blank row, which goes on showing the run above it.
  for (const auto& [position, caption, total] :
       std::vector<std::tuple<int, std::string, std::string>>{{1, "Inv. A1", "30.00"}, {2, "Inv. A1", "30.00"},
                                                              {3, "Inv. B2", "5.00"}, {4, "Inv. A1", "7.00"},
                                                              {5, "Inv. A1", "7.00"}}) {
    frm.VScroll1.SetValue(position);
    EXPECT_EQ(frm.Lbl2.Caption(), caption) << position;
    EXPECT_EQ(frm.InvLbl.Caption(), total) << position;
  }
  // Unpaid invoices leave the bank balance alone, so it is still the ledger's full 1000.00.
  EXPECT_EQ(frm.BnkLbl.Caption(), "1000.00");
}

// A hand-written check: the number offered, the counter moved on only by a number, after
// 99999 back to 00001 with a warning.
TEST_F(InvoiceRegisterTest, ManualPaymentTakesTheOfferedOrATypedNumber) {
  struct Case {
    const char* next;
    const char* answer;
    const char* nextAfter;
    bool warned;
  };
  // The second case answers with a text that is not a number: the payment is recorded under it,
  // but the counter stays where it was.
  for (const Case& k : {Case{"01041", "01041", "01042", false}, Case{"01041", "A1", "01041", false},
                        Case{"99999", "99999", "00001", true}}) {
    PayablesCfgRec c = test::cfgWith(1, {1});
    c.NextCheckNumber = k.next;
    test::writeCfg(data(), c);
    testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 123456, false, true)}));
    // Each case writes its own files and loads them again, so a payment from the case before is
    // gone from memory as well.
    load();
    dialogs::RecordingResponder responder;
    responder.then(DialogAnswer::accept(k.answer));
    if (k.warned) responder.then(DialogAnswer::enter());
    InvFrm& frm = showInv();
    frm.CmdManual.Click();
    ASSERT_GE(responder.shown().size(), 1u) << k.answer;
    EXPECT_EQ(shown(responder)[0],
              "Press <Enter> to accept the check number below or enter a new number. The check and invoice lists "
              "will be updated.\nVendor: ACME\nInvoice: INV-123456    ")
        << k.answer;
    const std::string rec = slot(1);
    EXPECT_EQ(rec.substr(48, 5), fixedText(k.answer, 5));
    // Paying takes the mark off, dates the check today and moves the line from the unpaid list to
    // the checks.
    EXPECT_EQ(rec.substr(53, 2), std::string(2, '\0'));
    EXPECT_EQ(PayablesInvRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(rec.data()), 65)).CheckDate, today());
    EXPECT_EQ(file("KVAP.CFG").substr(292, 5), k.nextAfter) << k.answer;
    // 1000.00 less 1234.56 is -234.56: the payment goes through even when it takes the balance
    // below zero.
    EXPECT_EQ(program_.state.bankBalance(), Currency::fromCents(100000 - 123456));
    EXPECT_EQ(program_.state.ChecksCount, 1);
    EXPECT_EQ(program_.state.MarkedTotal, Currency());
    EXPECT_EQ(responder.shown().size(), k.warned ? 2u : 1u);
    EXPECT_EQ(frm.CmdIns.Caption(), "&Browse");  // nothing left to pay: inserting
    leave();
  }
}

TEST_F(InvoiceRegisterTest, DeletingTheOnlyInvoiceFreesItsSlotAndTheBreakAtOnce) {
  test::writeCfg(data(), test::cfgWith(1, {1}));
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 500, false, true)}));
  load();
  InvFrm& frm = showInv();
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::button("&Yes"));
  frm.CmdDelete.Click();
  EXPECT_EQ(shown(responder), (std::vector<std::string>{"Delete this invoice?"}));
  // As with vendors, the freed record stays in the file with "z" in its code. The period's break
  // falls from 1 to 0 with it, and the marked total loses the deleted amount.
  EXPECT_EQ(inv().substr(0, 10), "zzzzzzzzzz");
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string(2, '\0'));
  EXPECT_EQ(program_.state.MarkedTotal, Currency());
  EXPECT_EQ(frm.CmdIns.Caption(), "&Browse");
  EXPECT_TRUE(frm.Text(1).Visible());
}

TEST_F(InvoiceRegisterTest, GoingBackAPeriodAsksTwiceAndEnterAborts) {
  test::writeCfg(data(), test::cfgWith(3, {1, 2, 3}));
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 1, true), record("ACME", 2, true),
                                                                    record("ACME", 3, false)}));
  load();
  InvFrm& frm = showInv();
  dialogs::RecordingResponder responder;
  // Enter takes the default at the first question, so no second one follows. In the next try the
  // first is confirmed and Enter ends the second, which makes three messages in all, with the
  // period still 3.
  responder.then(DialogAnswer::enter());
  frm.pressKeyDown('G', 6);
  responder.then(DialogAnswer::button("&Continue")).then(DialogAnswer::enter());
  frm.pressKeyDown('G', 6);
  const std::vector<std::string> texts = shown(responder);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].rfind("This selection will cause you to go back one period.\n\nALL PERIOD 3 DATA AND ALL UNPAID "
                           "INVOICES WILL BE ERASED!",
                           0),
            0u);
  EXPECT_NE(texts[0].find("Period 2 was already posted to KVGL"), std::string::npos);
  EXPECT_EQ(texts[2], "DELETE PERIOD 3 DATA AND ALL UNPAID INVOICES?");
  EXPECT_EQ(test::readCfg(data()).CurrentPeriod, 3);

  // With both questions confirmed the step is carried out: the period falls to 2 and the break of
  // period 3 is cleared.
  responder.then(DialogAnswer::button("&Continue")).then(DialogAnswer::button("&Continue")).then(DialogAnswer::enter());
  frm.pressKeyDown('G', 6);
  EXPECT_EQ(shown(responder).back(), "All done");
  const PayablesCfgRec after = test::readCfg(data());
  EXPECT_EQ(after.CurrentPeriod, 2);
  EXPECT_EQ(after.PeriodBreaks[3], 0);

  // In period 1 there is nothing to go back to, so the key asks nothing and the count stays at the
  // six messages seen so far.
  test::writeCfg(data(), test::cfgWith(1, {1}));
  load();
  showInv().pressKeyDown('G', 6);
  EXPECT_EQ(responder.shown().size(), 6u);
}

TEST_F(InvoiceRegisterTest, TheSortNoteComesOnceAndTheFileKeepsItsOrder) {
  test::writeCfg(data(), test::cfgWith(1, {3}));
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("BOLT", 300, false), record("ACME", 100, false),
                                                                    record("BOLT", 200, false)}));
  const std::string before = inv();
  load();
  InvFrm& frm = showInv();
  dialogs::RecordingResponder responder;
  // One answer is queued for two sorts, because the note is shown after the first of them only.
  responder.then(DialogAnswer::enter());
  // The pointer over a heading shows the sort picture there; a click on the picture sorts.
  const auto sortBy = [&frm](int column) {
    // The form reacts to the pointer entering a heading, so the test sends that event itself
    // instead of moving a real pointer.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(frm.FL(column).hWnd(), &enter);
    EXPECT_FALSE(frm.FL(column).Visible());
    EXPECT_EQ(frm.ImgSort(0).Left(), frm.FL(column).Left());
    frm.ImgSort(0).Click();
    EXPECT_FALSE(frm.ImgSort(0).Visible());
    EXPECT_TRUE(frm.FL(column).Visible());
  };
  frm.FL(6).Click();
  EXPECT_TRUE(shown(responder).empty()) << "a click on the heading itself does not sort";
  sortBy(6);
  // The second sort keeps the order left by the first among equal vendors. After sorting by amount
  // and then by vendor the rows are ACME 1.00, BOLT 2.00, BOLT 3.00, so the row below the cursor
  // shows 2.00.
  sortBy(1);
  EXPECT_EQ(shown(responder), (std::vector<std::string>{
                                  "Sorting completed.\nNOTE: Sorting order is valid only for the current session."}));
  EXPECT_EQ(inv(), before);
  frm.VScroll1.SetValue(1);
  EXPECT_EQ(frm.Row(kCursorLabel + 1).Caption(), "ACME      ");
  EXPECT_EQ(frm.Row(kCursorLabel + 16).Caption(), "2.00");
  // An invoice added to the sorted display goes at the period's end of the file.
  frm.CmdAdd.Click();
  typeInvoice(frm, {"ACME", "03/01/06", "03/31/06", "NEW", "520", "1.00"});
  EXPECT_EQ(slot(4).substr(22, 3), "NEW");
  EXPECT_EQ(program_.state.UnpaidIndex[4], 4);
  // A fresh load rebuilds the list from the file, so the first row is BOLT again.
  leave();
  load();
  InvFrm& again = showInv();
  again.VScroll1.SetValue(1);
  EXPECT_EQ(again.Row(kCursorLabel + 1).Caption(), "BOLT      ");
}

// A letter in the account box looks the account up by its description; stored, the invoice
// takes the account found.
TEST_F(InvoiceRegisterTest, ALetterInTheAccountBoxFindsTheAccountByItsDescription) {
  test::writeCfg(data(), test::cfgWith(1, {0}));
  load();
  InvFrm& frm = showInv();
  frm.Text(InvFrm::kVendor).SetText("BOLT");
  EXPECT_EQ(frm.Text(InvFrm::kAccount).Text(), "520");  // the vendor's own account
  int key = 's';
  frm.Text.KeyPress(InvFrm::kAccount, key);
  // The key is set to 0 to consume it; otherwise the letter would also land in the account box.
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(frm.Text(InvFrm::kSearch).Visible());
  EXPECT_EQ(frm.DescLst.Text(), "Savings");
  frm.Text(InvFrm::kAmount).SetText("9.00");
  frm.Text(InvFrm::kRight).GotFocus();
  // The account stored is 104, that of "Savings", and not the 520 that came with the vendor.
  EXPECT_EQ(slot(1).substr(36, 4), "104 ");
  EXPECT_FALSE(frm.Text(InvFrm::kSearch).Visible());
}

// Find stops at every invoice with the text in one of its boxes and ends at the last.
TEST_F(InvoiceRegisterTest, FindGoesFromMatchToMatch) {
  test::writeCfg(data(), test::cfgWith(1, {3}));
  // "125" is found in the first and the third invoice, in the amounts 125.00 and 125.01 and in
  // their numbers, while the second, 3.00, has it nowhere.
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 12500, false), record("BOLT", 300, false),
                                                                    record("BOLT", 12501, false)}));
  load();
  InvFrm& frm = showInv();
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::accept("125")).then(DialogAnswer::button("&Yes")).then(DialogAnswer::button("&No"));
  frm.CmdFind.Click();
  EXPECT_EQ(shown(responder)[1], "Continue searching?");
  EXPECT_EQ(frm.VScroll1.Value(), 3);
  EXPECT_EQ(frm.Lbl2.Caption(), "Inv. INV-12501");
  // The cursor stands on the third invoice and the match is the first, so the search does not
  // start from the cursor. After "Yes" no other ACME is left.
  responder.then(DialogAnswer::accept("acme")).then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  frm.CmdFind.Click();
  EXPECT_EQ(shown(responder).back(), "End of list");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

TEST_F(PayablesScreenTest, TheRegistersNeedAVendorFirst) {
  load();
  for (const char* menu : {"Invoices", "Checks"}) {
    // A new responder for each menu, so that the count of messages starts from zero both times.
    dialogs::RecordingResponder responder;
    responder.then(DialogAnswer::enter());
    shell::mainWindow().FindMenu(menu)->Click();
    ASSERT_EQ(responder.shown().size(), 1u) << menu;
    EXPECT_EQ(responder.shown()[0].text, "Enter a vendor first") << menu;
    EXPECT_EQ(shell::mainWindow().ActiveChild(), &program_.vndFrm()) << menu;
    leave();
  }
}

// ---- the check register

class CheckRegisterTest : public InvoiceRegisterTest {
 protected:
  CheckFrm& showChecks() {
    program_.ShowCheckFrm();
    return program_.checkFrm();
  }
  // Makes a paid line, one that belongs to the check register, with the check number given by the
  // test.
  static PayablesInvRec line(const std::string& code, std::int64_t cents, const std::string& number) {
    PayablesInvRec r = record(code, cents, true);
    r.CheckNumber = number;
    return r;
  }
  // Decodes the record as it is on disk, for fields that are easier to compare as dates and
  // amounts than as bytes. The bytes are held in a local string while they are decoded.
  PayablesInvRec recordAt(int r) const {
    const std::string s = slot(r);
    return PayablesInvRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(s.data()), 65));
  }
};

// Check 01041 paid three invoices, one of another vendor: V returns all three marked and
// adds the void line at the period's end, written with the table at once.
TEST_F(CheckRegisterTest, VoidingACheckReturnsItsLinesMarkedAndAddsTheVoidLine) {
  test::writeCfg(data(), test::cfgWith(1, {5}));
  PayablesInvRec third = line("BOLT", 5000, "01041");
  // A date of its own for the check's last line, so that the void line shows which of the three it
  // was copied from.
  third.CheckDate = 38730;
  testing::writeFile(data() + "KVAP.INV",
                     test::bytesOf(std::vector{line("ACME", 10000, "01041"), line("ACME", 7525, "01042"),
                                               line("ACME", 20000, "01041"), third, record("ACME", 900, false)}));
  load();
  CheckFrm& frm = showChecks();
  EXPECT_EQ(frm.BnkLbl.Caption(), "574.75");  // 1000.00 less 425.25
  // The form is taken here, before it has been shown, and is read after the void to see that it
  // displays the returned invoices.
  InvFrm& inv = program_.invFrm();
  frm.VScroll1.SetValue(1);
  EXPECT_EQ(frm.Lbl2.Caption(), "Check 01041");
  EXPECT_EQ(frm.CheckLbl.Caption(), "100.00");
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  frm.pressKey('V');
  ASSERT_GE(responder.shown().size(), 1u);
  EXPECT_EQ(shown(responder)[0],
            "Void check number 01041, mark for payment, and update check and invoice listings?");
  // The three lines lose their check number and check date and are marked, so they are invoices
  // ready to be paid again. Record 2 belongs to check 01042 and must stay as it is.
  for (int r : {1, 3, 4}) {
    EXPECT_EQ(slot(r).substr(48, 5), "     ") << r;
    EXPECT_EQ(slot(r).substr(18, 4), std::string(4, '\0')) << r;
    EXPECT_EQ(slot(r).substr(53, 2), "\xff\xff") << r;
  }
  EXPECT_EQ(slot(2).substr(48, 5), "01042");
  const std::string v = slot(6);
  EXPECT_EQ(v.substr(0, 10), "BOLT      ");  // the last of the check's lines is the template
  EXPECT_EQ(v.substr(22, 14), "*VOIDED CHECK*");
  // The void line is booked to the cash account with a zero amount, so it keeps the check number
  // in the register without moving the balance.
  EXPECT_EQ(v.substr(36, 4), "103 ");
  EXPECT_EQ(v.substr(40, 8), std::string(8, '\0'));
  EXPECT_EQ(v.substr(48, 5), "01041");
  EXPECT_EQ(recordAt(6).CheckDate, 38730);
  // The break goes from 5 to 6 for the added line. A second void of the same check must leave it
  // there.
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string("\x06\0", 2));
  // Of the four paid lines the 75.25 of check 01042 is the only one left against the balance. The
  // 350.00 marked is 100.00, 200.00 and 50.00.
  EXPECT_EQ(program_.state.bankBalance(), Currency::fromCents(100000 - 7525));
  EXPECT_EQ(frm.BnkLbl.Caption(), "924.75");
  EXPECT_EQ(program_.state.MarkedTotal, Currency::fromCents(35000));
  // The cursor on the void line; V there is refused.
  EXPECT_EQ(frm.VScroll1.Value(), 2);
  EXPECT_EQ(frm.Row(kCursorLabel + 4).Caption(), "*VOIDED CHECK*");
  frm.pressKey('v');
  EXPECT_EQ(shown(responder).back(), "This check has already been voided.");
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string("\x06\0", 2));
  // The invoice register shows them marked.
  leave();
  showInv();
  EXPECT_EQ(inv.MkdLbl.Caption(), "350.00");
  // The three returned lines and the 9.00 invoice that was unpaid from the start.
  EXPECT_EQ(program_.state.UnpaidCount, 4);
}

// V on the blank row does nothing; "&Void" there voids the last line; "&No" changes nothing.
TEST_F(CheckRegisterTest, TheVoidButtonOnTheBlankRowTakesTheLastLine) {
  test::writeCfg(data(), test::cfgWith(1, {2}));
  testing::writeFile(data() + "KVAP.INV",
                     test::bytesOf(std::vector{line("ACME", 10000, "01041"), line("BOLT", 2000, "01042")}));
  load();
  CheckFrm& frm = showChecks();
  // Two lines, so position 3 is the blank row on which the register opens.
  ASSERT_EQ(frm.VScroll1.Value(), 3);
  const std::string before = inv();
  dialogs::RecordingResponder responder;
  frm.pressKey('V');
  // No answer is queued at this point, and the key must not raise a question on the blank row.
  EXPECT_TRUE(responder.shown().empty());
  responder.then(DialogAnswer::button("&No"));
  frm.CmdVoid.Click();
  EXPECT_EQ(shown(responder), (std::vector<std::string>{
                                  "Void check number 01042, mark for payment, and update check and invoice listings?"}));
  EXPECT_EQ(inv(), before);
  responder.then(DialogAnswer::button("&Yes"));
  frm.CmdVoid.Click();
  EXPECT_EQ(slot(2).substr(53, 2), "\xff\xff");
  EXPECT_EQ(slot(1).substr(48, 5), "01041");
  EXPECT_EQ(slot(3).substr(22, 14), "*VOIDED CHECK*");
}

// Typed lines: "+" numbers on from the line above, the counter follows a line with its
// number, deposits raise the balance, an edited amount moves it and Esc puts it back.
TEST_F(CheckRegisterTest, TypedLinesMoveTheBalanceAndTheCounter) {
  PayablesCfgRec c = test::cfgWith(1, {1});
  c.NextCheckNumber = "01042";
  test::writeCfg(data(), c);
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{line("ACME", 10000, "1041")}));
  load();
  CheckFrm& frm = showChecks();
  EXPECT_EQ(frm.BnkLbl.Caption(), "900.00");
  frm.CmdAdd.Click();
  // A new line offers the number of the line above as it is written there, without a leading zero,
  // and "+" raises it to 1042 in the same form.
  EXPECT_EQ(frm.Text(2).Text(), "1041");
  frm.Text(2).SetFocus();
  frm.pressKey('+');
  EXPECT_EQ(frm.Text(2).Text(), "1042");
  // Another number typed: "+" only moves on.
  frm.Text(2).SetText("77");
  frm.Text(2).SetFocus();
  frm.pressKey('+');
  EXPECT_EQ(frm.Text(2).Text(), "77");
  // The number typed equals the counter, so the counter moves to 01043. That is in memory; the
  // file on disk still holds 01042 at this point.
  typeInvoice(frm, {"BOLT", "01042", "03/20/06", "INV-7", "520", "25.00"});
  EXPECT_EQ(test::readCfg(data()).NextCheckNumber, "01042");  // saved with the next save
  EXPECT_EQ(program_.cfg().NextCheckNumber, "01043");
  EXPECT_EQ(frm.Text(2).Text(), "01042");  // the next line: the same number, not moved on
  EXPECT_EQ(frm.Text(3).Text(), "03/20/06");
  const PayablesInvRec typed = recordAt(2);
  EXPECT_EQ(typed.VendorCode, "BOLT      ");
  EXPECT_EQ(typed.CheckDate, 38796);
  EXPECT_EQ(typed.InvoiceDate, 38718);  // the line above's dates
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string("\x02\0", 2));
  // 900.00 less 25.00.
  EXPECT_EQ(frm.BnkLbl.Caption(), "875.00");
  // "DEP" is not a number, so the counter stays. The negative amount adds 500.00 to the balance:
  // 875.00 becomes 1375.00.
  typeInvoice(frm, {"BOLT", "DEP", "03/21/06", "Deposit", "103", "-500.00"});
  EXPECT_EQ(program_.cfg().NextCheckNumber, "01043");
  EXPECT_EQ(frm.BnkLbl.Caption(), "1375.00");

  // The first line's amount: entering the box takes it out of the balance, Esc puts it back.
  frm.CmdIns.Click();
  frm.VScroll1.SetValue(1);
  frm.Row(kCursorLabel + 6).MouseDown(1, 0, 0, 0);
  ASSERT_TRUE(frm.Text(6).Visible());
  frm.Text(6).GotFocus();
  // While the amount is being edited its 100.00 is out of the balance: 1375.00 becomes 1475.00.
  // Whichever way the box is left, an amount must go back in, the old one on Esc or the new one
  // when the line is stored.
  EXPECT_EQ(frm.BnkLbl.Caption(), "1475.00");
  frm.Text(0).GotFocus();  // Esc
  EXPECT_EQ(frm.BnkLbl.Caption(), "1375.00");
  EXPECT_EQ(recordAt(1).Amount, Currency::fromCents(10000));
  frm.Row(kCursorLabel + 6).MouseDown(1, 0, 0, 0);
  frm.Text(6).GotFocus();
  frm.Text(6).SetText("150.00");
  frm.Text(CheckFrm::kRight).GotFocus();
  EXPECT_EQ(recordAt(1).Amount, Currency::fromCents(15000));
  // 1475.00 less the new 150.00. The total of checks is then 150.00 plus 25.00 less 500.00, or
  // -325.00, and 1000.00 less that gives the same 1325.00.
  EXPECT_EQ(frm.BnkLbl.Caption(), "1325.00");
  EXPECT_EQ(program_.state.ChecksTotal, Currency::fromCents(15000 + 2500 - 50000));
}

// A line put in above another moves the later records up; the invoice register keeps its
// invoices; a deletion writes the table at once and the last one leaves the insert row.
TEST_F(CheckRegisterTest, InsertingAndDeletingLinesKeepTheInvoicesAndTheTable) {
  test::writeCfg(data(), test::cfgWith(1, {3}));
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{line("ACME", 10000, "01041"),
                                                                    record("ACME", 900, false),
                                                                    line("BOLT", 2000, "01042")}));
  load();
  CheckFrm& frm = showChecks();
  // Position 2 in the check list is record 3, since the unpaid invoice between the two checks is
  // not shown here. The new line takes slot 3, and check 01042 moves to slot 4.
  frm.VScroll1.SetValue(2);
  frm.CmdIns.Click();
  typeInvoice(frm, {"ACME", "01050", "03/20/06", "HAND", "520", "5.00"});
  const PayablesState& s = program_.state;
  EXPECT_EQ(list(s.ChecksIndex, s.ChecksCount), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(list(s.UnpaidIndex, s.UnpaidCount), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(slot(3).substr(22, 4), "HAND");
  EXPECT_EQ(slot(4).substr(48, 5), "01042");
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string("\x04\0", 2));
  // This click ends inserting, so that the deletions below work on existing lines.
  frm.CmdIns.Click();
  dialogs::RecordingResponder responder;
  for (int i = 0; i < 3; ++i) responder.then(DialogAnswer::button("&Yes"));
  frm.VScroll1.SetValue(1);
  frm.CmdDelete.Click();
  EXPECT_EQ(shown(responder), (std::vector<std::string>{"Delete this check?"}));
  EXPECT_EQ(file("KVAP.CFG").substr(162, 2), std::string("\x03\0", 2));
  // With the first check gone the unpaid invoice becomes record 1, and its entry in the unpaid
  // list must follow or it would point at a check.
  EXPECT_EQ(slot(1).substr(0, 4), "ACME");
  EXPECT_EQ(slot(1).substr(53, 2), std::string(2, '\0'));  // the unpaid invoice moved down
  EXPECT_EQ(list(s.UnpaidIndex, s.UnpaidCount), (std::vector<std::int32_t>{1}));
  frm.CmdDelete.Click();
  frm.CmdDelete.Click();
  EXPECT_EQ(s.ChecksCount, 0);
  EXPECT_EQ(frm.CmdIns.Caption(), "&Browse");
  EXPECT_TRUE(frm.Text(1).Visible());
  // No line is left to copy a date from, so the insert row offers today's.
  EXPECT_EQ(frm.Text(3).Text(), formatDate(today(), shell::shellGlobals().DateFmt));
  EXPECT_EQ(frm.CheckLbl.Caption(), "0.00");
  EXPECT_FALSE(frm.CmdVoid.Enabled());
}

// The screen check over every screen KVAP shows, with their pick lists open; the message
// boxes on the way are checked as they are answered.
TEST(KvapScreens, EveryScreenShowsAllItsTexts) {
  // This test does not use the fixture: the whole program runs from a script in a folder of its
  // own, and the files are written there before it starts.
  testing::ProgramRun kvap("KVAP");
  testing::writeFile(kvap.dataFile("KVGL.COA"),
                     test::bytesOf(std::vector{account("103", "Cash in Bank"), account("520", "Rent and Utilities")}));
  test::writeCfg(kvap.data(), test::cfgWith(1, {1}));
  testing::writeFile(kvap.dataFile("KVAP.INV"), test::bytesOf(std::vector{record("ZEN", 12345, false, true)}));
  // The order of the script matters. The vendor is saved before the registers are opened, because
  // they refuse to open without one. The "5" typed into account boxes and the "R" typed into the
  // registers leave a pick list open for the check that follows.
  const std::string script = "check OpenFrm\n"
                             "menu \"File/Where am I?\"\nanswer enter\n"
                             "menu Configure\ncheck CfgFrm\n"
                             "type 5 into Acct(9) on CfgFrm\ncheck CfgFrm\n"
                             "menu Vendors\ncheck VndFrm\n"
                             "type \"Zenith Paper\" into Name1Txt on VndFrm\n"
                             "type ZEN into CodeTxt on VndFrm\n"
                             "type 5 into DefAcctTxt on VndFrm\ncheck VndFrm\n"
                             "type 100 into AutoAmt(2) on VndFrm\ntype 5 into AutoAcct(2) on VndFrm\n"
                             "type *1 into AutoDate(2) on VndFrm\ncheck VndFrm\n"
                             "click CmdSave on VndFrm\nclick CmdAdd on VndFrm\ncheck VndFrm\n"
                             "click CmdTotal on VndFrm\ninput ZEN\nanswer enter\n"
                             "menu Invoices\ncheck InvFrm\nclick CmdAdd on InvFrm\ncheck InvFrm\n"
                             "type {Enter}{Enter}{Enter}{Enter} into Text(1) on InvFrm\ncheck InvFrm\n"
                             "type R into Text(5) on InvFrm\ncheck InvFrm\nclick CmdIns on InvFrm\n"
                             "menu \"Checks and Deposits\"\ncheck CheckFrm\n"
                             "type {Enter} into Text(1) on CheckFrm\ncheck CheckFrm\n"
                             "type R into Text(5) on CheckFrm\ncheck CheckFrm\n"
                             "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvap.run(script, "screens"), 0) << kvap.logText("screens");
  // The charge stored as typed: an automatic check on the 1st of each month.
  const std::string vnd = testing::readFile(kvap.dataFile("KVAP.VND"));
  ASSERT_EQ(vnd.size(), VendorRec::kLength);
  // "5" was completed to account 520. This is the second charge, so its account is at 176 and its
  // day at 182, where "*1" is stored as -1.
  EXPECT_EQ(vnd.substr(176, 4), "520 ");
  EXPECT_EQ(vnd.substr(182, 2), "\xff\xff");
}

// The marked-check run from "&Print Cks": one page per check in one job, the paid invoices
// recorded and the counter moved; nothing marked, a blank number or a cancelled print dialog
// change no file.
TEST_F(InvoiceRegisterTest, PrintCksPrintsOneCheckPerVendorAndRecordsThem) {
  std::vector<std::string> printed;
  // Print output goes into this list as lines of text instead of to a printer. The backend is kept
  // in a local because the last part of the test changes it.
  prn::PrinterBackend backend = prn::recordingBackend([&printed](const std::string& l) { printed.push_back(l); });
  prn::printState().backend = backend;
  auto invoice = [](const std::string& code, const std::string& number, std::int64_t cents) {
    PayablesInvRec r = record(code, cents, false, true);
    r.InvoiceNumber = number;
    return r;
  };
  PayablesCfgRec c = test::cfgWith(1, {5});
  c.NextCheckNumber = "00099";
  c.CheckType = 4;
  c.FormsPrinter = "Checks";
  c.FormsFontName = "Arial";
  c.FormsFontSize = 10;
  // ACME has three invoices of 175.00 in all under two numbers; BOLT has a credit of -30.00 and an
  // invoice of 20.00. The credit is the case to watch: it is marked like the rest but must not be
  // paid.
  const std::vector<PayablesInvRec> five = {invoice("ACME", "INV1", 10000), invoice("ACME", "INV1", 5000),
                                            invoice("ACME", "INV2", 2500), invoice("BOLT", "CR", -3000),
                                            invoice("BOLT", "INV9", 2000)};
  struct Case {
    const char* what;
    bool marked;
    const char* answer;  // nullptr: no number asked; else the print dialog is cancelled
    std::vector<std::string> messages;
  };
  const std::string ask =
      "Press <Enter> to accept the starting check number or enter a new number below.\nNOTE: The invoice and check "
      "listings will be updated.";
  for (const Case& k : {Case{"nothing marked", false, nullptr, {"No invoices have been marked for payment"}},
                        Case{"blank number", true, "", {ask}},
                        Case{"dialog cancelled", true, "00099", {ask, ""}}}) {
    SCOPED_TRACE(k.what);
    std::vector<PayablesInvRec> recs = five;
    // The same five records serve all three cases; the mark alone decides whether the run gets as
    // far as asking for a number.
    for (PayablesInvRec& r : recs) r.Marked = k.marked ? -1 : 0;
    test::writeCfg(data(), c);
    testing::writeFile(data() + "KVAP.INV", test::bytesOf(recs));
    const std::string cfgBefore = file("KVAP.CFG"), invBefore = inv();
    load();
    dialogs::RecordingResponder responder;
    // The cancel is meant for the print dialog. With a blank number the run ends before that
    // dialog, so this answer is left over and one message is expected. The print dialog is
    // recorded as an empty text.
    if (k.answer) {
      responder.then(DialogAnswer::accept(k.answer)).then(DialogAnswer::cancel());
    } else {
      responder.then(DialogAnswer::enter());
    }
    printed.clear();
    InvFrm& frm = showInv();
    frm.CmdPrint.Click();
    EXPECT_EQ(shown(responder), k.messages);
    leave();
    // Both files are compared byte for byte after the screen is left, since leaving could also
    // write them.
    EXPECT_EQ(file("KVAP.CFG"), cfgBefore);
    EXPECT_EQ(inv(), invBefore);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "endpage"), 0);
  }

  test::writeCfg(data(), c);
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(five));
  load();
  const Currency markedBefore = program_.state.MarkedTotal;
  dialogs::RecordingResponder responder;
  responder.then(DialogAnswer::accept("00099")).then(DialogAnswer::accept("1"));
  printed.clear();
  InvFrm& frm = showInv();
  frm.CmdPrint.Click();
  EXPECT_EQ(shown(responder), (std::vector<std::string>{ask, ""}));
  // Two pages for two vendors, in a single document.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "page 2"), 1);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "page 3"), 0);
  EXPECT_NE(std::find_if(printed.begin(), printed.end(),
                         [](const std::string& l) { return l.rfind("doc \"KVAP Checks\"", 0) == 0; }),
            printed.end());
  // Looks for the text with its quotation marks, so "Check 00099" has to be printed as a whole and
  // not as part of a longer text.
  auto has = [&printed](const std::string& text) {
    return std::any_of(printed.begin(), printed.end(),
                       [&text](const std::string& l) { return l.find("\"" + text + "\"") != std::string::npos; });
  };
  EXPECT_TRUE(has("Check 00099"));
  EXPECT_TRUE(has("Check 00100"));
  EXPECT_TRUE(has("Acme Supply") || has("ACME"));
  // Checks 00099 and 00100 were used, so the counter stands at the next number.
  EXPECT_EQ(file("KVAP.CFG").substr(292, 5), "00101");
  EXPECT_EQ(program_.state.UnpaidCount, 1);  // the credit keeps its mark
  EXPECT_EQ(program_.state.ChecksCount, 4);
  // 195.00 was paid: 175.00 on ACME's check and 20.00 on BOLT's. The marked total was 165.00 and
  // is now -30.00, the credit that stays unpaid and marked.
  EXPECT_EQ(program_.state.MarkedTotal, markedBefore - Currency::fromCents(19500));
  EXPECT_EQ(slot(1).substr(48, 5), "00099");
  EXPECT_EQ(slot(5).substr(48, 5), "00100");
  EXPECT_EQ(slot(4).substr(53, 2), "\xff\xff");
  leave();

  // A printer that refuses the first page: nothing is recorded, the marks stay.
  backend.openNamed = [&printed](const std::string& name, const print::PageSetup& setup) {
    // The surface is like the normal recording one except that it fails when a page starts, so the
    // run has passed both questions by the time the error comes.
    print::RecordingGeometry g = print::recordingGeometryFor(setup);
    g.failPageStart = true;
    return std::make_unique<print::RecordingSurface>(name, g, [&printed](const std::string& l) { printed.push_back(l); });
  };
  // The backend was changed after it had been handed to the print state, so it is assigned again.
  prn::printState().backend = backend;
  test::writeCfg(data(), c);
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(five));
  const std::string cfgBefore = file("KVAP.CFG"), invBefore = inv();
  load();
  dialogs::RecordingResponder refused;
  // The third answer is for the error message; without a page printed, neither the check numbers
  // nor the counter may be written.
  refused.then(DialogAnswer::accept("00099")).then(DialogAnswer::accept("1")).then(DialogAnswer::enter());
  showInv().CmdPrint.Click();
  leave();
  EXPECT_EQ(shown(refused).size(), 3u);  // number, print dialog, the engine's page error
  EXPECT_EQ(file("KVAP.CFG"), cfgBefore);
  EXPECT_EQ(inv(), invBefore);
  // The device is released and the system's backend put back before the test ends, because the
  // recording one writes into a list local to this test.
  prn::releaseDevice();
  prn::printState().backend = prn::systemBackend();
}

// On blank stock each check of the run draws its face and MICR line, which keeps the next
// MICR number.
TEST_F(InvoiceRegisterTest, PrintCksOnBlankStockMovesTheMicrCounter) {
  std::vector<std::string> printed;
  prn::printState().backend = prn::recordingBackend([&printed](const std::string& l) { printed.push_back(l); });
  MicrSetupRec settings = MicrSetupRec::defaults();
  settings.routingNumber = "121000358";
  settings.accountNumber = "12-345";
  // The call returns something that tests true on failure, so false is the good result here. The
  // settings must be on disk before the run, which reads them for the MICR line.
  ASSERT_FALSE(micr::writeMicrRecord(data(), settings));
  PayablesCfgRec c = test::cfgWith(1, {2});
  c.CheckType = 13;
  c.FormsPrinter = "DEFAULT PRINTER";
  c.FormsFontName = "Arial";
  c.FormsFontSize = 10;
  test::writeCfg(data(), c);
  testing::writeFile(data() + "KVAP.INV", test::bytesOf(std::vector{record("ACME", 10000, false, true),
                                                                    record("BOLT", 7500, false, true)}));
  load();
  dialogs::RecordingResponder responder;
  // The answers are for the starting number and the print dialog. Two vendors take numbers 1001
  // and 1002.
  responder.then(DialogAnswer::accept("1001")).then(DialogAnswer::enter());
  InvFrm& frm = showInv();
  frm.CmdPrint.Click();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "page 2"), 1);
  const std::string dat = file("KVMICR.DAT");
  ASSERT_GE(dat.size(), 4u);
  // The file begins with the next MICR number in four bytes, low byte first: hex 3EB is 1003, one
  // past the last check printed.
  EXPECT_EQ(dat.substr(0, 4), std::string("\xEB\x03\x00\x00", 4));
  // A number of four digits is stored as typed, filled with a blank on the right and not with a
  // leading zero.
  EXPECT_EQ(slot(2).substr(48, 5), "1002 ");
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const std::string& l) {
    return l.find("\"One Hundred and 00/100") != std::string::npos;
  }));
  leave();
  prn::releaseDevice();
  prn::printState().backend = prn::systemBackend();
}

}  // namespace
}  // namespace brisko::payables
