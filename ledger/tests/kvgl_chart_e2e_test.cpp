// The chart screen driven through KVGL as a bookkeeper would: accounts inserted in number order
// with their number checks, a title type refused for an account with a balance, the balance
// column, and a first chart typed on an empty folder with the calculator's help, looked at on a
// real X display.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <filesystem>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"
#include "platform/testing/screenshot.h"
#include "platform/testing/xvfb_display.h"
#include <signal.h>

namespace brisko::ledger {
namespace {

namespace fs = std::filesystem;
using fixture::account;
using testing::readFile;

std::vector<LedgerCoaRec> readChart(const std::string& data) {
  const std::string raw = readFile(data + "KVGL.COA");
  std::vector<LedgerCoaRec> out;
  for (std::size_t off = 0; off + LedgerCoaRec::kLength <= raw.size(); off += LedgerCoaRec::kLength) {
    out.push_back(LedgerCoaRec::fromBytes(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()) + off, LedgerCoaRec::kLength)));
  }
  return out;
}

std::vector<std::string> numbers(const std::vector<LedgerCoaRec>& chart) {
  std::vector<std::string> out;
  for (const LedgerCoaRec& a : chart) out.push_back(a.Account);
  return out;
}

class KvglChartTest : public ::testing::Test {
 protected:
  void run(const std::string& script, const std::string& name) {
    ASSERT_EQ(kvgl_.run(script, name, 120000), 0) << kvgl_.logText(name);
    EXPECT_EQ(kvgl_.logText(name).find("script-error"), std::string::npos) << kvgl_.logText(name);
  }
  testing::ProgramRun kvgl_{"KVGL"};
};

constexpr const char* kTryAgain = "msgbox\tBrisko Accounting\t16\t";

// The screen opens on the add row; two rows up is 300, where the new account goes in before it.
TEST_F(KvglChartTest, NewAccountsGoInNumberOrderAndNumbersAreChecked) {
  e2e::writeLedger(kvgl_.data(),
                   {account("100 ", "Cash", 1, 1, 0), account("300 ", "Retained Earnings", 2, 1, 0),
                    account("500 ", "Rent", 6, 1, 0)},
                   {}, PeriodBreaks{}, 1);
  run("menu \"Chart of Accounts\"\n"
      "check CoaFrm\n"
      "type {Up}{Up} into VScroll1 on CoaFrm\n"
      "click CmdIns on CoaFrm\n"
      "type \"200{Enter}{Enter}{Enter}{Enter}{Enter}Petty Cash{Enter}\" into Text(1) on CoaFrm\n"
      "type \"300{Enter}{Enter}{Enter}{Enter}{Enter}Twice{Enter}\" into Text(1) on CoaFrm\n"
      "answer \"Try Again\"\n"
      "type \"{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}\" into Text(1) on CoaFrm\n"
      "answer \"Try Again\"\n"
      "type \"99{Enter}{Enter}x{Enter}{Enter}{Enter}Drawer{Enter}\" into Text(1) on CoaFrm\n"
      "click CmdIns on CoaFrm\n"
      // 300 is now the third account, three rows above the add row: its own number is accepted.
      "click Row(61) on CoaFrm\n"
      "type \"300{Enter}\" into Text(1) on CoaFrm\n"
      "menu \"File/Save and Exit\"\n",
      "insert");
  EXPECT_EQ(kvgl_.logText("insert"), std::string(kTryAgain) + "Account number already exists\n" + kTryAgain +
                                         "Account number cannot be blank\n");
  const std::vector<LedgerCoaRec> chart = readChart(kvgl_.data());
  EXPECT_EQ(numbers(chart), (std::vector<std::string>{"100 ", "200 ", "300 ", "500 ", "99  "}));
  ASSERT_EQ(chart.size(), 5u);
  EXPECT_EQ(chart[1].Description.substr(0, 10), "Petty Cash");
  EXPECT_EQ(chart[1].AccountType, 1);  // from the account above it
  EXPECT_EQ(chart[4].TotalLevel, 0);   // "x"
  EXPECT_EQ(readFile(kvgl_.dataFile("KVGL.COA")).substr(4 * LedgerCoaRec::kLength, 4), "99  ");
  EXPECT_EQ(chart[2].Description.substr(0, 17), "Retained Earnings");
}

// 120 holds the period's only entry, 10.00: the ledger is out by that much.
TEST_F(KvglChartTest, AnAccountWithABalanceStaysAnEntryAccount) {
  PeriodBreaks breaks;
  breaks[1] = 1;
  e2e::writeLedger(kvgl_.data(),
                   {account("110 ", "Cash", 1, 1, 0), account("120 ", "Receivables", 1, 1, 0),
                    account("400 ", "Sales", 3, 1, 0)},
                   {fixture::entry("120 ", 1000, "Invoice", "1", 5)}, breaks, 1);
  run("menu \"Chart of Accounts\"\n"
      "click Row(74) on CoaFrm\n"
      "answer enter\n"
      "click BalOp(1) on CoaFrm\n"
      "answer enter\n"
      "click BalOp(0) on CoaFrm\n"
      "click Row(84) on CoaFrm\n"
      "type \"1{Enter}\" into Text(4) on CoaFrm\n"
      "menu \"File/Save and Exit\"\n",
      "title");
  EXPECT_EQ(kvgl_.logText("title"),
            "msgbox\tBrisko Accounting\t3\tAccount 120 has a balance and cannot be changed to a title account\n"
            "msgbox\tBrisko Accounting\t3\tOut of balance by: 10.00\n");
  const std::vector<LedgerCoaRec> chart = readChart(kvgl_.data());
  ASSERT_EQ(chart.size(), 3u);
  EXPECT_EQ(chart[1].TitleType, 0);
  EXPECT_EQ(chart[2].TitleType, 1);
}

// 500 holds an entry and stays; 400 is used nowhere and goes; then 110 becomes 120 in the
// chart and in every entry.
TEST_F(KvglChartTest, DeletingAndRenumberingReachTheEntries) {
  PeriodBreaks breaks;
  breaks[1] = 2;
  e2e::writeLedger(kvgl_.data(),
                   {account("110 ", "Cash", 1, 1, 0), account("400 ", "Sales", 3, 1, 0),
                    account("500 ", "Rent", 6, 1, 0)},
                   {fixture::entry("500 ", 1000, "Rent", "1", 5), fixture::entry("110 ", -1000, "Rent", "1", 5)},
                   breaks, 1);
  run("menu \"Chart of Accounts\"\n"
      "type {Up} into VScroll1 on CoaFrm\n"
      "click CmdDelete on CoaFrm\n"
      "answer enter\n"
      "type {Up} into VScroll1 on CoaFrm\n"
      "click CmdDelete on CoaFrm\n"
      "answer Yes\n"
      "click Row(81) on CoaFrm\n"
      "type \"120{Enter}\" into Text(1) on CoaFrm\n"
      "menu \"File/Save and Exit\"\n",
      "delete");
  EXPECT_EQ(kvgl_.logText("delete"),
            "msgbox\tBrisko Accounting\t3\tThis account has a balance or current entries in KVGL or KVAP and cannot be "
            "deleted.\n"
            "msgbox\tBrisko Accounting\t0\tDelete this account?\\nSales\n");
  EXPECT_EQ(numbers(readChart(kvgl_.data())), (std::vector<std::string>{"120 ", "500 "}));
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 2u);
  EXPECT_EQ(trn[1].Account, "120 ");
}

// A bookkeeper's first chart on an empty folder, on a real X display: three accounts typed,
// the prior-year percentage worked out in the calculator, two entries, and the chart again with
// its year-to-date balances.
class KvglChartXvfbTest : public KvglChartTest {
 protected:
  void SetUp() override {
    if (x_.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
    kvgl_.setEnv("QT_QPA_PLATFORM", "xcb");
    kvgl_.setEnv("DISPLAY", x_.display());
  }
  // Runs the script up to its last step, a mark, takes a picture of the screen and ends the
  // program (what it wrote is on disk already).
  void look(const std::string& script, const std::string& name) {
    QProcess p;
    ASSERT_TRUE(kvgl_.start(p, script + "mark shown\n", name));
    const bool shown = testing::waitFor(
        [&] {
          const std::string log = kvgl_.logText(name);
          return log.find("mark\tshown\n") != std::string::npos || log.find("script-error") != std::string::npos;
        },
        120000);
    EXPECT_EQ(kvgl_.logText(name).find("script-error"), std::string::npos) << kvgl_.logText(name);
    if (shown) testing::takeScreenshot(x_.display(), (kvgl_.root() / (name + ".png")).string());
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(10000);
  }
  testing::XvfbDisplay x_;
};

TEST_F(KvglChartXvfbTest, FirstChartWithTheCalculatorThenEntriesAndBalances) {
  run("menu \"Chart of Accounts\"\n"
      "check CoaFrm\n"
      // an empty chart cannot leave insert mode
      "click CmdIns on CoaFrm\n"
      "type \"103{Enter}{Enter}{Enter}{Enter}{Enter}Cash{Enter}\" into Text(1) on CoaFrm\n"
      "type \"300{Enter}2{Enter}{Enter}{Enter}{F10}\" into Text(1) on CoaFrm\n"
      "check CalcDlg\n"
      "type \"12.5+3-{Enter}{Enter}\" into EntryTxt on CalcDlg\n"
      "type \"{Enter}Retained Earnings{Enter}\" into Text(5) on CoaFrm\n"
      "type \"400{Enter}3{Enter}{Enter}{Enter}{Enter}Sales{Enter}\" into Text(1) on CoaFrm\n"
      "click CmdIns on CoaFrm\n"
      "menu Transactions\n"
      "type \"Sale{Enter}{Enter}{Enter}\" into Text(1) on TrnFrm\n"
      "type \"103{Enter}\" into Text(4) on TrnFrm\n"
      "type \"250{Enter}\" into Text(6) on TrnFrm\n"
      "type \"Sale{Enter}{Enter}{Enter}\" into Text(1) on TrnFrm\n"
      "type \"400{Enter}\" into Text(4) on TrnFrm\n"
      "type \"{Enter}\" into Text(6) on TrnFrm\n"
      "menu \"Chart of Accounts\"\n"
      "click BalOp(1) on CoaFrm\n"
      "check CoaFrm\n"
      "menu \"File/Save and Exit\"\n",
      "first");
  EXPECT_EQ(kvgl_.logText("first"), "");  // no message: the ledger balances

  std::string expected;
  for (LedgerCoaRec a : {account("103 ", "Cash", 1, 1, 0), account("300 ", "Retained Earnings", 2, 1, 0),
                         account("400 ", "Sales", 3, 1, 0)}) {
    a.Description = fixedText(a.Description, 27);
    if (a.Account == "300 ") a.PriorYearPct = Currency::fromCents(950);
    const auto bytes = a.encode();
    expected.append(bytes.begin(), bytes.end());
  }
  const std::string coa = readFile(kvgl_.dataFile("KVGL.COA"));
  EXPECT_EQ(coa, expected);
  // 9.50 as ten-thousandths: 95000 = 0x017318.
  EXPECT_EQ(coa.substr(LedgerCoaRec::kLength + 4, 8), std::string("\x18\x73\x01\0\0\0\0\0", 8));
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 2u);
  EXPECT_EQ(trn[1].Amount, Currency::fromUnits(-250));

  look("menu \"Chart of Accounts\"\nclick BalOp(1) on CoaFrm\n", "chart");
  look("menu \"Chart of Accounts\"\nclick Row(75) on CoaFrm\ntype {F10} into Text(5) on CoaFrm\n"
       "type \"12.5+3-{Enter}5+3\" into EntryTxt on CalcDlg\n",
       "calculator");
}

}  // namespace
}  // namespace brisko::ledger
