// Payables' chart screen in-process over a data folder: accounts added in number order, the
// fields payables may not change refused, the ledger's hold respected, and KVGL.COA left
// alone by a visit that changed nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "payables/coa_frm.h"
#include "payables/payables_program.h"
#include "payables/tests/payables_test_files.h"
#include "platform/dialogs/recording_responder.h"
#include "runtime/record_file.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::payables {
namespace {

using dialogs::DialogAnswer;
using dialogs::RecordingResponder;
using test::account;

// The grid's labels are numbered by row times ten plus column, so adding a column number to this
// gives that cell of the cursor row.
constexpr int kCursorLabel = shell::kCursorRow * 10;

// The tests drive the chart screen's own controls within the process. SetUp writes the data files,
// show() loads them and opens the screen, and a RecordingResponder answers the message boxes in
// the order its answers were queued. Results are then read from the boxes, from
// program_.state.chart and from KVGL.COA on disk.
class PayablesChartTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Payables; }
  void SetUp() override {
    ShellTest::SetUp();
    shell::shellGlobals().Hooks = &program_;
    // The two accounts differ in type and level, so a test can tell which of them a new account
    // took its starting values from.
    LedgerCoaRec bank = account("10", "Bank", 50000);
    bank.AccountType = 1;
    bank.TotalLevel = 2;
    LedgerCoaRec rent = account("520", "Rent");
    rent.AccountType = 6;
    rent.TotalLevel = 3;
    testing::writeFile(data() + "KVGL.COA", test::bytesOf(std::vector{bank, rent}));
    test::writeCfg(data(), test::cfgWith(1, {0}));
    testing::writeFile(data() + "KVAP.VND", test::bytesOf(std::vector{test::vendor("ACME", "Acme Supply")}));
  }
  void TearDown() override {
    RecordingResponder quiet;
    // Going to the background screen leaves the chart screen while the program and its files are
    // still there; the files are closed next, and the shell's own tear-down comes last. The
    // responder above is there for a message box on the way out.
    shell::ShowScreen(shell::backgroundScreen());
    program_.CloseDataFiles();
    ShellTest::TearDown();
  }
  std::string data() const { return shell::shellGlobals().DataPath; }
  // Opens the chart on what SetUp wrote. The form belongs to program_, so the reference holds for
  // the length of the test.
  CoaFrm& show() {
    program_.LoadProgramForms();
    program_.LoadAllData(false);
    program_.ShowCoaFrm();
    return program_.coaFrm();
  }
  // Reads the account numbers from the file, not from memory: the first four characters of each
  // record, padding included, so account 10 comes back as "10  ".
  std::vector<std::string> numbers() const {
    const std::string raw = testing::readFile(data() + "KVGL.COA");
    std::vector<std::string> out;
    for (std::size_t off = 0; off + LedgerCoaRec::kLength <= raw.size(); off += LedgerCoaRec::kLength) {
      out.push_back(raw.substr(off, 4));
    }
    return out;
  }
  static std::vector<std::string> texts(const RecordingResponder& r) {
    std::vector<std::string> out;
    for (const auto& d : r.shown()) out.push_back(d.text.toStdString());
    return out;
  }
  // Types the new account's boxes and leaves the row by its right end.
  static void typeAccount(CoaFrm& f, const std::string& number, const std::string& description) {
    // No key is sent. Giving the focus to Text(7) is what makes the form check the row and store
    // it.
    f.Text(1).SetText(number);
    f.Text(6).SetText(description);
    f.Text(7).GotFocus();
  }

  PayablesProgram program_;
};

TEST_F(PayablesChartTest, NewAccountsAreCheckedAndGoInNumberOrder) {
  CoaFrm& f = show();
  RecordingResponder responder;
  // One answer for each of the two refusals below, the duplicate number and the blank one.
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter());
  f.CmdAdd_Click();
  // The next account starts with the last one's type and level.
  EXPECT_EQ(f.Text(2).Text(), "6");
  EXPECT_EQ(f.Text(3).Text(), "3");
  typeAccount(f, "10", "Again");
  typeAccount(f, "", "Blank");
  typeAccount(f, "1000", "Equipment");
  EXPECT_EQ(texts(responder),
            (std::vector<std::string>{"Account number already exists", "Account number cannot be blank"}));
  EXPECT_EQ(responder.shown()[0].buttonSet, 3);
  EXPECT_EQ(responder.shown()[1].buttonSet, 16);
  // Numbers are ordered as text, so 1000 comes before 520. The screen is still open here, which
  // shows that a new account is written at once and not when the screen is left.
  EXPECT_EQ(numbers(), (std::vector<std::string>{"10  ", "1000", "520 "}));
  EXPECT_EQ(program_.state.chart.ChartAccounts[2].AccountType, 6);
  f.CmdIns_Click();  // back to browsing
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

TEST_F(PayablesChartTest, NumbersAndTitleTypesAreTheLedgersToChange) {
  CoaFrm& f = show();
  f.VScroll1.SetValue(1);
  for (int column : {1, 4}) {
    // A responder for each column, so that its list holds that column's message alone.
    RecordingResponder responder;
    responder.then(DialogAnswer::enter());
    f.Row(kCursorLabel + column).Click();
    ASSERT_EQ(responder.shown().size(), 1u) << column;
    EXPECT_EQ(texts(responder)[0], "Cannot be edited from KVAP. Use KVGL to edit account numbers and title types.");
    EXPECT_FALSE(f.Text(column).Visible());
  }
  // A percentage beyond 999.99 shows as ">>>>>>" in the grid.
  f.Row(kCursorLabel + 5).Click();
  f.Text(5).SetText("1000");
  f.Text(7).GotFocus();
  EXPECT_EQ(f.Row(kCursorLabel + 5).Caption(), ">>>>>>");
  // The arrows are a matter of display: the account keeps the full 1000.00.
  EXPECT_EQ(program_.state.chart.ChartAccounts[1].PriorYearPct, Currency::fromCents(100000));
}

TEST_F(PayablesChartTest, WhileTheLedgerHoldsTheFolderNothingChanges) {
  CoaFrm& f = show();
  const std::string before = testing::readFile(data() + "KVGL.COA");
  // Holding KVGL.TRN open is how the test plays a running ledger.
  RecordFile held = RecordFile::open(data() + "KVGL.TRN", 1, RecordFile::Mode::ReadWrite);
  ASSERT_TRUE(held.isOpen());
  RecordingResponder responder;
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter());
  f.CmdIns_Click();
  f.Row(kCursorLabel + 6).Click();
  EXPECT_EQ(texts(responder), (std::vector<std::string>(2, "Cannot perform this operation while KVGL.TRN is open.")));
  // The caption and the hidden number box show that inserting never began.
  EXPECT_EQ(f.CmdIns.Caption(), "&Insert");
  EXPECT_FALSE(f.Text(1).Visible());
  // The hold ends before the screen is left, so it cannot be what keeps the file unchanged on the
  // way out.
  held.close();
  shell::ShowScreen(shell::backgroundScreen());
  EXPECT_EQ(testing::readFile(data() + "KVGL.COA"), before);
}

TEST_F(PayablesChartTest, AVisitWithoutAChangeLeavesTheChartFileAlone) {
  struct stat before {};
  // Taken before the chart is loaded, so a rewrite during loading would show as well.
  ASSERT_EQ(::stat((data() + "KVGL.COA").c_str(), &before), 0);
  CoaFrm& f = show();
  f.VScroll1.SetValue(2);
  shell::ShowScreen(shell::backgroundScreen());
  struct stat after {};
  ASSERT_EQ(::stat((data() + "KVGL.COA").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // a rewrite replaces the file
  // The next visit starts at the account the last one stood on.
  program_.ShowCoaFrm();
  EXPECT_EQ(program_.coaFrm().VScroll1.Value(), 2);
}

}  // namespace
}  // namespace brisko::payables
