/*
 * Tests UI scripts from their text to their effect on a window. The parse tests compare the steps
 * and errors of parseUiScript; the run tests give steps to a UiScriptRunner, which drives widgets
 * and answers dialogs. ScriptedScreen supplies a window whose button and menus open message boxes,
 * and it records their results and the menu picks. Its play() parses a script, starts the runner
 * and pumps events, so a test can check both the failure text and the recorded effects.
 */
#include "platform/dialogs/ui_script.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/input_box_dialog.h"
#include "platform/dialogs/message_box_dialog.h"
#include "platform/testing/qstring_print.h"
#include "platform/testing/temp_folder.h"
#include "platform/dialogs/ui_script_runner.h"

namespace brisko::dialogs {
namespace {

using Kind = ScriptStep::Kind;

TEST(UiScriptParse, ReadsEveryStep) {
  const ParsedScript s = parseUiScript(
      "# a comment\n"
      "answer \"&Try Again\"\n"
      "answer 2\n"
      "input \"12 Main St\"\n"
      "input\n"
      "choose /tmp/data\n"
      "cancel\n"
      "\n"
      "click CmdSave on TrnFrm\n"
      "type \"100.00{Enter}\" into AmountTxt(3) on TrnFrm\n"
      "menu \"File/Save and Exit\"\n"
      "menu File/Exit on MainFrm\n"
      "menu File/Save and Exit on MainFrm\n"
      "timeout 2.5\n"
      "quit\n"
      "shift-click PeriodLst item 2 on ReportFrm\n"
      "ctrl-click CoaLst on ReportFrm\n"
      "otherwise answer &Abort\n"
      "mark walked\n");
  ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
  struct Expect {
    Kind kind;
    int line;
    const char* value;
    const char* control;
    const char* screen;
  };
  // One row per step, in script order. Menu captions give the same value quoted or not, and the
  // `otherwise` line reads as an ordinary Answer whose difference is in the `standing` flag.
  const Expect expected[] = {
      {Kind::Answer, 2, "&Try Again", "", ""},
      {Kind::Answer, 3, "2", "", ""},
      {Kind::Input, 4, "12 Main St", "", ""},
      {Kind::Input, 5, "", "", ""},
      {Kind::Choose, 6, "/tmp/data", "", ""},
      {Kind::Cancel, 7, "", "", ""},
      {Kind::Click, 9, "", "CmdSave", "TrnFrm"},
      {Kind::Type, 10, "100.00{Enter}", "AmountTxt(3)", "TrnFrm"},
      {Kind::Menu, 11, "File/Save and Exit", "", ""},
      {Kind::Menu, 12, "File/Exit", "", "MainFrm"},
      {Kind::Menu, 13, "File/Save and Exit", "", "MainFrm"},
      {Kind::Timeout, 14, "2.5", "", ""},
      {Kind::Quit, 15, "", "", ""},
      {Kind::Click, 16, "", "PeriodLst", "ReportFrm"},
      {Kind::Click, 17, "", "CoaLst", "ReportFrm"},
      {Kind::Answer, 18, "&Abort", "", ""},
      {Kind::Mark, 19, "walked", "", ""},
  };
  // Stops the test on a wrong count, because the loop below indexes `expected` by the number of
  // steps parsed.
  ASSERT_EQ(s.steps.size(), std::size(expected));
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    const ScriptStep& step = s.steps[i];
    EXPECT_EQ(step.kind, expected[i].kind) << i;
    EXPECT_EQ(step.line, expected[i].line) << i;
    EXPECT_EQ(step.value, expected[i].value) << i;
    EXPECT_EQ(step.control, expected[i].control) << i;
    EXPECT_EQ(step.screen, expected[i].screen) << i;
    EXPECT_EQ(step.standing, step.line == 18) << i;
  }
  EXPECT_EQ(s.steps[13].item, "2");
  EXPECT_EQ(s.steps[13].modifiers, Qt::ShiftModifier);
  EXPECT_EQ(s.steps[14].modifiers, Qt::ControlModifier);
  EXPECT_EQ(s.steps[6].modifiers, Qt::NoModifier);
}

TEST(UiScriptParse, RejectsBadLinesWithTheirNumber) {
  const char* bad[] = {"click CmdSave", "type 1 into X", "answer", "frobnicate", "menu",
                       "input \"open", "timeout soon", "quit now",
                       "otherwise", "otherwise click CmdSave on TrnFrm", "otherwise quit", "mark"};
  for (const char* line : bad) {
    // The good first line shows that numbering starts at 1 and that a later error also discards
    // steps already read.
    const ParsedScript s = parseUiScript(QStringLiteral("quit\n") + line + "\n");
    EXPECT_TRUE(s.error.startsWith("line 2:")) << line << " -> " << s.error.toStdString();
    EXPECT_TRUE(s.steps.empty()) << line;
  }
}

TEST(UiScriptParse, AnswersOfDialogSteps) {
  // Returns a copy of the step, since the parsed script is a temporary that ends with the
  // statement.
  auto stepOf = [](const char* line) { return parseUiScript(line).steps.at(0); };
  EXPECT_EQ(stepOf("answer 2").answer().action, DialogAnswer::Action::Result);
  EXPECT_EQ(stepOf("answer Enter").answer().action, DialogAnswer::Action::Enter);
  EXPECT_EQ(stepOf("answer close").answer().action, DialogAnswer::Action::Close);
  EXPECT_EQ(stepOf("answer &Yes").answer().action, DialogAnswer::Action::Button);
  EXPECT_TRUE(stepOf("cancel").fits(DialogKind::InputBox));
  // Cancel fits the other dialog kinds, but a notice is not waiting for an answer.
  EXPECT_FALSE(stepOf("cancel").fits(DialogKind::Notice));
  EXPECT_FALSE(stepOf("input x").fits(DialogKind::MessageBox));
  EXPECT_TRUE(stepOf("input abc").fits(DialogKind::Password));
  EXPECT_TRUE(stepOf("cancel").fits(DialogKind::Password));
  EXPECT_FALSE(stepOf("choose abc").fits(DialogKind::Password));
  EXPECT_TRUE(stepOf("choose 255").fits(DialogKind::Color));
  EXPECT_TRUE(stepOf("choose 2").fits(DialogKind::Print));
}

// A box that would cut its text fails the run, even when a step fits it.
TEST(UiScriptRun, BoxThatCutsItsTextFailsTheRun) {
  UiScriptRunner runner(parseUiScript("answer enter\n").steps);
  QString failure;
  runner.setFailureHandler([&failure](const QString& m) { failure = m; });
  DialogRequest box;
  box.title = "Brisko Accounting";
  box.text = "Accounting Period 3 of 12";
  // "answer enter" would suit this one-button box, so the failure has to come from the
  // `fitProblems` filled in below.
  box.buttons = {{"&Continue", 1}};
  box.defaultResult = 1;
  box.fitProblems = QStringList{"MessageBox/MessageLbl: label \"Accounting Period 3 of 12\" needs 160 x 105 px, has 440 x 30"};
  // The request goes straight to the runner, with no start() and no real box on the screen.
  runner.answer(box);
  EXPECT_TRUE(failure.startsWith("script-error\t1\tmsgbox \"Brisko Accounting\": Accounting Period 3 of 12 cuts its text: "))
      << failure.toStdString();
}

// A screen with a button that asks, an amount box whose key handler drops letters, and a menu.
class ScriptedScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.setObjectName("TrnFrm");
    auto* central = new QWidget(&window_);
    auto* layout = new QVBoxLayout(central);
    amount_ = new QLineEdit(central);
    amount_->setObjectName("AmountTxt(1)");
    amount_->installEventFilter(&digitsOnly_);
    auto* save = new QPushButton("&Save", central);
    save->setObjectName("CmdSave");
    periods_ = new QListWidget(central);
    periods_->setObjectName("PeriodLst");
    // Extended selection gives Shift and Ctrl their usual meaning: a range from the last click,
    // and a single item added or removed.
    periods_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Thirty entries make the list long enough to need scrolling, and leave item 31 as one that
    // does not exist.
    for (int p = 1; p <= 30; ++p) periods_->addItem(QString::number(p));
    layout->addWidget(amount_);
    layout->addWidget(save);
    layout->addWidget(periods_);
    window_.setCentralWidget(central);
    // The handler blocks in showMessageBox until the runner answers, so the result is added only
    // after the box has closed. In this set &Yes gives 1 and &No gives 0.
    QObject::connect(save, &QPushButton::clicked, [this] {
      MessageBoxOptions s;
      s.text = "Save " + amount_->text() + "?";
      s.title = "Ledger";
      s.set = 0;
      answers_.push_back(showMessageBox(s));
    });
    QMenu* file = window_.menuBar()->addMenu("&File");
    QMenu* reports = file->addMenu("&Reports");
    // Scripts name this item "Trial Balance", without the ampersand or the shortcut after the tab.
    QObject::connect(reports->addAction("&Trial Balance\tF5"), &QAction::triggered,
                     [this] { ++trialBalances_; });
    // A menu that warns when it opens, as the ledger's File menu does over damaged periods.
    QMenu* period = window_.menuBar()->addMenu("&Period");
    // aboutToShow comes before the menu is on the screen, so this box interrupts a pick that has
    // not yet reached &Close.
    QObject::connect(period, &QMenu::aboutToShow, [this] {
      MessageBoxOptions s;
      s.text = "Data has been damaged.";
      s.title = "Ledger";
      s.set = 3;
      answers_.push_back(showMessageBox(s));
    });
    QObject::connect(period->addAction("&Close"), &QAction::triggered, [this] { ++closes_; });
    window_.show();
  }

  // Plays `script` until it ends or fails; returns the failure, empty when none.
  QString play(const char* script) {
    const ParsedScript parsed = parseUiScript(script);
    // An ASSERT would not compile here, as it returns without a value from a function that must
    // return one.
    EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    UiScriptRunner runner(parsed.steps);
    QString failure;
    runner.setFailureHandler([&failure](const QString& m) { failure = m; });
    runner.start();
    QElapsedTimer clock;
    clock.start();
    // Until the last queued click or pick has run, not just until the last step was taken.
    while (!runner.settled() && failure.isEmpty() && clock.elapsed() < 5000) {
      // A box opened by a click runs its own event loop inside this call, so the call can last
      // much longer than 20 ms.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Reaching the time limit also gives an empty string, so tests check the recorded effects as
    // well.
    return failure;
  }

  // Returning true swallows the event: single letters are dropped, while digits, the point and
  // Backspace go on to the edit.
  struct DigitsOnly : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress) return false;
      const QString text = static_cast<QKeyEvent*>(e)->text();
      return text.size() == 1 && text[0].isLetter();
    }
  } digitsOnly_;
  // Declared after the event filter, so the window and its edit are destroyed before the filter
  // they use.
  QMainWindow window_;
  QLineEdit* amount_ = nullptr;
  QListWidget* periods_ = nullptr;
  // Results of the boxes in the order they closed, from both the save button and the Period menu.
  std::vector<int> answers_;
  int trialBalances_ = 0;
  int closes_ = 0;
};

TEST_F(ScriptedScreen, TypesClicksAnswersAndPicksMenus) {
  // The edit goes from 12 (x dropped) to 12.5, then Backspace leaves "12." and the last key makes
  // it "12.0".
  const QString failure = play(
      "type 12x.5{Backspace}0 into AmountTxt(1) on TrnFrm\n"
      "click CmdSave on TrnFrm\n"
      "answer &Yes\n"
      "click CmdSave on TrnFrm\n"
      "answer enter\n"
      "menu File/Reports/Trial Balance\n");
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  EXPECT_EQ(amount_->text(), "12.0");  // the key handler dropped the letter
  // &Yes gives 1, and Enter takes the default button, which gives 0.
  EXPECT_EQ(answers_, (std::vector<int>{1, 0}));
  EXPECT_EQ(trialBalances_, 1);
}

// Items are clicked where they show, out of view ones scrolled to first, with Shift or Ctrl held.
TEST_F(ScriptedScreen, ClicksListItemsWithShiftAndCtrl) {
  const QString failure = play(
      "click PeriodLst item 2 on TrnFrm\n"
      "shift-click PeriodLst item 4 on TrnFrm\n"
      "ctrl-click PeriodLst item 28 on TrnFrm\n");
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  QStringList selected;
  for (QListWidgetItem* item : periods_->selectedItems()) selected << item->text();
  // selectedItems() promises no order, so the texts are sorted; as text, "28" comes before "3".
  selected.sort();
  // Shift extends the selection from 2 to 4, which brings in 3, and Ctrl adds 28 without clearing
  // the rest.
  EXPECT_EQ(selected, QStringList({"2", "28", "3", "4"}));
}

TEST_F(ScriptedScreen, BoxShownWhileAMenuOpensIsAnsweredByTheNextStepAndThePickGoesOn) {
  const QString failure = play(
      "menu Period/Close\n"
      "answer enter\n"
      "click CmdSave on TrnFrm\n"
      "answer &No\n");
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  // The pick still happens, once, after the warning has been answered.
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(answers_, (std::vector<int>{1, 0}));
}

TEST_F(ScriptedScreen, FailuresNameTheLineAndWhatWentWrong) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"click CmdSave on TrnFrm\ninput 5\n", "script-error\t2\tunexpected msgbox"},
      {"click CmdSave on TrnFrm\n", "script-error\tend\tunexpected msgbox \"Ledger\": Save ?"},
      {"click CmdSave on TrnFrm\nanswer &Abort\n", "script-error\t2\tno button \"&Abort\""},
      {"timeout 0.2\nclick CmdPost on TrnFrm\n", "script-error\t2\tno enabled control"},
      {"timeout 0.2\nmenu File/Close\n", "script-error\t2\tno enabled menu item"},
      {"timeout 0.2\nclick PeriodLst item 31 on TrnFrm\n", "script-error\t2\tno list item"},
      {"timeout 0.2\nanswer &Yes\n", "script-error\t2\tno dialog came"},
      {"menu Period/Close\n", "script-error\tend\tunexpected msgbox \"Ledger\": Data has been damaged."},
      {"menu Period/Close\nclick CmdSave on TrnFrm\n",
       "script-error\t2\tunexpected msgbox \"Ledger\": Data has been damaged. while waiting to menu"},
  };
  for (const Case& c : cases) {
    const QString failure = play(c.script);
    // Compares only the beginning, because a message may go on with further details.
    EXPECT_TRUE(failure.startsWith(c.expected)) << c.script << " -> " << failure.toStdString();
  }
}

// Standing answers take the dialogs no step waits for, in the order given, and each is logged;
// a dialog step that fits still comes first.
TEST_F(ScriptedScreen, StandingAnswersTakeTheDialogsNoStepAnswers) {
  const std::string log = QDir::temp().filePath("ui_script_standing.log").toStdString();
  // Clears lines left by an earlier run, which would break the exact comparison below.
  std::remove(log.c_str());
  testing::ScopedEnv logEnv("BRISKO_DIALOG_LOG", log);
  const QString failure = play(
      "otherwise answer &Abort\n"
      "otherwise answer No\n"
      "click CmdSave on TrnFrm\n"
      "mark asked\n"
      "click CmdSave on TrnFrm\n"
      "answer &Yes\n"
      "click CmdSave on TrnFrm\n");
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  QCoreApplication::processEvents();
  // The first and third boxes have no &Abort, so the second standing answer, No, gives 0. The box
  // between them meets a fitting step and gives 1.
  EXPECT_EQ(answers_, (std::vector<int>{0, 1, 0}));
  // A standing answer adds a line with its own script line, 2, whereas a box answered by a step
  // logs just the box. The mark falls between the first two boxes, which shows the order of
  // events.
  EXPECT_EQ(testing::readFile(log),
            "msgbox\tLedger\t0\tSave ?\n"
            "otherwise\t2\totherwise answer No\n"
            "mark\tasked\n"
            "msgbox\tLedger\t0\tSave ?\n"
            "msgbox\tLedger\t0\tSave ?\n"
            "otherwise\t2\totherwise answer No\n");
  std::remove(log.c_str());
}

}  // namespace
}  // namespace brisko::dialogs
