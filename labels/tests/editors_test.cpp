// The names editor and the message editor on their own, over a temporary data folder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "labels/message_editor.h"
#include "labels/names_editor.h"
#include "labels/tests/label_fixtures.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/program_run.h"
#include "runtime/text.h"

namespace brisko::labels {
namespace {

using dialogs::DialogAnswer;

// The editor works on the fixture's `names` directly, so a test reads the vector to see what was
// stored. Dialog answers are queued in `responder` before the click that needs them, and the
// editors are locals of the tests, so both members outlive them.
class NamesEditorTest : public ::testing::Test {
 protected:
  std::string shown(NamesEditor& e) const { return e.findChild<QLabel*>("122")->text().toStdString(); }
  // Fills Name 1 and the sorting code and leaves the other boxes alone; nothing is stored until
  // NameSaveClick.
  void type(NamesEditor& e, const char* name1, const char* code) {
    e.box(108)->setText(name1);
    e.box(115)->setText(code);
  }
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const LabelNameRec& r : names) out.push_back(rtrimText(r.SortingCode));
    return out;
  }
  // Texts keep the order in which the dialogs were shown, so back() is the latest one.
  std::vector<std::string> said() const {
    std::vector<std::string> out;
    for (const auto& d : responder.shown()) out.push_back(d.text.toStdString());
    return out;
  }

  std::vector<LabelNameRec> names;
  dialogs::RecordingResponder responder;
};

TEST_F(NamesEditorTest, NewNamesAreKeptInCodeOrderAndAUsedCodeIsRefused) {
  NamesEditor e(nullptr, names);
  EXPECT_EQ(shown(e), "Adding New Name");
  // The scroll bar has one position past the stored names, for the new one: 1 with no names, 4
  // with three.
  EXPECT_EQ(e.findChild<QScrollBar*>("116")->maximum(), 1);
  // Saved as C, A, B, so that plain appending could not pass for code order.
  for (const char* code : {"C", "A", "B"}) {
    type(e, (std::string("Name ") + code).c_str(), code);
    e.NameSaveClick();
    EXPECT_EQ(shown(e), "Adding New Name") << code;
  }
  EXPECT_EQ(codes(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(e.findChild<QScrollBar*>("116")->maximum(), 4);

  struct Case {
    const char* code;
    const char* message;
  } refused[] = {{"B", "This Sorting Code has already been used"}, {"  ", "Sorting Code cannot be blank"}};
  for (const Case& c : refused) {
    // Queued ahead of the save because the message is shown and answered inside NameSaveClick.
    responder.then(DialogAnswer::enter());
    type(e, "Someone", c.code);
    e.NameSaveClick();
    EXPECT_EQ(said().back(), c.message);
    // A refusal empties the code box; the count below shows that neither attempt was stored.
    EXPECT_EQ(e.box(115)->text(), "");
  }
  EXPECT_EQ(names.size(), 3u);
  // A record saved with its own code is taken.
  e.ShowNameRecord(2);
  // Positions count from 1, so record 2 is names[1], the one with code B.
  EXPECT_EQ(shown(e), "2 of 3");
  EXPECT_EQ(e.box(108)->text(), "Name B");
  e.box(109)->setText("Second line");
  e.NameSaveClick();
  EXPECT_EQ(rtrimText(names[1].Name2), "Second line");
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(NamesEditorTest, DeletingTheLastShowsTheNewLastAndFindSearchesWholeRecords) {
  names = {testing::enteredName("SMITH", "Ukiah", "CA", "95482", "A"),
           testing::enteredName("Jones", "Ukiah", "CA", "95482", "B", "asmith@example.com"),
           testing::enteredName("Brown", "Ukiah", "CA", "95482", "C")};
  NamesEditor e(nullptr, names);
  // With names already stored the editor opens on the last one, not on a new name, so the delete
  // below takes Brown.
  EXPECT_EQ(shown(e), "3 of 3");
  responder.then(DialogAnswer::button("Yes"));
  e.NameDeleteClick();
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(shown(e), "2 of 2");
  EXPECT_EQ(e.box(108)->text(), "Jones");
  EXPECT_EQ(e.findChild<QScrollBar*>("116")->maximum(), 3);
  // No keeps the record.
  responder.then(DialogAnswer::button("No"));
  e.NameDeleteClick();
  EXPECT_EQ(names.size(), 2u);

  responder.then(DialogAnswer::accept("smith")).then(DialogAnswer::button("Yes")).then(DialogAnswer::button("Yes"))
      .then(DialogAnswer::enter());
  e.NameFindClick();
  const std::vector<std::string> found = said();
  EXPECT_EQ(found.back(), "End of search");
  EXPECT_EQ(std::count(found.begin(), found.end(), "Continue Searching"), 2);
  responder.then(DialogAnswer::accept("smith")).then(DialogAnswer::button("No"));
  e.NameFindClick();
  // Answering No at the first hit stops there, with SMITH left on show.
  EXPECT_EQ(shown(e), "1 of 2");
  // An answer left over would mean that an expected dialog never came up.
  EXPECT_EQ(responder.unusedAnswers(), 0u);
}

TEST_F(NamesEditorTest, EscapeStepsBackAndKeypadPlusStepsOn) {
  NamesEditor e(nullptr, names);
  e.show();
  // A box can hold the focus only in the active window, so the window is activated and the focus
  // awaited before keys are sent.
  QApplication::setActiveWindow(&e);
  e.box(109)->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return e.box(109)->hasFocus(); }));
  QTest::keyClick(e.box(109), Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_TRUE(e.box(110)->hasFocus());
  // The keypad's plus is taken as a move and not typed into the box it leaves.
  EXPECT_EQ(e.box(109)->text(), "");
  // Two steps back: from 110 to 109, then from 109 to 108.
  QTest::keyClick(e.box(110), Qt::Key_Escape);
  QTest::keyClick(e.box(109), Qt::Key_Escape);
  EXPECT_TRUE(e.box(108)->hasFocus());
  EXPECT_TRUE(e.isVisible());  // Escape does not close the editor
  QTest::keyClick(e.box(108), Qt::Key_Plus);  // the main keyboard's + is typed
  EXPECT_EQ(e.box(108)->text(), "+");
}

// However it closes, the editor holds a UI script from inside its own closing: the script's timer
// may run in that same pass of the modal loop, and its next click on the main window would come
// while the names are being saved and read again.
TEST_F(NamesEditorTest, ClosingHoldsAScriptUntilTheEditorIsGone) {
  // Button 121 and reject() are separate ways out, and both must take the hold.
  const std::function<void(NamesEditor&)> closes[] = {
      [](NamesEditor& e) { e.findChild<QPushButton*>("121")->click(); },
      [](NamesEditor& e) { e.reject(); },
  };
  for (const auto& close : closes) {
    {
      NamesEditor e(nullptr, names);
      e.show();
      EXPECT_FALSE(dialogs::UiScriptHold::active());
      close(e);
      EXPECT_FALSE(e.isVisible());
      // Hiding the window does not end the hold; it lasts until the block's end destroys the
      // editor, as the check after the block shows.
      EXPECT_TRUE(dialogs::UiScriptHold::active());
    }
    EXPECT_FALSE(dialogs::UiScriptHold::active());
  }
}

TEST(NamesEditorFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  testing::TempFolder data;
  // A folder under the file's name makes the read fail, whatever the user's permissions.
  std::filesystem::create_directory(data.path() + "/KVLBL.DAT");
  EXPECT_TRUE(static_cast<bool>(ShowNamesEditor(nullptr, data.path() + "/")));
  EXPECT_TRUE(std::filesystem::is_directory(data.path() + "/KVLBL.DAT"));
}

TEST(MessageEditor, SaveSplitsLongLinesAndImportChecksThePath) {
  testing::TempFolder folder;
  const std::string data = folder.path() + "/";
  // Written before the editor is built, since a new editor already shows the file's text.
  testing::writeFile(data + "EMAIL.TXT", "\r\n\r\nDear friend,\r\n\r\nSee you.\r\n");
  dialogs::RecordingResponder responder;
  MessageEditor e(nullptr, data, MessageEditor::Mode::Edit);
  EXPECT_EQ(e.text()->toPlainText(), "Dear friend,\n\nSee you.");  // blank lines at the start dropped
  EXPECT_EQ(e.findChild<QPushButton*>("101")->text(), "Save");
  const std::string eighty = std::string(74, 'a') + " " + std::string(5, 'b');
  const std::string hundred(100, 'c');
  e.text()->setPlainText(QString::fromStdString(eighty + "\n" + hundred));
  e.MessageSaveClick();
  EXPECT_TRUE(e.confirmed());
  // The 80-character line breaks at its space, which is dropped, giving 74 and 5 characters. The
  // 100 c's have no space to break at, so they are cut at 70, leaving 30.
  EXPECT_EQ(testing::readFile(data + "EMAIL.TXT"), std::string(74, 'a') + "\r\nbbbbb\r\n" + std::string(70, 'c') +
                                                       "\r\n" + std::string(30, 'c') + "\r\n");

  MessageEditor send(nullptr, data, MessageEditor::Mode::Send);
  EXPECT_EQ(send.findChild<QPushButton*>("101")->text(), "OK");
  EXPECT_EQ(send.findChild<QPushButton*>("104")->text(), "Cancel");
  testing::writeFile(data + "other.txt", "Imported text\r\n");
  // The first import uses two answers, the missing path and Enter for the message; the second
  // import uses the third.
  responder.then(DialogAnswer::accept(QString::fromStdString(data + "missing.txt")))
      .then(DialogAnswer::enter())
      .then(DialogAnswer::accept(QString::fromStdString(data + "other.txt")));
  send.MessageImportClick();
  // Entry 0 is the path prompt, so the refusal is entry 1.
  EXPECT_EQ(responder.shown()[1].text, "Not a valid path and file name");
  send.MessageImportClick();
  EXPECT_EQ(send.text()->toPlainText(), "Imported text");
  EXPECT_EQ(responder.shown()[0].text, "Enter the full path and filename.");
  EXPECT_EQ(responder.shown()[0].title, "KVLBL");
  // Taken after the import and just before the exit, so the comparison shows that leaving by
  // Cancel writes nothing.
  const std::string before = testing::readFile(data + "EMAIL.TXT");
  send.MessageExitClick();
  EXPECT_FALSE(send.confirmed());
  EXPECT_EQ(testing::readFile(data + "EMAIL.TXT"), before);
}

}  // namespace
}  // namespace brisko::labels
