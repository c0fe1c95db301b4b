// The menu window in-process, with stand-in programs in a program folder of its own.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>

#include "library/paths/data_path_history.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/system/instance_lock.h"
#include "platform/system/version_marker.h"
#include "platform/testing/program_run.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"
#include "utilities/menu/menu_window.h"

namespace brisko::menu {
namespace {

namespace fs = std::filesystem;
using dialogs::DialogAnswer;
using dialogs::RecordingResponder;
using testing::readFile;
using testing::ScopedEnv;
using testing::TempFolder;

std::string stubProgram() {
  const QByteArray dir = qgetenv("BRISKO_TEST_BIN_DIR");
  return (dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir)).toStdString() +
         "/menu_stub_program";
}

// The defaulted comparison goes member by member, which lets EXPECT_EQ compare whole vectors of
// recorded shortcuts.
struct Shortcut {
  std::string stem, name, folder;
  bool operator==(const Shortcut&) const = default;
};

// Mouse events as the window system delivers them to an icon button.
void pressAndRelease(QWidget* button, Qt::MouseButton which, const QPoint& releaseGlobal) {
  // The release point is given in screen coordinates and mapped back to the pressed widget, so it
  // may lie outside it. Both events go to that widget, as they do while it holds the mouse, and
  // sendEvent returns after they have been handled. The release names its button but reports none
  // as still held.
  const QPointF inside(button->width() / 2.0, button->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), which, which, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  const QPointF local = button->mapFromGlobal(QPointF(releaseGlobal));
  QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(releaseGlobal), which, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(button, &release);
}

void clickOn(QWidget* widget) {
  // The release is at the widget's centre, since a label ignores one outside its own rectangle.
  pressAndRelease(widget, Qt::LeftButton, widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2)));
}

class MenuWindowTest : public ::testing::Test {
 protected:
  MenuWindowTest() : runtime_("XDG_RUNTIME_DIR", root_.file("runtime")) {
    for (const char* d : {"programs", "runtime", "acme", "bolt"}) fs::create_directories(root_.file(d));
    // Replaces the permissions with access for the owner alone, as the XDG convention asks of a
    // runtime folder.
    fs::permissions(root_.file("runtime"), fs::perms::owner_all);
  }
  ~MenuWindowTest() override {
    // Processes left holding a lock outlive the program that started them, so they are stopped
    // here, before the folder tree goes.
    for (pid_t holder : holders_) ::kill(holder, SIGTERM);
  }

  std::string programs() const { return root_.file("programs/"); }
  std::string folder(const char* name) const { return root_.file(name) + "/"; }
  std::string programFile(const std::string& name) const { return programs() + name; }

  // The stand-in under a program's name; it records its arguments in <name>.args.
  void installStub(const std::string& name) {
    fs::copy_file(stubProgram(), programFile(name), fs::copy_options::overwrite_existing);
    fs::permissions(programFile(name), fs::perms::owner_all);
  }
  std::string argsOf(const std::string& name) const { return readFile(programFile(name) + ".args"); }

  void remember(const std::vector<std::string>& folders) {
    // UPDATEDPATH puts its folder at the head of the history, so the folders are added from last
    // to first: for {acme, bolt}, bolt goes in first and acme then lands in front of it.
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) UPDATEDPATH(programs(), *f);
  }

  std::unique_ptr<MenuWindow> open(const std::string& start = "") {
    auto window = std::make_unique<MenuWindow>(MenuWindow::Folders{programs(), programs(), start});
    // Records the offer instead of making a shortcut. It captures the fixture, so the window must
    // not outlive the test.
    window->makeShortcut = [this](const std::string& stem, const std::string& name, const std::string& f) {
      shortcuts_.push_back({stem, name, f});
    };
    window->show();
    return window;
  }

  // Finds a control by its id, which is its object name. The result is null when the id is unknown
  // or the control is not of type T.
  template <typename T>
  static T* control(MenuWindow& window, int id) {
    return window.findChild<T*>(QString::number(id));
  }
  // Looks through the window's menus for an item with exactly this caption, and gives null when
  // there is none.
  static QAction* option(MenuWindow& window, const QString& caption) {
    for (QMenu* menu : window.findChildren<QMenu*>()) {
      for (QAction* a : menu->actions()) {
        if (a->text() == caption) return a;
      }
    }
    return nullptr;
  }
  static void select(MenuWindow& window, const std::string& folder) {
    const auto& listed = window.ListedFolders();
    const auto at = std::find(listed.begin(), listed.end(), folder);
    // ASSERT leaves this helper alone, not the calling test, which goes on with the selection
    // unchanged.
    ASSERT_NE(at, listed.end()) << folder;
    // The position in ListedFolders() is also the row in list 17, so the index can be used for
    // both.
    control<QListWidget>(window, 17)->setCurrentRow(static_cast<int>(at - listed.begin()));
  }

  TempFolder root_;
  ScopedEnv runtime_;
  std::vector<Shortcut> shortcuts_;
  std::vector<pid_t> holders_;
};

// The ids follow the program number n: button n, title 10 + n, company name 20 + n. With KVGL and
// KVAP installed, 1 and 3 are enabled along with their labels, and the rest are greyed. An absent
// program shows its title without a version line.
TEST_F(MenuWindowTest, ProgramsPresentAreOfferedWithTheirVersions) {
  installStub("KVGL");
  installStub("KVAP");
  auto window = open();
  const system::ProgramVersionNumbers v = system::builtVersion();
  const QString version = QStringLiteral("Version %1.%2").arg(v.major).arg(v.minor);
  EXPECT_EQ(control<QLabel>(*window, 11)->text(), "General Ledger\n" + version);
  EXPECT_EQ(control<QLabel>(*window, 13)->text(), "Accounts Payable\n" + version);
  EXPECT_EQ(control<QLabel>(*window, 12)->text(), "Budgeting");
  for (int n = 1; n <= 6; ++n) {
    const bool present = n == 1 || n == 3;
    EXPECT_EQ(control<QAbstractButton>(*window, n)->isEnabled(), present) << n;
    EXPECT_EQ(control<QLabel>(*window, 10 + n)->isEnabled(), present) << n;
    // There are five company labels for six programs; program 6 has none, so 26 is not looked for.
    if (n < 6) {
      EXPECT_EQ(control<QLabel>(*window, 20 + n)->isEnabled(), present) << n;
    }
  }
  EXPECT_TRUE(testing::ScreenFits(*window));
}

TEST_F(MenuWindowTest, TheListAndThePanelFollowTheSelectedFolder) {
  testing::writeFile(folder("acme") + "KVGL.CFG", "ACME CORP");
  testing::writeFile(folder("bolt") + "KVAR.CFG", "BOLT WORKS");
  // An older, shorter backup note: only the day number, 38718 (1 January 2006).
  std::string olderNote(6066, '\0');
  // The day number fills the note's last four bytes: 6062 + 4 = 6066.
  putI32(Bytes(reinterpret_cast<std::uint8_t*>(olderNote.data()), olderNote.size()), 6062, 38718);
  testing::writeFile(folder("bolt") + "KVDATE.DAT", olderNote);
  remember({folder("acme"), folder("bolt")});
  auto window = open();
  EXPECT_EQ(window->ListedFolders(), (std::vector<std::string>{folder("acme"), folder("bolt")}));
  EXPECT_EQ(control<QListWidget>(*window, 17)->item(0)->text().toStdString(), folder("acme"));
  // The first folder is selected from the start, so the panel is filled before the test selects
  // anything.
  EXPECT_EQ(control<QLabel>(*window, 21)->text(), "ACME CORP");
  EXPECT_EQ(control<QLabel>(*window, 99)->text(), "Last Backup Date: UNKNOWN");
  select(*window, folder("bolt"));
  // bolt has no KVGL.CFG, so the name left from acme must be cleared and not just overwritten
  // where a new one exists.
  EXPECT_EQ(control<QLabel>(*window, 21)->text(), "");
  EXPECT_EQ(control<QLabel>(*window, 25)->text(), "BOLT WORKS");
  // The tests run under a month-first locale (see CMakeLists.txt).
  EXPECT_EQ(control<QLabel>(*window, 99)->text(), "Last Backup Date: 01/01/06");
}

TEST_F(MenuWindowTest, NoRememberedFolderListsTheProgramFolder) {
  auto window = open();
  EXPECT_EQ(window->ListedFolders(), std::vector<std::string>{programs()});
}

TEST_F(MenuWindowTest, AProgramStartsOnTheSelectedFolderAndTheMenuEnds) {
  installStub("KVGL");
  remember({folder("acme"), folder("bolt")});
  auto window = open();
  select(*window, folder("bolt"));
  control<QAbstractButton>(*window, 1)->click();
  EXPECT_TRUE(window->ended());
  // When the menu is not kept open it ends as soon as the program is started, so the arguments may
  // be written after click() returns.
  ASSERT_TRUE(testing::waitFor([&] { return fs::exists(programFile("KVGL.args")); }, 30000));
  EXPECT_EQ(argsOf("KVGL"), folder("bolt") + "\n");
}

TEST_F(MenuWindowTest, KeepMenuProgramOpenIsStoredAndComesBackTicked) {
  {
    // The inner block destroys the first window, so the tick seen in the second can only have come
    // from the file.
    auto window = open();
    option(*window, "Keep Menu Program Open")->trigger();
    EXPECT_EQ(readFile(programs() + "KVMENU.DAT"), std::string("\x08\0\0\0", 4));
  }
  auto window = open();
  QAction* keepOpen = option(*window, "Keep Menu Program Open");
  EXPECT_TRUE(keepOpen->isChecked());
  keepOpen->trigger();
  EXPECT_EQ(readFile(programs() + "KVMENU.DAT"), std::string(4, '\0'));
}

TEST_F(MenuWindowTest, KeptOpenTheMenuComesBackWithAFreshListAfterTheProgram) {
  installStub("KVGL");
  testing::writeFile(programs() + "KVMENU.DAT", std::string("\x08\0\0\0", 4));
  remember({folder("acme")});
  auto window = open();
  // The window already holds its list with acme alone, so this change shows whether the list is
  // built again once the program is done.
  remember({folder("bolt"), folder("acme")});  // what the program would have done meanwhile
  clickOn(control<QWidget>(*window, 11));  // the title label starts its program too
  // No waiting here: a menu that is kept open waits for its program to finish, so the record is
  // complete. The folder is acme, the one selected when the program started.
  EXPECT_EQ(argsOf("KVGL"), folder("acme") + "\n");
  EXPECT_FALSE(window->ended());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->ListedFolders(), (std::vector<std::string>{folder("bolt"), folder("acme")}));
}

TEST_F(MenuWindowTest, KeptOpenTheMenuEndsWhenTheProgramLeftAnotherRunning) {
  installStub("KVGL");
  testing::writeFile(programFile("KVGL.hold"), "KVAP");
  testing::writeFile(programs() + "KVMENU.DAT", std::string("\x08\0\0\0", 4));
  auto window = open();
  window->MenuDlgProc(1, 1);
  // The process is noted before the expectation below, so it is stopped even if that fails.
  holders_.push_back(std::stoi(readFile(programFile("KVGL.holder"))));
  EXPECT_TRUE(window->ended());
}

TEST_F(MenuWindowTest, KeptOpenAProgramThatCannotStartShowsItsErrorNumber) {
  // The file exists, so the program counts as present, but it has no execute permission and the
  // start itself fails.
  testing::writeFile(programFile("KVGL"), "not a program");  // present, but may not run
  testing::writeFile(programs() + "KVMENU.DAT", std::string("\x08\0\0\0", 4));
  auto window = open();
  RecordingResponder responder;
  // The answer must be lined up before the call, because the message box holds up MenuDlgProc
  // until it is answered.
  responder.then(DialogAnswer::enter());
  window->MenuDlgProc(1, 1);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Error 70");
  EXPECT_EQ(responder.shown()[0].title, "Brisko Accounting");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
  EXPECT_FALSE(window->ended());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MenuWindowTest, CheckForUpdatesStartsTheUpdateCheckerAndEnds) {
  {
    // Without kvautodl in the program folder the button leads to a message and the menu stays;
    // once it is installed, a new window's button starts it and the menu ends.
    auto window = open();
    RecordingResponder responder;
    responder.then(DialogAnswer::enter());
    control<QAbstractButton>(*window, 91)->click();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, "Could not start program");
    EXPECT_FALSE(window->ended());
  }
  installStub("kvautodl");
  auto window = open();
  control<QAbstractButton>(*window, 91)->click();
  EXPECT_TRUE(window->ended());
  ASSERT_TRUE(testing::waitFor([&] { return fs::exists(programFile("kvautodl.args")); }, 30000));
  EXPECT_EQ(argsOf("kvautodl"), "BRISKO,3.8,UNKNOWN,0\n");
}

TEST_F(MenuWindowTest, HideCurrentPathRemovesTheSelectedFolderOnly) {
  // The missing folder shifts the positions: bolt is row 1 of the list but entry 2 of the history,
  // so hiding by row would remove gone/ instead.
  remember({folder("acme"), root_.file("gone/"), folder("bolt")});
  auto window = open();
  select(*window, folder("bolt"));
  RecordingResponder responder;
  responder.then(DialogAnswer::button("Yes"));
  option(*window, "Hide Current Path")->trigger();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Hide the current path?");
  EXPECT_EQ(GETDPATH(programs(), 0), folder("acme"));
  // The missing folder is not listed but must stay remembered, for instance for a drive that is
  // not mounted at the moment.
  EXPECT_EQ(GETDPATH(programs(), 1), root_.file("gone/"));
  EXPECT_EQ(GETDPATH(programs(), 2), "");
  EXPECT_EQ(window->ListedFolders(), std::vector<std::string>{folder("acme")});
}

TEST_F(MenuWindowTest, RightClickOrDragOutOfTheWindowAsksForAShortcut) {
  for (const char* program : {"KVGL", "KVAP", "KVLBL"}) installStub(program);
  testing::writeFile(folder("acme") + "KVGL.CFG", "ACME CORP");
  remember({folder("acme")});
  auto window = open();
  QWidget* ledger = control<QWidget>(*window, 1);
  QWidget* payables = control<QWidget>(*window, 3);
  QWidget* labels = control<QWidget>(*window, 6);

  pressAndRelease(labels, Qt::RightButton, labels->mapToGlobal(QPoint(5, 5)));
  // A point 40 pixels beyond the frame's corner, so the release is outside the window with its
  // title bar and borders.
  const QPoint outside = window->frameGeometry().bottomRight() + QPoint(40, 40);
  pressAndRelease(ledger, Qt::LeftButton, outside);
  // The suggested name is the company name shown for the program, so the ledger offers ACME CORP,
  // while program 6, which has no company label, offers an empty one.
  EXPECT_EQ(shortcuts_, (std::vector<Shortcut>{{"KVLBL", "", folder("acme")}, {"KVGL", "ACME CORP", folder("acme")}}));

  // Released on another control of the window: nothing, and no program starts.
  pressAndRelease(ledger, Qt::LeftButton, payables->mapToGlobal(QPoint(5, 5)));
  EXPECT_EQ(shortcuts_.size(), 2u);
  EXPECT_FALSE(window->ended());
  EXPECT_FALSE(fs::exists(programFile("KVGL.args")));
}

}  // namespace
}  // namespace brisko::menu
