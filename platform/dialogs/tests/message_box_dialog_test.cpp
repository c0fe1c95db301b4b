/*
 * Checks message boxes, notices and input boxes by their result codes, geometry and text. A modal
 * call blocks until its box ends, so the tests queue an action with whenModal before the call, and
 * it runs inside the box's own event loop. Layout tests build MessageBoxDialog directly and
 * measure it without a modal call. Responder tests queue answers on a RecordingResponder, and the
 * same show functions then return without user input.
 */
#include "platform/dialogs/message_box_dialog.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <functional>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/input_box_dialog.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/qstring_print.h"
#include "platform/testing/screen_fit.h"

namespace brisko::dialogs {
namespace {

MessageBoxOptions options(int set, int focus = 0, int size = 0) {
  MessageBoxOptions s;
  s.text = QStringLiteral("Save && exit?");
  s.title = QStringLiteral("KVGL");
  s.set = set;
  s.focusButton = focus;
  s.size = size;
  s.fontSize = 10;
  return s;
}

// sendEvent delivers the key before it returns and does not take ownership, so the event can live
// on the stack.
void press(QWidget* target, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &down);
}

// Runs `act` on the modal dialog once it is up; the dialog must end within the test.
void whenModal(const std::function<void(QWidget*)>& act) {
  // A zero timer fires on the next pass of an event loop, which here is the loop of the box shown
  // after this call. `act` is copied into the lambda because this function has returned by then.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

class MessageBoxDialogTest : public ::testing::Test {
 protected:
};

TEST_F(MessageBoxDialogTest, EnterPressesTheDefaultButton) {
  struct Case {
    int set, focus, result;
  };
  // Focus 0 makes button 2 the default; one-button sets keep their only button.
  const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {9, 2, 1}, {7, 3, 2}};
  // In set 0 button 1 gives 1 and button 2 gives 0, so focus 1 and focus 0 must end with different
  // results.
  for (const Case& c : cases) {
    // The key goes to the widget that holds the focus, where a real Enter would arrive.
    whenModal([](QWidget* modal) { press(modal->focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(showMessageBox(options(c.set, c.focus)), c.result) << "set " << c.set;
  }
}

TEST_F(MessageBoxDialogTest, CloseCommandGivesTheSetsCloseResultAndEscapeIsIgnored) {
  struct Case {
    int set, result;
  };
  // The close code belongs to the set: 2 for set 7, 1 for set 17, 0 for sets 0 and 20.
  const Case cases[] = {{7, 2}, {17, 1}, {0, 0}, {20, 0}};
  for (const Case& c : cases) {
    whenModal([](QWidget* modal) {
      press(modal, Qt::Key_Escape);
      // QDialog normally rejects on Escape, which would hide the box, so a visible box shows that
      // the key was ignored.
      EXPECT_TRUE(modal->isVisible());
      modal->close();
    });
    EXPECT_EQ(showMessageBox(options(c.set)), c.result) << "set " << c.set;
  }
}

TEST_F(MessageBoxDialogTest, LaysButtonsOutInDialogUnits) {
  MessageBoxDialog row(options(7, 0, 3));
  // The units are taken from the box's own font, so the expected pixels follow whatever font the
  // platform supplies.
  const DialogUnits du(row.font());
  EXPECT_EQ(row.size(), QSize(du.x(220), du.y(100)));
  EXPECT_EQ(row.button(1)->geometry(), du.rect(20, 74, 60, 16));
  EXPECT_EQ(row.button(3)->geometry(), du.rect(140, 74, 60, 16));
  EXPECT_TRUE(row.button(2)->isDefault());

  MessageBoxDialog column(options(15, 1, 1));
  // Button numbers do not follow the screen order in this set: button 2 stands on top, 177 - 58 =
  // 119 units down, followed by 1 and then 3.
  EXPECT_EQ(column.button(2)->y(), du.y(177 - 58));
  EXPECT_LT(column.button(2)->y(), column.button(1)->y());
  EXPECT_LT(column.button(1)->y(), column.button(3)->y());
  EXPECT_TRUE(column.button(1)->isDefault());
  EXPECT_EQ(column.button(3)->text(), "&Delinquent Customers");

  MessageBoxDialog none(options(20));
  EXPECT_EQ(none.button(1), nullptr);
}

TEST_F(MessageBoxDialogTest, MessageShowsAmpersandsAndLineBreaksAsText) {
  MessageBoxOptions s = options(3, 0, 2);
  s.text = QStringLiteral("A && B\r\nline two");
  MessageBoxDialog box(s);
  auto* label = box.findChild<QLabel*>(QStringLiteral("MessageLbl"));
  ASSERT_NE(label, nullptr);
  // The CRLF becomes a single line break, while the doubled ampersand stays as two characters.
  EXPECT_EQ(label->text(), "A && B\nline two");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_TRUE(label->alignment() & Qt::AlignLeft);  // sizes other than 0 align left
}

// "Where am I?", a path too long for a line, and a text taller than the screen: the box grows to
// hold the text, breaks the long word, and past the screen's height lets the text scroll. No
// line is cut, and the buttons stay below the text.
TEST_F(MessageBoxDialogTest, WholeTextShowsGrowingTheBoxThenScrolling) {
  const QString where = QStringLiteral(
      "Accounting Period 3 of 12\n          62 Transactions\n\nAccounting Year:\n          1,400 Transactions"
      "\n\nLast Backup:  02/28/2006");
  // The path has no blanks to wrap at, so plain word wrapping would leave it wider than the box.
  const QString path = QStringLiteral("Error opening /home/bookkeeper/Documents/Clients/LakesideBooksAndStationery2006/KVGL.TRN");
  QString tall;
  for (int i = 1; i <= 200; ++i) tall += QStringLiteral("Account %1 will not be correct\n").arg(i);
  const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
  struct Case {
    QString text;
    int size;
    bool grows, scrolls;
  } cases[] = {{QStringLiteral("Delete this transaction?"), 0, false, false},
               {where, 0, true, false},
               {path, 1, false, false},
               {path.repeated(4), 0, true, false},
               {tall, 0, true, true}};
  for (const Case& c : cases) {
    MessageBoxOptions o = options(0, 0, c.size);
    o.text = c.text;
    MessageBoxDialog box(o);
    const DialogUnits du(box.font());
    // The height this size has before any growth, in pixels; a box of exactly this height counts
    // as not grown.
    const int designed = du.y(boxHeight(c.size));
    EXPECT_EQ(box.height() > designed, c.grows) << c.text.left(30).toStdString();
    EXPECT_LE(box.height(), screenHeight);
    EXPECT_EQ(box.findChild<QScrollArea*>() != nullptr, c.scrolls) << c.text.left(30).toStdString();
    EXPECT_EQ(testing::screenFitProblems(box), QStringList()) << c.text.left(30).toStdString();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("MessageLbl"));
    // The label's position is relative to its parent, so its bottom edge is mapped into box
    // coordinates before it is compared with the button's.
    const QPoint labelFoot = label->mapTo(&box, QPoint(0, label->height()));
    // A scrolled label is taller than the area it shows in, so its foot may lie below the buttons
    // without covering them.
    if (!c.scrolls) {
      EXPECT_LE(labelFoot.y(), box.button(1)->y()) << c.text.left(30).toStdString();
    }
  }
}

TEST_F(MessageBoxDialogTest, NoticeStaysUpUntilClosed) {
  // Unlike showMessageBox this returns while the box is up. The QPointer turns null when the
  // dialog is deleted, which the last check relies on.
  QPointer<QDialog> notice = showNotice(options(kNoticeSet));
  ASSERT_TRUE(notice);
  QCoreApplication::processEvents();
  EXPECT_TRUE(notice->isVisible());
  EXPECT_FALSE(notice->isModal());
  notice->close();
  // Closing leaves the deletion posted as an event. With no event loop running, it has to be sent
  // explicitly before the pointer can clear.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(notice);
}

TEST_F(MessageBoxDialogTest, ResponderAnswersInsteadOfTheUser) {
  RecordingResponder responder;
  // Answers are used in the order queued: the first call presses &New and gets 0, the second
  // closes the box and gets 2.
  responder.then(DialogAnswer::button("&New")).then(DialogAnswer::close());
  EXPECT_EQ(showMessageBox(options(14)), 0);
  EXPECT_EQ(showMessageBox(options(14)), 2);
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[0].title, "KVGL");
  EXPECT_EQ(responder.shown()[0].buttons.size(), 3u);
  EXPECT_TRUE(responder.problems().isEmpty());

  EXPECT_EQ(showMessageBox(options(0)), 0);  // nothing queued: closed, and noted
  EXPECT_EQ(responder.problems().size(), 1);
}

TEST_F(MessageBoxDialogTest, InputBoxTakesTypedTextOnOkOnly) {
  InputBoxOptions s;
  s.title = QStringLiteral("Brisko Accounting");
  s.prompt = QStringLiteral("\rAmount");
  s.defaultText = QStringLiteral("12.50");
  s.maxLength = 5;
  s.fontSize = 10;

  whenModal([](QWidget* modal) {
    auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("InputTxt"));
    ASSERT_NE(edit, nullptr);
    // The default text arrives selected, so the first key typed would replace it.
    EXPECT_EQ(edit->selectedText(), "12.50");
    EXPECT_EQ(edit->maxLength(), 5);
    edit->setText(QStringLiteral("99"));
    press(edit, Qt::Key_Return);
  });
  DialogResult ok = showInputBox(s);
  EXPECT_EQ(ok.code, 1);
  EXPECT_EQ(ok.text, "99");

  whenModal([](QWidget* modal) {
    modal->findChild<QPushButton*>(QStringLiteral("CmdCancel"))->click();
  });
  EXPECT_EQ(showInputBox(s).code, 0);

  RecordingResponder responder;
  responder.then(DialogAnswer::accept("1234567"));
  EXPECT_EQ(showInputBox(s).text, "12345");  // held to the limit, as typing would be
  // The request keeps the prompt as given, with its leading carriage return.
  EXPECT_EQ(responder.shown().at(0).text, "\rAmount");
}

}  // namespace
}  // namespace brisko::dialogs
