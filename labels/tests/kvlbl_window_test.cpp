// KVLBL's window, built in the test's process on a small data folder: its controls where the
// table puts them, the margin boxes, the per-name count, the modes, the menu, the type-ahead
// on a clock the test moves, the print run's start position and the settings at the end.
#include "labels/lbl_main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <sstream>

#include "formats/payroll/payroll_emp_rec.h"
#include "labels/tests/label_fixtures.h"
#include "library/mail/tests/mail_settings_driver.h"
#include "library/mail/tests/mail_test_support.h"
#include "library/print/print_job.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/print/recording_surface.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/program_run.h"
#include "runtime/text.h"

namespace brisko::labels {
namespace {

using dialogs::DialogAnswer;

// Order and content carry the expected numbers. Rows 0 to 3 are ADAMS, SMALL, SMITH and STONE; two
// begin with SM, so type-ahead needs a third letter to reach SMITH. Two share Ukiah, which leaves
// the cities Boston, Denver and Ukiah. SMALL's address is too short to count and STONE has none,
// so 4 names give 2 messages.
std::vector<LabelNameRec> someNames() {
  return {testing::enteredName("ADAMS", "Ukiah", "CA", "95482", "A1", "adams@example.com"),
          testing::enteredName("SMALL", "Boston", "MA", "02101", "B1", "a@b"),
          testing::enteredName("SMITH", "Denver", "CO", "80202", "C1", "smith@example.com"),
          testing::enteredName("STONE", "Ukiah", "CA", "95482", "D1")};
}

// Tests put their files in place first, then call open(), then queue the dialog answers, and click
// last: a click that raises a modal window returns when that window has closed, so an answer
// queued after it would come too late.
class LabelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(programs());
    writeNames(someNames());
    // The print state is shared by the whole process, so a device left open by an earlier test is
    // let go before the backend is replaced.
    prn::releaseDevice();
    // Device units are twips and the printable area starts at the paper's corner.
    prn::PrinterBackend b = prn::recordingBackend({});
    // Surfaces opened by name append their record to printed_. The lambda holds `this`, so the
    // backend must not stay installed after the fixture is gone; TearDown sees to that. At 1440
    // units an inch, 12240 by 15840 is a page of 8.5 by 11 inches.
    b.openNamed = [this](const std::string& name, const print::PageSetup&) -> std::unique_ptr<print::PrintSurface> {
      return std::make_unique<print::RecordingSurface>(name, print::RecordingGeometry{1440, 1440, 0, 0, 12240, 15840, true, false},
                                                       [this](const std::string& l) { printed_.push_back(l); });
    };
    prn::printState().backend = b;
  }
  // The device is released while the backend that opened it is still installed; the system backend
  // follows, which drops the lambda pointing at this fixture.
  void TearDown() override {
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
  }

  std::string data() const { return data_.path() + "/"; }
  std::string programs() const { return data_.path() + "/programs/"; }
  // Replaces the whole names file through the program's own codec. Call it before open() for the
  // window to start on these names.
  void writeNames(const std::vector<LabelNameRec>& names) {
    const std::vector<std::uint8_t> bytes = encodeNames(names);
    testing::writeFile(data() + "KVLBL.DAT", std::string(bytes.begin(), bytes.end()));
  }
  // The window reads the time through a lambda over now_, so a test moves the clock by changing
  // that field. The new window is built before the assignment destroys an old one; call
  // window_.reset() first where the old one must be gone.
  LabelWindow& open() {
    window_ = std::make_unique<LabelWindow>(LabelWindow::Folders{data(), programs()}, [this] { return now_; });
    return *window_;
  }
  template <class W>
  W* ctl(int id) const {
    return window_->ctl<W>(id);
  }
  // Tries a label, then a push button, and takes the rest for a line edit, so pass ids of those
  // three kinds.
  std::string text(int id) const {
    if (auto* l = qobject_cast<QLabel*>(window_->control(id))) return l->text().toStdString();
    if (auto* b = qobject_cast<QPushButton*>(window_->control(id))) return b->text().toStdString();
    return ctl<QLineEdit>(id)->text().toStdString();
  }
  // On the box of a check box or radio button, on the middle of anything else.
  void click(int id) {
    QWidget* w = window_->control(id);
    // Check boxes and radio buttons react on their indicator and caption, not on their full width,
    // so the middle of a wide one with a short caption could miss. Five pixels from the left edge
    // hits the indicator.
    const bool box = qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(5, w->height() / 2) : w->rect().center());
  }
  // Texts of the dialogs shown so far, in order, prompts as well as messages.
  std::vector<std::string> said() const {
    std::vector<std::string> out;
    for (const auto& d : responder_.shown()) out.push_back(d.text.toStdString());
    return out;
  }
  // The texts printed with their places, "x y text".
  std::vector<std::string> printedTexts() const {
    std::vector<std::string> out;
    // A record such as `text 432 870 <align> "ADAMS"` leaves ` "ADAMS"` in rest, 8 characters.
    // Dropping the blank and the opening quote in front and the closing quote behind takes 8 - 3 =
    // 5 characters from index 2, and the result is `432 870 ADAMS`.
    for (const std::string& l : printed_) {
      std::istringstream in(l);
      std::string word, x, y, align;
      in >> word;
      if (word != "text") continue;
      in >> x >> y >> align;
      std::string rest;
      std::getline(in, rest);
      out.push_back(x + " " + y + " " + rest.substr(2, rest.size() - 3));
    }
    return out;
  }

  // Declared ahead of window_ and therefore destroyed after it, so the folder still exists while
  // the window goes away.
  testing::TempFolder data_;
  // Answers queued with then() are used up in order; a test can check with unusedAnswers() that no
  // expected dialog stayed away.
  dialogs::RecordingResponder responder_;
  std::unique_ptr<LabelWindow> window_;
  // Stands still unless a test moves it, so keys typed one after the other count as typed at the
  // same moment.
  std::int64_t now_ = 1000;
  // Raw records of every surface opened through the backend, gathered over several runs until a
  // test clears them.
  std::vector<std::string> printed_;
};

TEST_F(LabelWindowTest, ControlsStandWhereTheTableSaysNamedByTheirIds) {
  LabelWindow& w = open();
  // The table is in dialog units, which depend on the font. Converting with the window's own font
  // keeps the expected pixels right on a machine with other fonts.
  const dialogs::DialogUnits du(w.font());
  // 203 and 210 share one rectangle: they are options of different sources, and the checks below
  // find 210 shown and 203 hidden for entered names.
  struct Case {
    int id, x, y, width, height;
  } cases[] = {{306, 10, 10, 130, 60},   {203, 15, 25, 120, 10},  {206, 15, 55, 120, 10},  {210, 15, 25, 120, 10},
               {112, 15, 45, 60, 16},    {113, 75, 45, 60, 16},   {224, 15, 95, 24, 11},   {225, 15, 109, 24, 11},
               {226, 44, 96, 50, 11},    {213, 15, 170, 110, 10}, {218, 155, 65, 120, 10}, {223, 155, 81, 120, 1},
               {221, 155, 109, 10, 10},  {99, 168, 109, 16, 10},  {222, 188, 110, 80, 10}, {111, 155, 148, 120, 10},
               {110, 220, 174, 55, 10},  {101, 290, 20, 120, 36}, {102, 290, 90, 120, 150}, {103, 10, 192, 130, 16},
               {106, 150, 192, 130, 16}, {108, 150, 224, 130, 16}};
  for (const Case& c : cases) {
    QWidget* control = w.control(c.id);
    // Stops here when the id has no control, since the next lines dereference it.
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->objectName().toInt(), c.id);
    EXPECT_EQ(control->geometry(), du.rect(c.x, c.y, c.width, c.height)) << c.id;
  }
  EXPECT_EQ(ctl<QCheckBox>(205)->text(), "Include Customer Code");
  EXPECT_EQ(ctl<QCheckBox>(210)->text(), "Add Comma After City Name");
  EXPECT_EQ(w.windowTitle(), "Brisko Label Printing: Version 3.8");
  // Started on entered names: their options, print mode, the message editor greyed.
  EXPECT_TRUE(ctl<QRadioButton>(109)->isChecked());
  EXPECT_FALSE(w.control(107)->isEnabled());
  // isHidden() is not the opposite of isVisible(): a child of a window that is not on screen can
  // be neither visible nor hidden. The test asks whether the control itself was hidden.
  EXPECT_FALSE(w.control(210)->isHidden());
  EXPECT_TRUE(w.control(203)->isHidden());
  EXPECT_EQ(text(302), "User: Print / Send All");
  EXPECT_EQ(text(111), "4 Labels");
}

// The limit is checked at each key, not at the end. "5.01" passes as "5", "5." and "5.0" and is
// cleared by the final 1; had the box been cleared any earlier, the later characters would still
// stand in it. An emptied box then becomes 0.00.
TEST_F(LabelWindowTest, MarginBoxesKeepFiveInchesAndShowTwoDecimals) {
  open();
  struct Case {
    const char* typed;
    const char* whileTyping;
    const char* afterwards;
    bool beeped;
  } cases[] = {{"5", "5", "5.00", false}, {"5.01", "", "0.00", true}, {"1", "1", "1.00", false},
               {"-.5", "-.5", "-0.50", false}, {"-5.5", "", "0.00", true}};
  for (int id : {224, 225}) {
    for (const Case& c : cases) {
      auto* edit = ctl<QLineEdit>(id);
      // The previous case left its formatted text, for example 5.00, and the keys would be added
      // to it.
      edit->clear();
      QTest::keyClicks(edit, c.typed);
      EXPECT_EQ(edit->text().toStdString(), c.whileTyping) << id << " " << c.typed;
      // The two decimals are put in when editing ends. The signal is raised by hand, as no other
      // control takes the focus here.
      emit edit->editingFinished();
      EXPECT_EQ(edit->text().toStdString(), c.afterwards) << id << " " << c.typed;
    }
  }
}

TEST_F(LabelWindowTest, ThePerNameCaptionTogglesTheBoxTheScrollBarAndTheCount) {
  open();
  EXPECT_EQ(text(222), "1 Row Per Name");
  click(222);
  EXPECT_TRUE(ctl<QCheckBox>(221)->isChecked());
  EXPECT_TRUE(window_->control(99)->isEnabled());
  EXPECT_EQ(text(111), "12 Labels");  // three across, one row per name
  // The up arrow: 1 to 2 to 5 on sheets.
  for (const char* want : {"24 Labels", "60 Labels"}) {
    ctl<QScrollBar>(99)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // Lets queued work finish before the caption is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(text(111), want);
  }
  EXPECT_EQ(text(222), "5 Rows Per Name");
  click(213);  // single column: the saved count again, labels per name
  // The box was still checked, so this click on the caption clears it. The count falls back to one
  // label for each of the 4 names, and the caption now speaks of labels, not rows.
  click(222);
  EXPECT_FALSE(ctl<QCheckBox>(221)->isChecked());
  EXPECT_FALSE(window_->control(99)->isEnabled());
  EXPECT_EQ(text(111), "4 Labels");
  EXPECT_EQ(text(222), "1 Label Per Name");
}

// The address field is padded with blanks to 40 characters, so its raw length says nothing: the
// count of 2 holds only if the padding is left out. ADAMS and SMITH qualify.
TEST_F(LabelWindowTest, EmailModeCountsOnlyAddressesOfMoreThanFourCharacters) {
  open();
  click(110);
  EXPECT_EQ(text(106), "Send E-Mail");
  EXPECT_TRUE(window_->control(107)->isEnabled());
  EXPECT_FALSE(window_->control(211)->isEnabled());
  EXPECT_FALSE(window_->control(224)->isEnabled());
  EXPECT_EQ(text(111), "2 Messages");
  click(109);
  EXPECT_EQ(text(106), "Print Labels");
  EXPECT_FALSE(window_->control(107)->isEnabled());
  EXPECT_TRUE(window_->control(211)->isEnabled());
}

TEST_F(LabelWindowTest, ThePayrollSourceForcesPrintMode) {
  PayrollEmpRec e;
  e.EmpName = "Dana Lee";
  e.EmpCityStateZip = "Ukiah, CA 95482";
  // One employee is enough for a second entry in the source list. The file has to exist before the
  // window is opened.
  testing::writeFile(data() + "KVPR.EMP", testing::encodeAll(std::vector<PayrollEmpRec>{e}, PayrollEmpRec::kLength));
  open();
  // E-mail mode is chosen first so that the switch back to 109 can be seen to come from the change
  // of source.
  click(110);
  ASSERT_EQ(ctl<QListWidget>(101)->count(), 2);
  ctl<QListWidget>(101)->setCurrentRow(0);
  EXPECT_TRUE(ctl<QRadioButton>(109)->isChecked());
  EXPECT_FALSE(window_->control(110)->isEnabled());
  // Read as a Qt property, so the test need not know the class of the frame.
  EXPECT_EQ(ctl<QWidget>(306)->property("title").toString(), "KVPR Options");
  EXPECT_FALSE(window_->control(202)->isHidden());
  EXPECT_TRUE(window_->control(210)->isHidden());
  EXPECT_EQ(text(111), "1 Label");
}

// An empty KVAR file is enough to enable 998, while 997 and 999 stay grey. 995 is enabled although
// nothing else was put in programs().
TEST_F(LabelWindowTest, RunItemsAreGreyedWithoutTheirProgram) {
  testing::writeFile(programs() + "KVAR", "");
  LabelWindow& w = open();
  EXPECT_FALSE(w.MenuItemEnabled(997));
  EXPECT_TRUE(w.MenuItemEnabled(998));
  EXPECT_FALSE(w.MenuItemEnabled(999));
  EXPECT_TRUE(w.MenuItemEnabled(995));
}

TEST_F(LabelWindowTest, RunKvarStartsItOnTheFolderAndWritesNoSettings) {
  const std::string started = data_.path() + "/started";
  // The script writes its arguments to a .part file and renames it, so the file waited for below
  // appears with its content complete. Without the rename the test could read it half written.
  testing::writeFile(programs() + "KVAR", "#!/bin/sh\necho \"$@\" > \"" + started + ".part\" && mv \"" + started +
                                              ".part\" \"" + started + "\"\n");
  std::filesystem::permissions(programs() + "KVAR", std::filesystem::perms::owner_all);
  LabelWindow& w = open();
  bool ended = false;
  // Takes the place of ending the program, which would end the test process too.
  w.onEnd = [&ended] { ended = true; };
  // Opening the window has already written a settings file. With that one removed, a file found at
  // the end could only come from the way the window ended.
  std::filesystem::remove(data() + "KVLBL.CFG");
  w.RunProgramMenuClick(998);
  EXPECT_TRUE(ended);
  // The started program runs as a separate process, so its file turns up some time after the click
  // returns.
  ASSERT_TRUE(testing::waitFor([&] { return std::filesystem::exists(started); }));
  EXPECT_EQ(testing::readFile(started), data() + "\n");
  EXPECT_FALSE(std::filesystem::exists(data() + "KVLBL.CFG"));
}

TEST_F(LabelWindowTest, ClosingSavesTheOptionsForTheNextStart) {
  open();
  EXPECT_EQ(testing::readFile(data() + "KVLBL.CFG").size(), 776u);
  click(219);
  click(222);
  // Three steps up take the rows per name from 1 to 2, 5 and 10.
  ctl<QScrollBar>(99)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  ctl<QScrollBar>(99)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  ctl<QScrollBar>(99)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  QCoreApplication::processEvents();
  ASSERT_EQ(text(222), "10 Rows Per Name");
  click(217);
  ASSERT_TRUE(ctl<QRadioButton>(217)->isChecked());
  window_->close();
  const std::string cfg = testing::readFile(data() + "KVLBL.CFG");
  // Checked before the fields are cut out, since substr() throws when it starts past the end.
  ASSERT_EQ(cfg.size(), 776u);
  // Numbers stand low byte first in two bytes. The length is given because the literal holds a
  // zero byte, at which a plain C string would end: 10 is 0A 00.
  EXPECT_EQ(cfg.substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(cfg.substr(339, 2), std::string("\x03\x00", 2));  // Select Cities
  EXPECT_EQ(cfg.substr(341, 2), std::string("\x0A\x00", 2));
  // The old window has to be gone before the new one reads the file; assigning in open() alone
  // would build the new one first.
  window_.reset();
  open();
  EXPECT_TRUE(ctl<QCheckBox>(219)->isChecked());
  EXPECT_TRUE(ctl<QRadioButton>(217)->isChecked());
  EXPECT_EQ(text(302), "User: Cities");
  EXPECT_EQ(text(222), "10 Rows Per Name");
}

TEST_F(LabelWindowTest, TypeAheadFindsTheFirstNameAndStartsAgainAfterAPause) {
  open();
  click(215);  // Select Names
  auto* list = ctl<QListWidget>(102);
  list->setFocus();
  // Collects every selected row, so a row left selected from an earlier match would fail the
  // comparison too.
  const auto selected = [list] {
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->isSelected()) rows.push_back(i);
    }
    return rows;
  };
  // S and SM both stop at SMALL in row 1; SMI is the first prefix that leads to SMITH in row 2.
  QTest::keyClick(list, Qt::Key_S);
  QTest::keyClick(list, Qt::Key_M);
  QTest::keyClick(list, Qt::Key_I);
  EXPECT_EQ(selected(), std::vector<int>{2});  // SMITH
  // A gap of 4 starts a new prefix, whereas the gap of 1 further down still extends it: A and Q
  // become AQ.
  now_ += 4;
  QTest::keyClick(list, Qt::Key_A);
  EXPECT_EQ(selected(), std::vector<int>{0});  // ADAMS: a new prefix
  now_ += 1;
  // Queued before the key, because the message comes up while the key is being handled.
  responder_.then(DialogAnswer::enter());
  QTest::keyClick(list, Qt::Key_Q);
  EXPECT_EQ(said(), std::vector<std::string>{"No items beginning with\n\nAQ"});
  EXPECT_EQ(selected(), std::vector<int>{0});
  // The clock has not moved since Q, so it is the failed search that emptied the prefix. S alone
  // finds SMALL in row 1; AQS would have found nothing.
  QTest::keyClick(list, Qt::Key_S);  // the failed prefix was dropped
  EXPECT_EQ(selected(), std::vector<int>{1});
}

// On sheets three across, 4 is row 2, column 1, one inch (1440) further down. 3 is the third
// column: 432 + 2 x 4032 = 8496. 31 lies past the 30 labels of a sheet and starts at the first
// one, and 0 prints nothing.
TEST_F(LabelWindowTest, ThePrintRunStartsAtThePositionAskedFor) {
  open();
  struct Case {
    const char* answer;
    int x, y;  // where the first name's first line prints; 0 for no printing
  } cases[] = {{"4", 432, 870 + 1440}, {"3", 8496, 870}, {"31", 432, 870}, {"0", 0, 0}};
  for (const Case& c : cases) {
    printed_.clear();
    responder_.then(DialogAnswer::accept(c.answer));
    // An answer of 0 ends the run before the print dialog, so none is queued for it; the check for
    // unused answers after the loop would catch one left over.
    if (c.x != 0) responder_.then(DialogAnswer::accept("1"));  // the print dialog: one copy
    click(106);
    const std::vector<std::string> texts = printedTexts();
    if (c.x == 0) {
      EXPECT_TRUE(texts.empty()) << c.answer;
      continue;
    }
    ASSERT_FALSE(texts.empty()) << c.answer;
    EXPECT_EQ(texts[0], std::to_string(c.x) + " " + std::to_string(c.y) + " ADAMS") << c.answer;
    // The caption shows the count again once the run is over.
    EXPECT_EQ(text(111), "4 Labels");
  }
  EXPECT_EQ(responder_.unusedAnswers(), 0u);
  EXPECT_EQ(responder_.shown()[0].text.toStdString(),
            "Select the position of the first label. 1 is the upper left, 3 is the upper right.\n\n"
            "Using partial sheets is NOT recommended for laser printers!");
}

TEST_F(LabelWindowTest, NothingIncludedIsNothingToPrint) {
  // Replaces the names from SetUp with an empty file before the window reads it.
  writeNames({});
  open();
  responder_.then(DialogAnswer::enter());
  click(106);
  EXPECT_EQ(said(), std::vector<std::string>{"Nothing to print / send"});
  EXPECT_TRUE(printed_.empty());
}

TEST_F(LabelWindowTest, ExportWritesTheIncludedNamesAndSaysWhere) {
  open();
  click(217);  // Select Cities: the first city, Boston, alone
  responder_.then(DialogAnswer::enter());
  click(108);
  ASSERT_EQ(said().size(), 1u);
  // The message gives the path in upper case, while the file is opened below under its real name.
  EXPECT_EQ(said()[0], "Data was exported to:\n" + upperText(data() + "KVLBL.PRN"));
  const std::string prn = testing::readFile(data() + "KVLBL.PRN");
  // The search has the opening quote but no closing one, so blanks padding the field would not
  // matter.
  EXPECT_NE(prn.find("\"SMALL"), std::string::npos);
  EXPECT_EQ(prn.find("\"ADAMS"), std::string::npos);
}

// Runs `act` on the window named `name` once it is up: a modal window the next click opens.
void whenShown(const char* name, std::function<void(QWidget&)> act) {
  // Call this before the click. The click blocks in the modal window's own event loop, and the
  // timer, which that loop keeps serving, is what gets back to the test. It looks every 5 ms until
  // a window of that name is visible.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, name, act = std::move(act)] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == name && w->isVisible()) {
        // Stopped before act runs, since act may process events and the timer would then fire
        // again on the same window. Deleting is put off because this code runs inside the timer's
        // own signal.
        timer->stop();
        timer->deleteLater();
        act(*w);
        // act may have closed windows, so the list is not walked any further.
        return;
      }
    }
  });
  timer->start(5);
}

TEST_F(LabelWindowTest, CancelInTheMessageEditorSendsNothingAndKeepsTheText) {
  testing::writeFile(data() + "EMAIL.TXT", "Old text\r\n");
  open();
  click(110);
  whenShown("MessageDlg", [](QWidget& editor) {
    editor.findChild<QPlainTextEdit*>("100")->setPlainText("New text");
    editor.findChild<QPushButton*>("104")->click();
  });
  // Returns once the handler above has pressed 104. The file must still hold its old text although
  // the editor's was changed.
  click(106);
  EXPECT_EQ(testing::readFile(data() + "EMAIL.TXT"), "Old text\r\n");
  EXPECT_TRUE(responder_.shown().empty());  // no settings dialog
  EXPECT_EQ(text(111), "2 Messages");
}

TEST_F(LabelWindowTest, TheMailRunSendsTheConfirmedTextToEachAddressedName) {
  ASSERT_TRUE(mail::testing::testCertificates().made);
  // The environment points trust at the test certificates, passwords at a file instead of the
  // desktop's keyring, and the configuration at the test's own folder, so the run does not touch
  // the user's settings.
  testing::ScopedEnv trust("BRISKO_EXTRA_CA_FILE", mail::testing::testCertificates().trustedCa);
  testing::ScopedEnv noKeyring("BRISKO_PASSWORD_STORE", std::string("file"));
  testing::ScopedEnv config("XDG_CONFIG_HOME", data_.path() + "/config");
  auto pop = mail::testing::acceptingPop3();
  // After the greeting and the first reply come two rounds of sender, recipient, 354 and queued,
  // one for each of the two names with a usable address, and then the closing replies.
  mail::testing::ScriptedMailServer smtp({"220 ready", "250 mail", "250 sender ok", "250 ok", "354 go", "250 queued",
                                          "250 sender ok", "250 ok", "354 go", "250 queued", "250 sender ok",
                                          "221 bye"});
  open();
  click(110);
  // Both handlers wait from the start, each for its own window name; the editor comes up first and
  // the settings follow once its text is confirmed.
  whenShown("MessageDlg", [](QWidget& editor) {
    editor.findChild<QPlainTextEdit*>("100")->setPlainText("See you at the picnic.");
    editor.findChild<QPushButton*>("101")->click();
  });
  whenShown("EMailSettings", [&](QWidget& w) {
    auto& d = static_cast<QDialog&>(w);
    mail::testing::edit(d, "YourNameTxt")->setText("Lakeside Books");
    mail::testing::edit(d, "SubjectTxt")->setText("Picnic");
    mail::testing::edit(d, "SmtpServerTxt")->setText(QString::fromStdString(smtp.address()));
    mail::testing::edit(d, "Pop3ServerTxt")->setText(QString::fromStdString(pop->address()));
    mail::testing::edit(d, "Pop3LoginTxt")->setText("lakeside");
    mail::testing::edit(d, "Pop3PasswordTxt")->setText("s3cret");
    mail::testing::edit(d, "ReplyAddressTxt")->setText("books@lakeside.example");
    mail::testing::edit(d, "FromAddressTxt")->setText("books@lakeside.example");
    mail::testing::click(d, "OkBtn");
  });
  click(106);
  EXPECT_EQ(testing::readFile(data() + "EMAIL.TXT"), "See you at the picnic.\r\n");
  const std::vector<std::string> cmds = smtp.commands();
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "RCPT TO: <adams@example.com>"), 1);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "RCPT TO: <smith@example.com>"), 1);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "DATA"), 2);  // not the four-character address
  const std::vector<std::string> d = smtp.data();
  const std::string rule(70, '-');
  // The lines must follow one another exactly. They belong to the second message, so they also
  // show that the address block changes from name to name.
  const std::vector<std::string> body = {"To:", "SMITH", "9 Elm Rd", "Denver CO 80202", rule, "",
                                         "See you at the picnic.", "", rule, "From:", "Lakeside Books",
                                         "books@lakeside.example"};
  // Joined so that a failure shows the whole text received.
  std::string all;
  for (const std::string& l : d) all += l + "\n";
  EXPECT_NE(std::search(d.begin(), d.end(), body.begin(), body.end()), d.end()) << all;
  // The settings came back into KVLBL.CFG; the password never.
  const std::string cfg = testing::readFile(data() + "KVLBL.CFG");
  ASSERT_EQ(cfg.size(), 776u);
  EXPECT_EQ(cfg.substr(712, 60), fixedText("Picnic", 60));
  EXPECT_EQ(cfg.substr(631, 21), std::string(21, ' '));
  EXPECT_EQ(text(111), "2 Messages");
}

}  // namespace
}  // namespace brisko::labels
