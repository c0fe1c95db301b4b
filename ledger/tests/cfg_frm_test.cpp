// The configuration screen and "Add New Client" over a real ledger data folder.
#include "ledger/cfg_frm.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "ledger/ledger_program.h"
#include "ledger/new_client.h"
#include "library/shortcuts/shortcut_dialog.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::ledger {
namespace {

using dialogs::DialogAnswer;
using testing::readFile;

// PriorYearPct is set to 12.34 so that the new-client tests can see it being cleared. Type and
// level are the same for all accounts here; titleType 0 marks an entry account and 1 a title.
LedgerCoaRec account(const char* number, const char* name, int titleType, std::int64_t cents) {
  LedgerCoaRec a;
  a.Account = fixedText(number, 4);
  a.Description = fixedText(name, 27);
  a.TitleType = static_cast<std::int16_t>(titleType);
  a.TotalLevel = 1;
  a.AccountType = 1;
  a.PriorYearPct = Currency::fromCents(1234);
  a.BalanceForward = Currency::fromCents(cents);
  return a;
}

// Sets up a company in period 2 with four accounts, held in program_ and the shell's shared
// settings. The tests then work through the real screens and check the files these write.
class CfgFrmTest : public shell::fixture::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ShellGlobals& g = shell::shellGlobals();
    g.Hooks = &program_;
    g.PasswordFile = (root_ / "programs" / "KVPASS.DAT").string();
    LedgerCfgRec cfg = LedgerCfgRec::defaults();
    cfg.CompanyNameHead = "Lakeside Books";
    cfg.IncomeHeading1 = "Lakeside Income";
    cfg.PeriodBreaks[1] = 4;
    cfg.PeriodBreaks[2] = 9;
    cfg.CurrentPeriod = 2;
    g.Config.raw() = cfg.encode();
    for (const LedgerCoaRec& a : {account("100", "Assets", 1, 0), account("103", "Checking", 0, 50000),
                                  account("300", "Sales", 0, -700), account("400", "Rent", 0, 900)}) {
      program_.chart.ChartAccounts.push_back(a);
    }
    // Counts the accounts without slot 0: the chart's list already holds an element there, so the
    // first account pushed is at index 1.
    program_.chart.ChartCount = 4;
    program_.chart.ChartCapacity = 54;
    shell::mainWindow().Show();
  }
  void TearDown() override {
    // The screen goes while program_ and its files are still there for it to use.
    UnloadCfgFrm();
    program_.TrnFile.close();
    ShellTest::TearDown();
  }
  // Opens the screen and returns it. The reference can still be used after leave(), which unloads
  // the screen but does not destroy it.
  CfgFrm& show() {
    ShowCfgFrm();
    CfgFrm* screen = cfgScreen();
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    return *screen;
  }
  // Leaves the screen for the background screen, which stores and saves it.
  void leave() { shell::ShowScreen(shell::backgroundScreen()); }
  // Reads the file on disk, so a test sees what was really saved and not the settings in memory.
  // DataPath already ends in a separator.
  std::string saved() const { return readFile(shell::shellGlobals().DataPath + "KVGL.CFG"); }

  LedgerProgram program_;
};

TEST_F(CfgFrmTest, LoadsTheSettingsAndKeepsABankAccountOfTheChart) {
  CfgFrm& s = show();
  EXPECT_EQ(s.Caption(), "Configuration");
  EXPECT_EQ(s.NameTxt.Text(), "Lakeside Books");
  EXPECT_EQ(s.IncL1Txt.Text(), "Lakeside Income");
  // SetUp names no bank account, so 103 comes from LedgerCfgRec::defaults(). It survives because
  // the chart holds it as an entry account.
  EXPECT_EQ(s.BankAcctTxt.Text(), "103");
  EXPECT_EQ(s.NameTxt.MaxLength(), 32);
  EXPECT_EQ(s.IncFootTxt.MaxLength(), 80);
  EXPECT_EQ(s.BankAcctTxt.MaxLength(), 4);
  // Defaults: listing with descriptions, chart with balances, automatic backup on.
  const int expected[] = {1, 1, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Ck(i).Value(), expected[i]) << i;
  EXPECT_EQ(s.Ck(0).Caption(), "Transaction Listing Printed wth Descriptions");
  EXPECT_TRUE(testing::ScreenFits(s));
  // Passes whether the menu item is missing or disabled; what matters is that the screen cannot be
  // opened a second time from it.
  EXPECT_FALSE(shell::mainWindow().FindMenu("Configure") && shell::mainWindow().FindMenu("Configure")->Enabled());
}

TEST_F(CfgFrmTest, ADefaultBankAccountMissingFromTheChartIsBlankedAtOnce) {
  // Index 0 is not an account, so 100 is at 1 and 103 at 2. ChartCount has to be lowered by hand
  // to match.
  program_.chart.ChartAccounts.erase(program_.chart.ChartAccounts.begin() + 2);  // no 103
  program_.chart.ChartCount = 3;
  CfgFrm& s = show();
  EXPECT_EQ(s.BankAcctTxt.Text(), "");
  // Read without leaving the screen first: the blank account is saved while the screen loads.
  EXPECT_EQ(saved().substr(444, 4), "    ");
}

TEST_F(CfgFrmTest, LeavingStoresEveryFieldAsTheRecordHoldsIt) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // An entry account is kept, a title account or an unknown number is stored blank.
  for (const Case& c : {Case{"103", "103 "}, Case{"100", "    "}, Case{"999", "    "}, Case{"", "    "}}) {
    // The screen is opened anew for each case, since leaving is what stores and saves the fields.
    CfgFrm& s = show();
    s.BankAcctTxt.SetText(c.typed);
    leave();
    EXPECT_FALSE(s.Loaded());
    EXPECT_EQ(saved().substr(444, 4), c.stored) << c.typed;
    LedgerCfgRec cfg = program_.ledgerCfg();
    // Most cases store a blank account, so 103 is put back to give the next one the same start.
    cfg.BankAccount = "103 ";
    program_.setLedgerCfg(cfg);
  }
  CfgFrm& s = show();
  // The outer spaces are there to be trimmed; the record then pads the name to its 32 characters.
  s.NameTxt.SetText("  Acme Tools  ");
  s.IncFootTxt.SetText("Page @Page");
  s.Ck(0).SetValue(0);
  s.Ck(1).SetValue(1);
  s.Ck(2).SetValue(1);
  s.Ck(4).SetValue(0);
  s.Ck(5).SetValue(1);
  leave();
  const std::string raw = saved();
  ASSERT_EQ(raw.size(), LedgerCfgRec::kLength);
  EXPECT_EQ(raw.substr(0, 32), fixedText("Acme Tools", 32));
  EXPECT_EQ(raw.substr(164, 80), fixedText("Page @Page", 80));
  // The first check box is stored the other way round: cleared, it gives -1 (FF FF), meaning no
  // descriptions. The flags are two-byte little-endian numbers, and the strings need explicit
  // lengths because they contain zero bytes.
  EXPECT_EQ(raw.substr(38, 2), std::string("\xFF\xFF", 2));  // without descriptions
  EXPECT_EQ(raw.substr(40, 2), std::string("\0\0", 2));
  EXPECT_EQ(raw.substr(42, 2), std::string("\x01\0", 2));
  EXPECT_EQ(raw.substr(791, 2), std::string("\0\0", 2));
  EXPECT_EQ(raw.substr(1097, 2), std::string("\x01\0", 2));
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko General Ledger [Acme Tools]");
}

TEST_F(CfgFrmTest, TypingTheNameRetitlesTheMainWindowAtOnce) {
  CfgFrm& s = show();
  // Nothing is saved or left in between: the caption follows the change of text itself.
  s.NameTxt.SetText("Acme");
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko General Ledger [Acme]");
  s.NameTxt.SetText("");
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko General Ledger");
}

TEST_F(CfgFrmTest, ThePasswordButtonSetsTheLedgersPassword) {
  CfgFrm& s = show();
  dialogs::RecordingResponder r;
  // Three answers in the order they are asked for: the password, its repetition, and Enter for the
  // closing message.
  r.then(DialogAnswer::accept("abc")).then(DialogAnswer::accept("abc")).then(DialogAnswer::enter());
  // Setting the button's value works as a click and returns after all three dialogs are done.
  s.CmdPassword.SetValue(true);
  ASSERT_EQ(r.shown().size(), 3u);
  EXPECT_EQ(r.shown()[2].text, "Password has been updated");
  const std::string raw = readFile(shell::shellGlobals().PasswordFile);
  ASSERT_EQ(raw.size(), 340u);
  // The ledger's entry takes up the last 20 of the 340 bytes. The 320 before it must remain zero
  // when the file is first made.
  EXPECT_EQ(raw.substr(0, 320), std::string(320, '\0'));
  EXPECT_NE(raw.substr(320), std::string(20, '\0'));
}

TEST(NewClientTest, SettingsAndChartForTheNewClient) {
  LedgerCfgRec current = LedgerCfgRec::defaults();
  current.IncomeHeading1 = "Lakeside Income";
  current.PeriodBreaks[1] = 4;
  current.CurrentPeriod = 3;
  current.AutoBackup = 0;
  // What belongs to the old client's year is reset (name, current period, period breaks), while
  // preferences such as headings and the backup setting are taken over.
  const LedgerCfgRec cfg = newClientConfig(current, "Acme");
  EXPECT_EQ(cfg.CompanyNameHead, "Acme");
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks, PeriodBreaks{});
  EXPECT_EQ(cfg.IncomeHeading1, "Lakeside Income");
  EXPECT_EQ(cfg.AutoBackup, 0);

  shell::Chart chart;
  chart.ChartAccounts.push_back(account("103", "Checking", 0, 500));
  chart.ChartCount = 1;
  const shell::Chart fresh = newClientChart(chart);
  // Index 1 is the first account in the new chart as well. Its 5.00 forward and 12.34 percent are
  // cleared, while the description stays.
  EXPECT_EQ(fresh.ChartAccounts[1].BalanceForward, Currency{});
  EXPECT_EQ(fresh.ChartAccounts[1].PriorYearPct, Currency{});
  EXPECT_EQ(fresh.ChartAccounts[1].Description, chart.ChartAccounts[1].Description);
}

// A user's answer in the new-client dialog, given when it shows.
void answerShortcutDialog(const std::string& name) {
  // Must be called before the dialog opens: the timer fires once the dialog's own event loop runs,
  // while the caller is still waiting in it. The name is captured by value because this function
  // has returned by then.
  QTimer::singleShot(0, [name] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<ShortcutDlg*>(w);
      // Other top-level windows, the main window among them, are passed over, as is a dialog that
      // is not showing.
      if (!d || !d->isVisible()) continue;
      d->NameTxt.SetText(name);
      d->MenuChk.SetValue(0);
      d->CmdOK.SetValue(true);
    }
  });
}

TEST_F(CfgFrmTest, AddNewClientStartsTheNewFolderFromThisClient) {
  // Sends the shortcut's home and data folders into the test folder, so the run leaves nothing in
  // the real user's home. The old values return when these objects go out of scope.
  testing::ScopedEnv home("HOME", (root_ / "home").string());
  testing::ScopedEnv data("XDG_DATA_HOME", (root_ / "home" / "data").string());
  // Removes 100 at index 1 and lowers the count with it, which leaves the three accounts checked
  // in the new chart file.
  program_.chart.ChartAccounts.erase(program_.chart.ChartAccounts.begin() + 1);  // 103, 300, 400
  program_.chart.ChartCount = 3;
  shell::ShowScreen(shell::backgroundScreen());
  answerShortcutDialog("Acme");
  program_.AddNewClient();

  const std::string acme = (root_ / "programs" / "Acme").string() + "/";
  EXPECT_EQ(shell::shellGlobals().DataPath, acme);
  const std::string cfg = readFile(acme + "KVGL.CFG");
  ASSERT_EQ(cfg.size(), LedgerCfgRec::kLength);
  EXPECT_EQ(cfg.substr(0, 32), "Acme" + std::string(28, ' '));
  // The current period as a two-byte little-endian 1; the old client is in period 2.
  EXPECT_EQ(cfg.substr(34, 2), std::string("\x01\0", 2));
  EXPECT_EQ(cfg.substr(450, 34), std::string(34, '\0'));
  EXPECT_EQ(cfg.substr(44, 60), fixedText("Lakeside Income", 60));
  const std::string coa = readFile(acme + "KVGL.COA");
  // Three records and no more: the element at index 0 is not written, so the file starts with
  // account 103.
  ASSERT_EQ(coa.size(), 3 * LedgerCoaRec::kLength);
  const char* numbers[] = {"103 ", "300 ", "400 "};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string rec = coa.substr(i * LedgerCoaRec::kLength, LedgerCoaRec::kLength);
    EXPECT_EQ(rec.substr(0, 4), numbers[i]);
    // The two eight-byte amounts of the record. The accounts start with nonzero balances (500.00,
    // -7.00 and 9.00) and a percent of 12.34, so zeros here mean they were cleared.
    EXPECT_EQ(rec.substr(4, 8), std::string(8, '\0')) << i;
    EXPECT_EQ(rec.substr(45, 8), std::string(8, '\0')) << i;
  }
  // The old client keeps its own books.
  EXPECT_EQ(readFile((root_ / "data" / "KVGL.CFG").string()).substr(0, 14), "Lakeside Books");
  // Its configuration screen is open on the name, ready to be typed over.
  CfgFrm* screen = cfgScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->NameTxt.Text(), "Acme");
  // The whole name is selected, all four characters of "Acme", so the first key typed replaces it.
  EXPECT_EQ(screen->NameTxt.SelLength(), 4);
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko General Ledger [Acme]");
}

TEST_F(CfgFrmTest, AddNewClientCancelledLeavesTheClientAsItWas) {
  shell::ShowScreen(shell::backgroundScreen());
  // Taken after the background screen is up, so the comparison covers only what AddNewClient does.
  const std::string before = saved();
  answerShortcutDialog("");
  program_.AddNewClient();
  EXPECT_EQ(shell::shellGlobals().DataPath, (root_ / "data").string() + "/");
  EXPECT_EQ(saved(), before);
  // The books must still be open for work afterwards, not just unchanged on disk.
  EXPECT_TRUE(program_.TrnFile.isOpen());
  EXPECT_TRUE(shell::backgroundScreen().isVisible());
}

}  // namespace
}  // namespace brisko::ledger
