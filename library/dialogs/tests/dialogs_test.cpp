/*
 * Runs the library's dialog calls, some against real windows and some against a
 * RecordingResponder. A real box blocks its caller, so those tests queue a zero timer first; it
 * fires inside the box's own event loop and presses Enter or closes the window. Where a
 * RecordingResponder is created before the calls, it hands out its queued answers in call order,
 * and shown() lists what was asked in the same order. Some calls write to the strings and numbers
 * they are given, so the arguments are checked as well as the results.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "library/dialogs/browse_paths.h"
#include "library/dialogs/dialog_layout.h"
#include "library/dialogs/input_box.h"
#include "library/dialogs/message_box.h"
#include "library/dialogs/open_file_dialog.h"
#include "library/dialogs/select_color.h"
#include "library/frame/window_utils.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/recording_responder.h"

namespace {

using brisko::dialogs::DialogAnswer;
using brisko::dialogs::DialogKind;
using brisko::dialogs::RecordingResponder;

class LibraryDialogs : public ::testing::Test {
 protected:

  // The title is a by-value copy, since MBSHOWMSGBOX can write a new title into the string it is
  // given.
  static int show(int set, int focus, std::string title = "KVGL") {
    std::string text = "Post to the ledger?";
    return MBSHOWMSGBOX(text, set, 0, focus, 0, 0, nullptr, title);
  }
};

TEST_F(LibraryDialogs, RealBoxAnswersEnterWithItsDefaultButton) {
  struct Case {
    int set, focus, result;
  };
  // Focus 0 defaults to "&No"; set 9 keeps "&Exit" whatever the focus asks.
  const Case cases[] = {{0, 0, 0}, {9, 2, 1}};
  for (const Case& c : cases) {
    // Queued before the box opens, because show does not return until the box is answered. The key
    // goes to the focused child and not to the box, so the result tells which button holds the
    // focus.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(box->focusWidget(), &enter);
    });
    EXPECT_EQ(show(c.set, c.focus), c.result) << "set " << c.set;
  }
}

// Closing the window still has to return a number, and which one depends on the button set: 2 for
// set 7, 1 for set 17, 0 for set 0.
TEST_F(LibraryDialogs, ClosedBoxNeverChoosesAnAction) {
  struct Case {
    int set, result;
  };
  const Case cases[] = {{7, 2}, {6, 2}, {14, 2}, {17, 1}, {0, 0}, {11, 0}, {20, 0}};
  for (const Case& c : cases) {
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(show(c.set, 0), c.result) << "set " << c.set;
  }
}

TEST_F(LibraryDialogs, EmptyTitleComesBackAsTheLibrarysTitle) {
  RecordingResponder responder;
  // Answers are used up in order: the message box takes Yes, which set 0 reports as 1, and the
  // plain message takes Continue.
  responder.then(DialogAnswer::button("&Yes")).then(DialogAnswer::button("&Continue"));
  std::string text = "Delete?";
  std::string title;
  EXPECT_EQ(MBSHOWMSGBOX(text, 0, 0, 0, 0, 0, nullptr, title), 1);
  EXPECT_EQ(title, "Brisko Accounting");
  EXPECT_EQ(responder.shown().at(0).title, "Brisko Accounting");

  MBPLAINMSG("Caf\xE9 closed");  // Windows-1252 text reaches the screen as Unicode
  const auto& plain = responder.shown().at(1);
  EXPECT_EQ(plain.buttonSet, 3);
  EXPECT_EQ(plain.title, "Brisko Accounting");
  EXPECT_EQ(plain.text, QString::fromUtf8("Caf\u00e9 closed"));
  EXPECT_TRUE(responder.problems().isEmpty());
}

TEST_F(LibraryDialogs, NoticeStaysUpUntilClosed) {
  RecordingResponder responder;  // a notice needs no answer, but is told
  std::string text = "Posting...";
  std::string title = "KVAP";
  // Set 4 returns 0 at once and leaves its window up, so the window has to be found among the
  // top-level widgets by its title.
  EXPECT_EQ(MBSHOWMSGBOX(text, 4, 0, 0, 0, 0, nullptr, title), 0);
  // A QPointer turns null when its widget is destroyed, so the check after MBCLOSEMSGBOX works
  // whether the notice was deleted or just hidden.
  QPointer<QWidget> notice;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == "KVAP") notice = w;
  }
  ASSERT_TRUE(notice);
  // On screen before the caller's long step begins, with no event loop run by the caller.
  ASSERT_NE(notice->windowHandle(), nullptr);
  EXPECT_TRUE(notice->windowHandle()->isExposed());
  EXPECT_EQ(responder.shown().at(0).kind, DialogKind::Notice);

  MBCLOSEMSGBOX();
  // A widget released with deleteLater goes when its DeferredDelete event is handled; sending
  // those events here does that without running an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(notice && notice->isVisible());
  MBCLOSEMSGBOX();  // none up: nothing happens
}

TEST_F(LibraryDialogs, FontSizeComesFromThePrimaryScreen) {
  EXPECT_EQ(DLGFONTSIZE(),
            brisko::dialogs::dialogFontSize(brisko::dialogs::primaryScreenMetrics()));
}

TEST_F(LibraryDialogs, InputBoxLimitsTheEntryAndMarksThePrompt) {
  RecordingResponder responder;
  responder.then(DialogAnswer::accept(QString(100, 'x')))
      .then(DialogAnswer::accept(QString::fromUtf8("Jos\u00e9")))
      .then(DialogAnswer::cancel());
  std::string prompt = "Check number";
  std::string initial = "1001";
  // Above the limit of 80: the call lowers the variable to 80 and cuts the 100 entered characters
  // to match. A limit of 0 becomes 80 as well, while 10 stays.
  std::int32_t maxLen = 200;
  EXPECT_EQ(BKSINPUTBOX(nullptr, prompt, initial, maxLen), std::string(80, 'x'));
  EXPECT_EQ(maxLen, 80);
  EXPECT_EQ(prompt, "\rCheck number");
  EXPECT_EQ(responder.shown().at(0).title, "Brisko Accounting");

  std::string longPrompt(80, 'p');
  maxLen = 0;
  EXPECT_EQ(BKSINPUTBOX(nullptr, longPrompt, initial, maxLen), "Jos\xE9");
  EXPECT_EQ(longPrompt, std::string(80, 'p'));  // 80 characters and more get no break
  EXPECT_EQ(maxLen, 80);

  maxLen = 10;
  // Cancelling gives an empty string and not the initial 1001.
  EXPECT_EQ(BKSINPUTBOX(nullptr, prompt, initial, maxLen), "");
  EXPECT_EQ(maxLen, 10);
}

TEST_F(LibraryDialogs, ColoursHaveRedInTheLowByte) {
  RecordingResponder responder;
  responder.then(DialogAnswer::accept("#ff0000"))
      .then(DialogAnswer::accept("#0000ff"))
      .then(DialogAnswer::cancel());
  // Green sits in the middle byte and reads the same in either order, so the results for red and
  // blue are what prove the swap: #ff0000 comes back as 0x0000FF.
  EXPECT_EQ(SELECTCOLOR(nullptr, 0x00FF00), 0x0000FF);
  EXPECT_EQ(responder.shown().at(0).text, "#00ff00");
  EXPECT_EQ(SELECTCOLOR(nullptr, 0), 0xFF0000);
  EXPECT_EQ(SELECTCOLOR(nullptr, 0x123456), 0);
}

TEST_F(LibraryDialogs, BrowsePathsCaptionAndStatusByMode) {
  QTemporaryDir dir;
  const std::string withCfg = dir.path().toStdString() + "/a";
  const std::string without = dir.path().toStdString() + "/b";
  QDir().mkpath(QString::fromStdString(withCfg));
  QDir().mkpath(QString::fromStdString(without));
  QFile cfg(QString::fromStdString(withCfg + "/kvap.cfg"));  // copied from Windows, lower case
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write("x");
  cfg.close();

  EXPECT_EQ(browseMode("B").caption, "Backup Data Files To:");
  EXPECT_EQ(browseMode("R").caption, "Restore Files From:");
  EXPECT_EQ(browseMode("KVAP").caption, "Change Data Path");
  // The lower-case kvap.cfg is enough for the folder to count as having files. CONV and the backup
  // mode give no status even there.
  EXPECT_EQ(browseStatus(browseMode("KVAP").statusMode, withCfg), "Existing KVAP files found");
  EXPECT_EQ(browseStatus("KVAP", without), "No existing KVAP files");
  EXPECT_EQ(browseStatus("CONV", withCfg), "");
  EXPECT_EQ(browseStatus(browseMode("B").statusMode, withCfg), "");

  RecordingResponder responder;
  responder.then(DialogAnswer::accept(QString::fromStdString(without + "/"))).then(DialogAnswer::cancel());
  std::string mode = "KVAP";
  EXPECT_EQ(BROWSEPATHS(nullptr, withCfg, mode), without);
  EXPECT_EQ(responder.shown().at(0).title, "Change Data Path");
  EXPECT_EQ(BROWSEPATHS(nullptr, "", mode), "");
}

TEST_F(LibraryDialogs, BrowsePathsStandsCentredOverItsOwner) {
  QWidget owner;
  owner.setGeometry(200, 150, 640, 480);
  owner.show();
  QPoint placed, centred;
  // The picker is measured while it is open, inside its own event loop. The locals captured by
  // reference are still alive then, because BROWSEPATHS returns after the close.
  QTimer::singleShot(0, [&] {
    QWidget* picker = QApplication::activeModalWidget();
    ASSERT_NE(picker, nullptr);
    placed = picker->frameGeometry().topLeft();
    // Placed before it was shown, while its frame was still unknown: by its inner size.
    centred = centeredTopLeft(QRect(QPoint(), picker->size()), owner.frameGeometry(), MENUHEIGHT());
    picker->close();
  });
  std::string mode = "B";
  EXPECT_EQ(BROWSEPATHS(&owner, "", mode), "");
  EXPECT_EQ(placed, centred);
}

TEST_F(LibraryDialogs, OpenFileDialogGivesThePathOrNothing) {
  RecordingResponder responder;
  responder.then(DialogAnswer::accept("/data/logo.bmp")).then(DialogAnswer::cancel());
  EXPECT_EQ(OPENFILEDIALOG(nullptr, "Logo", "", "", "Bitmaps|*.bmp|All|*.*", "bmp", 0),
            "/data/logo.bmp");
  EXPECT_EQ(responder.shown().at(0).kind, DialogKind::OpenFile);
  EXPECT_EQ(OPENFILEDIALOG(nullptr, "", "", "", "", "", 0), "");
}

}  // namespace
