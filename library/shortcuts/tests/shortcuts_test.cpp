/*
 * Tests making a client's folder and its desktop and menu launchers, from the name rules up to the
 * real Qt dialog. The launcher tests run makeShortcut with a callback in the dialog's place: it
 * takes queued answers and logs what it was asked, while RecordingResponder answers the message
 * boxes. Environment variables point the home, data, config and program folders into one temporary
 * tree, so they must be set before makeShortcut runs. The last test drives SHORTCUTDIALOG through
 * Qt's event loop.
 */
#include <sys/stat.h>

#include <QtCore/QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <deque>

#include "library/shortcuts/client_folder.h"
#include "library/shortcuts/make_shortcut.h"
#include "library/shortcuts/shortcut_dialog.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/system/special_folders.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using brisko::dialogs::DialogAnswer;
using brisko::dialogs::RecordingResponder;
using brisko::testing::readFile;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::writeFile;

// Names are single bytes: E9 is an accented letter in Windows-1252 and passes, while 81 has no
// character there and is refused. Both kinds of slash are refused, yet three dots pass as an
// ordinary name.
TEST(ClientFolderTest, NamesThatCannotBeAFolderOfTheirOwn) {
  struct Case {
    std::string name;
    bool usable;
  };
  const Case cases[] = {
      {"Acme", true},     {"Smith & Sons 100%", true}, {"caf\xE9", true}, {"O'Neil \"Bros\"", true},
      {"...", true},      {"A/B", false},              {"A\\B", false},   {"a:b", false},
      {"a*", false},      {"why?", false},             {"<x>", false},    {"a|b", false},
      {".", false},       {"..", false},               {"", false},       {"tab\there", false},
      {"new\nline", false}, {"del\x7f", false},        {"\x81", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isUsableClientName(c.name), c.usable) << c.name;
}

// The steps build on each other in one base folder. A configuration file marks the folder as used
// for its own program only: with kvgl.cfg in Acme, KVGL gets AlreadyUsed but KVPR still gets
// Ready. A plain file under the wanted name blocks the folder and gives CannotCreate.
TEST(ClientFolderTest, MakesTheFolderOnceAndRefusesAUsedOne) {
  TempFolder base;
  EXPECT_EQ(checkClientFolder(base.path(), "Acme", "KVGL"), ClientFolderCheck::Ready);
  EXPECT_TRUE(fs::is_directory(base.file("Acme")));
  EXPECT_EQ(checkClientFolder(base.path(), "Acme", "KVGL"), ClientFolderCheck::Ready);  // taken as it is
  writeFile(base.file("Acme/kvgl.cfg"), "x");  // copied from elsewhere, any letter case
  EXPECT_EQ(checkClientFolder(base.path(), "Acme", "KVGL"), ClientFolderCheck::AlreadyUsed);
  EXPECT_EQ(checkClientFolder(base.path(), "Acme", "KVPR"), ClientFolderCheck::Ready);
  writeFile(base.file("Plain"), "a file, not a folder");
  EXPECT_EQ(checkClientFolder(base.path(), "Plain", "KVGL"), ClientFolderCheck::CannotCreate);
  EXPECT_EQ(checkClientFolder(base.path(), "..", "KVGL"), ClientFolderCheck::InvalidName);
  // The file system spells the name in UTF-8.
  EXPECT_EQ(clientFolderPath(base.path(), "Caf\xE9"), base.path() + "Caf\xC3\xA9/");
}

// A home of its own for each test, the program folder in it, and a dialog that answers from
// a queue.
class MakeShortcutTest : public ::testing::Test {
 protected:
  MakeShortcutTest()
      : home_("HOME", root_.file("home")),
        data_("XDG_DATA_HOME", root_.file("home/.local/share")),
        config_("XDG_CONFIG_HOME", root_.file("home/.config")),
        program_("BRISKO_PROGRAM_DIR", root_.file("programs")) {
    fs::create_directories(root_.file("home"));
    fs::create_directories(root_.file("programs"));
  }

  // Logs the request before answering, so asked_ also counts calls that found the queue empty.
  // Such a call gets a value-initialized choice, because front() on an empty deque is undefined.
  std::string run(std::int32_t mode, const std::string& base, const std::string& work = "") {
    return makeShortcut(mode, "KVGL", base, work, [this](int kind, const std::string& name) {
      asked_.push_back({kind, name});
      if (answers_.empty()) return ShortcutChoice{};
      ShortcutChoice next = answers_.front();
      answers_.pop_front();
      return next;
    });
  }
  std::string base() const { return root_.file("programs/"); }
  std::string desktopLink(const std::string& name) const {
    return brisko::system::desktopFolder() + "/" + name + ".desktop";
  }
  std::string menuLink(const std::string& name) const {
    return root_.file("home/.local/share/applications/brisko-accounting/" + name + ".desktop");
  }

  // Must stay declared before the ScopedEnv members: members are initialized in declaration order,
  // and each of the four takes its value from root_.file().
  TempFolder root_;
  ScopedEnv home_, data_, config_, program_;
  std::deque<ShortcutChoice> answers_;
  std::vector<std::pair<int, std::string>> asked_;
};

TEST_F(MakeShortcutTest, RefusedNamesAskAgainThenTheClientGetsFolderAndBothLaunchers) {
  fs::create_directories(base() + "Used");
  writeFile(base() + "Used/KVGL.CFG", "x");
  answers_ = {{2, 1, "A/B"}, {2, 1, ".."}, {2, 1, "Used"}, {2, 1, "Acme"}};
  RecordingResponder r;
  r.then(DialogAnswer::enter()).then(DialogAnswer::enter()).then(DialogAnswer::enter());
  // The base folder is passed without a trailing slash here and with one in other tests; the
  // expected Path line has exactly one slash after it either way.
  EXPECT_EQ(run(0, root_.file("programs")), "Acme");
  ASSERT_EQ(r.shown().size(), 3u);
  EXPECT_EQ(r.shown()[0].text, "Invalid Path");
  EXPECT_EQ(r.shown()[1].text, "Invalid Path");
  EXPECT_EQ(r.shown()[2].text, "Path has already been used for KVGL");
  EXPECT_EQ(r.shown()[2].buttonSet, 3);
  ASSERT_EQ(asked_.size(), 4u);
  for (const auto& [kind, name] : asked_) EXPECT_EQ(kind, 0);
  EXPECT_FALSE(fs::exists(root_.file("A")));
  EXPECT_FALSE(fs::exists(root_.file("programs/A")));

  EXPECT_TRUE(fs::is_directory(base() + "Acme"));
  // Exec starts the program from the shared program folder, while Path sets the client's folder as
  // its working directory. The menu copy differs only by the added Categories line.
  const std::string expected = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=KVGL Acme\nExec=\"" +
                               base() + "KVGL\"\nPath=" + base() + "Acme/\nTerminal=false\n";
  EXPECT_EQ(readFile(desktopLink("KVGL Acme")), expected);
  EXPECT_EQ(readFile(menuLink("KVGL Acme")), expected + "Categories=X-brisko-accounting;\n");
  struct stat st{};
  ASSERT_EQ(::stat(desktopLink("KVGL Acme").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_TRUE(fs::exists(root_.file("home/.config/menus/applications-merged/brisko-accounting.menu")));
}

TEST_F(MakeShortcutTest, WhichLaunchersTheBoxesChoose) {
  struct Case {
    int desktop, menu;
    bool onDesktop, inMenu;
  };
  // Desktop is queued as 0 or 2 and menu as 0 or 1, the values the real dialog hands back. With
  // both at 0 the client's folder is still made.
  const Case cases[] = {{0, 0, false, false}, {0, 1, false, true}, {2, 0, true, false}, {2, 1, true, true}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "Client" + std::to_string(++n);
    answers_ = {{c.desktop, c.menu, name}};
    EXPECT_EQ(run(0, base()), name);
    EXPECT_TRUE(fs::is_directory(base() + name));
    EXPECT_EQ(fs::exists(desktopLink("KVGL " + name)), c.onDesktop) << name;
    EXPECT_EQ(fs::exists(menuLink("KVGL " + name)), c.inMenu) << name;
  }
}

TEST_F(MakeShortcutTest, CancelMakesNothingAndOtherModesAskNothing) {
  answers_ = {{0, 0, ""}};
  EXPECT_EQ(run(0, base()), "");
  // A default-constructed directory_iterator is the end iterator, so equality means the program
  // folder is empty.
  EXPECT_EQ(fs::directory_iterator(base()), fs::directory_iterator());
  EXPECT_EQ(run(3, base()), "");
  // The one request came from the cancelled run in mode 0; mode 3 returned without calling the
  // dialog.
  EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(MakeShortcutTest, NamesWithQuotesBlanksAndPercentStayText) {
  const std::string name = "Smith \"& Sons\" 100% $HOME";
  answers_ = {{2, 0, name}};
  EXPECT_EQ(run(0, base()), name);
  const std::string link = desktopLink("KVGL " + name);
  ASSERT_TRUE(fs::exists(link));
  const std::string text = readFile(link);
  EXPECT_NE(text.find("\nName=KVGL " + name + "\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=\"" + base() + "KVGL\"\n"), std::string::npos);
  EXPECT_NE(text.find("\nPath=" + base() + name + "/\n"), std::string::npos);
}

TEST_F(MakeShortcutTest, ShortcutForAnExistingFolder) {
  answers_ = {{2, 0, "Lakeside"}};
  // In mode -1 the second argument is the suggested name, not a base folder, and the third becomes
  // the launcher's Path. The dialog is asked with kind 1 instead of 0.
  EXPECT_EQ(run(-1, "Lakeside Books", "/srv/books/lakeside/"), "Lakeside");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], (std::pair<int, std::string>{1, "Lakeside Books"}));
  EXPECT_NE(readFile(desktopLink("KVGL Lakeside")).find("\nPath=/srv/books/lakeside/\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(base() + "Lakeside"));  // no folder is made

  // A name that cannot be a file name makes no launcher anywhere else.
  answers_ = {{2, 1, "../../escape"}};
  EXPECT_EQ(run(-1, "x", "/srv/books/"), "../../escape");
  EXPECT_FALSE(fs::exists(brisko::system::desktopFolder() + "/../../escape.desktop"));
  EXPECT_FALSE(fs::exists(desktopLink("KVGL ../../escape")));
}

// The real dialog, driven as a user would: typed into and closed by its buttons.
TEST(ShortcutDialogTest, BothKindsAndWhatTheButtonsHandBack) {
  {
    // Kind 0 drops the passed name and starts with the menu box ticked; kind 1 takes the name and
    // ticks the desktop box instead.
    ShortcutDlg dialog(0, "ignored");
    EXPECT_EQ(dialog.Caption(), "Add a New Client / Business");
    EXPECT_EQ(dialog.PromptLbl.Caption(), "Enter the new client's name");
    EXPECT_EQ(dialog.NameTxt.Text(), "");
    EXPECT_EQ(dialog.MenuChk.Value(), 1);
    EXPECT_EQ(dialog.DeskChk.Value(), 0);
    EXPECT_EQ(dialog.NameTxt.MaxLength(), 32);
    EXPECT_TRUE(brisko::testing::ScreenFits(dialog));
  }
  {
    ShortcutDlg dialog(1, "Lakeside Books");
    EXPECT_EQ(dialog.Caption(), "Create a New Shortcut");
    EXPECT_EQ(dialog.PromptLbl.Caption(), "Enter a name for the new shortcut");
    EXPECT_EQ(dialog.NameTxt.Text(), "Lakeside Books");
    EXPECT_EQ(dialog.MenuChk.Value(), 0);
    EXPECT_EQ(dialog.DeskChk.Value(), 1);
    EXPECT_TRUE(brisko::testing::ScreenFits(dialog));
  }
  // The call to SHORTCUTDIALOG blocks until the dialog closes, so the action is queued first and
  // runs once the dialog's event loop is turning. The action has to close the dialog, or the test
  // would never return.
  auto drive = [](const std::function<void(ShortcutDlg&)>& act) {
    QTimer::singleShot(0, [act] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = dynamic_cast<ShortcutDlg*>(w); d && d->isVisible()) act(*d);
      }
    });
    return SHORTCUTDIALOG(nullptr, 0, "");
  };
  ShortcutChoice c = drive([](ShortcutDlg& d) {
    d.NameTxt.SetText("  Acme  ");
    d.DeskChk.SetValue(1);
    d.CmdOK.SetValue(true);
  });
  EXPECT_EQ(c.name, "Acme");
  // A ticked desktop box reads 1 in the dialog but is handed back as 2; the menu box, ticked by
  // default for kind 0, stays 1.
  EXPECT_EQ(c.desktop, 2);
  EXPECT_EQ(c.menu, 1);
  c = drive([](ShortcutDlg& d) {
    d.NameTxt.SetText("Acme");
    d.CmdCancel.SetValue(true);
  });
  EXPECT_EQ(c.name, "");
  EXPECT_EQ(c.desktop + c.menu, 0);
  c = drive([](ShortcutDlg& d) {
    d.NameTxt.SetText("Acme");
    d.close();
  });
  EXPECT_EQ(c.name, "");
}

}  // namespace
