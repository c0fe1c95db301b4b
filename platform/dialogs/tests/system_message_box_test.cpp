/*
 * Checks the system-style message box at three levels: the DialogRequest built from its options,
 * the real QMessageBox, and answers given by a UI script or a responder. Tests of the real box
 * queue an action with whenShown before the blocking showSystemMessageBox call. The others need no
 * such action, because the runner or responder supplies the answer. Results are the button codes
 * OK 1, Cancel 2, Yes 6 and No 7.
 */
#include "platform/dialogs/system_message_box.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/dialogs/ui_script.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/testing/qstring_print.h"

namespace brisko::dialogs {
namespace {

// `defaultButton` counts from 1 within the set, so for YesNo 1 means Yes and 2 means No.
SystemMessageBoxOptions box(SystemButtons buttons, int defaultButton = 1,
                            SystemIcon icon = SystemIcon::None) {
  SystemMessageBoxOptions o;
  o.title = QStringLiteral("Brisko Auto Update");
  o.text = QStringLiteral("Download now?");
  o.buttons = buttons;
  o.icon = icon;
  o.defaultButton = defaultButton;
  return o;
}

// Runs `act` on the box once it is up; the box must end within the test.
void whenShown(const std::function<void(QMessageBox*)>& act) {
  QTimer::singleShot(0, [act] {
    // The cast gives null both when no modal widget is up and when it is some other kind, so the
    // assertion below covers both.
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    act(shown);
  });
}

void pressKey(QWidget* target, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &down);
}

TEST(SystemMessageBox, RequestCarriesTheSystemsButtonsAndCodes) {
  struct Case {
    SystemButtons buttons;
    int defaultButton;
    QStringList captions;
    int defaultResult, closeResult;
    QString logged;
  };
  const Case cases[] = {
      {SystemButtons::Ok, 2, {"OK"}, 1, 1, "0"},  // a lone button is always the default
      {SystemButtons::OkCancel, 1, {"OK", "Cancel"}, 1, 2, "1"},
      {SystemButtons::YesNo, 1, {"&Yes", "&No"}, 6, 7, "4"},
      {SystemButtons::YesNo, 2, {"&Yes", "&No"}, 7, 7, "4"},
  };
  for (const Case& c : cases) {
    const DialogRequest r = systemMessageBoxRequest(box(c.buttons, c.defaultButton));
    QStringList captions;
    for (const DialogButton& b : r.buttons) captions << b.caption;
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(r.defaultResult, c.defaultResult) << c.logged.toStdString();
    // YesNo has no Cancel, so closing it counts as No and gives 7.
    EXPECT_EQ(r.closeResult, c.closeResult) << c.logged.toStdString();
    // The log line has four fields parted by tabs: the kind, the title, the number of the button
    // set and the text.
    EXPECT_EQ(dialogLogLine(r), "msgbox\tBrisko Auto Update\t" + c.logged + "\tDownload now?");
  }
}

TEST(SystemMessageBox, RealBoxShowsIconAndAnswersEnterEscapeAndClose) {
  struct Case {
    SystemButtons buttons;
    int defaultButton;
    SystemIcon icon;
    QMessageBox::Icon shown;
    int key;  // 0: the close command
    int result;
  };
  // The first two rows differ only in the default button, so Enter gives 7 in one and 6 in the
  // other.
  const Case cases[] = {
      {SystemButtons::YesNo, 2, SystemIcon::Question, QMessageBox::Question, Qt::Key_Return, 7},
      {SystemButtons::YesNo, 1, SystemIcon::Question, QMessageBox::Question, Qt::Key_Return, 6},
      {SystemButtons::YesNo, 1, SystemIcon::None, QMessageBox::NoIcon, Qt::Key_Escape, 7},
      {SystemButtons::OkCancel, 1, SystemIcon::Error, QMessageBox::Critical, Qt::Key_Escape, 2},
      {SystemButtons::OkCancel, 1, SystemIcon::Exclamation, QMessageBox::Warning, 0, 2},
      {SystemButtons::Ok, 1, SystemIcon::Information, QMessageBox::Information, 0, 1},
  };
  for (const Case& c : cases) {
    SystemMessageBoxOptions o = box(c.buttons, c.defaultButton, c.icon);
    // With the plain text format `<b>` shows as typed instead of turning the text bold, and the
    // CRLF becomes one line break.
    o.text = QStringLiteral("A & <b>\r\nline two");
    // Capturing `c` by reference works because the action runs inside the showSystemMessageBox
    // call of the same pass.
    whenShown([&c](QMessageBox* shown) {
      EXPECT_EQ(shown->windowTitle(), "Brisko Auto Update");
      EXPECT_EQ(shown->text(), "A & <b>\nline two");
      EXPECT_EQ(shown->textFormat(), Qt::PlainText);
      EXPECT_EQ(shown->icon(), c.shown);
      if (c.key == 0) {
        shown->close();
      } else {
        pressKey(shown, c.key);
      }
    });
    EXPECT_EQ(showSystemMessageBox(o), c.result) << static_cast<int>(c.buttons) << " key " << c.key;
  }
}

TEST(SystemMessageBox, ButtonsClickedGiveTheirCodes) {
  const std::pair<QString, int> cases[] = {{"&Yes", 6}, {"&No", 7}};
  for (const auto& [caption, result] : cases) {
    // The copy has its own name because C++17 does not let a lambda capture a structured binding
    // directly.
    whenShown([caption = caption](QMessageBox* shown) {
      for (QAbstractButton* b : shown->buttons()) {
        if (b->text() == caption) b->click();
      }
    });
    EXPECT_EQ(showSystemMessageBox(box(SystemButtons::YesNo)), result);
  }
}

TEST(SystemMessageBox, UiScriptAnswersByCaptionCodeAndEnter) {
  // One answer for each of the six boxes below, in order. Captions match without the ampersand or
  // the case, so "no" presses &No; 1 is the code of OK; enter takes the default, button 2 in that
  // box; close on a lone OK gives OK's code.
  const ParsedScript script =
      parseUiScript("answer Yes\nanswer no\nanswer Cancel\nanswer 1\nanswer enter\nanswer close\n");
  ASSERT_TRUE(script.error.isEmpty());
  UiScriptRunner runner(script.steps);
  QString failure;
  runner.setFailureHandler([&failure](const QString& m) { failure = m; });
  runner.start();
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::YesNo)), kSystemYes);
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::YesNo)), kSystemNo);
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::OkCancel)), kSystemCancel);
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::OkCancel)), kSystemOk);
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::YesNo, 2)), kSystemNo);
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::Ok)), kSystemOk);
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  // Shows that no answer was left unused.
  EXPECT_TRUE(runner.finished());
}

TEST(SystemMessageBox, AnAnswerWithoutSuchAButtonIsAProblem) {
  RecordingResponder responder;
  responder.then(DialogAnswer::button("Cancel"));
  // A YesNo box has no Cancel button, so it ends with its close result, 7, and the mismatch is
  // noted as a problem.
  EXPECT_EQ(showSystemMessageBox(box(SystemButtons::YesNo)), kSystemNo);
  EXPECT_EQ(responder.problems().size(), 1);
}

}  // namespace
}  // namespace brisko::dialogs
