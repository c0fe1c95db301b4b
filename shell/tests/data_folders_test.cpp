/*
 * Checks how the user moves from one data folder to another: through the folder browser, through
 * the list of recent folders in the status bar, and by deleting entries from that list. A
 * RecordingResponder answers the dialogs from a script and records what was shown, while
 * FolderHooks records the saves, unloads and loads together with the folder current at that
 * moment. Comparing the two shows the order of a switch: save and unload on the old folder, then
 * load on the new one.
 */
#include "shell/data_folders.h"

#include <gtest/gtest.h>

#include "library/paths/data_path_history.h"
#include "platform/dialogs/recording_responder.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/tests/restart_state.h"
#include "shell/tests/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::shell;
using dialogs::DialogAnswer;
using dialogs::DialogKind;
using dialogs::RecordingResponder;

// Hooks that note which saves were asked for and what was loaded.
struct FolderHooks : fixture::CountingHooks {
  FileError SaveAllData(bool withBackup) override {
    withBackup_.push_back(withBackup);
    // DataPath is noted at the time of the call, which proves whether a save ran before or after
    // the switch.
    savedFolders.push_back(shellGlobals().DataPath);
    return CountingHooks::SaveAllData(withBackup);
  }
  void UnloadProgramForms() override { ++unloads; }
  void LoadAllData(bool full) override {
    loadedFolders.push_back(shellGlobals().DataPath);
    CountingHooks::LoadAllData(full);
  }
  std::vector<bool> withBackup_;
  std::vector<std::string> savedFolders;
  std::vector<std::string> loadedFolders;
  int unloads = 0;
};

class DataFoldersTest : public fixture::ShellTest {
 protected:
  // The restart state is cleared while the fixture still stands, so the base class teardown comes
  // last.
  void TearDown() override {
    fixture::forgetRestart();
    ShellTest::TearDown();
  }
  // The base class goes first: it prepares the `root_` folder and the globals that the lines after
  // it rely on.
  void SetUp() override {
    ShellTest::SetUp();
    shellGlobals().Hooks = &hooks_;
    shellGlobals().PasswordFile = programs() + "KVPASS.DAT";
    fs::create_directories(root_ / "other");
  }
  std::string programs() const { return (root_ / "programs").string() + "/"; }
  std::string other() const { return (root_ / "other").string() + "/"; }
  std::string data() const { return (root_ / "data").string() + "/"; }
  // The status bar listing the data folder and the recent folders given, newest last.
  OpenFrm& statusBarWith(std::initializer_list<std::string> recent) {
    // Each update puts its folder ahead of the earlier ones, so given beta and then other, the
    // list reads data, other, beta.
    for (const std::string& folder : recent) UPDATEDPATH(programs(), folder);
    LayoutStatusBar();
    return mainWindow();
  }

  FolderHooks hooks_;
};

TEST_F(DataFoldersTest, ACancelledBrowserChangesNothingAndSavesNothing) {
  RecordingResponder r;
  // Answers are used up in the order queued, one for each dialog.
  r.then(DialogAnswer::cancel());
  BrowseDataFolder();
  ASSERT_EQ(r.shown().size(), 1u);
  EXPECT_EQ(r.shown()[0].kind, DialogKind::Folder);
  EXPECT_EQ(r.shown()[0].text.toStdString(), (root_ / "data").string());  // it starts at the folder
  EXPECT_EQ(shellGlobals().DataPath, data());
  EXPECT_TRUE(hooks_.withBackup_.empty());
  EXPECT_EQ(hooks_.loads, 0);
  EXPECT_EQ(hooks_.unloads, 0);
}

TEST_F(DataFoldersTest, AChosenFolderSavesTheOldTwiceThenRestartsOnTheNew) {
  RecordingResponder r;
  r.then(DialogAnswer::accept(QString::fromStdString(other())));
  BrowseDataFolder();
  EXPECT_TRUE(r.problems().isEmpty()) << r.problems().join("; ").toStdString();
  // The first save is the one with the automatic backup, the second one without; both still see
  // the old folder.
  EXPECT_EQ(hooks_.withBackup_, (std::vector<bool>{true, false}));
  EXPECT_EQ(hooks_.savedFolders, (std::vector<std::string>{data(), data()}));
  EXPECT_EQ(hooks_.unloads, 1);
  EXPECT_EQ(hooks_.loadedFolders, std::vector<std::string>{other()});
  EXPECT_EQ(shellGlobals().DataPath, other());
}

TEST_F(DataFoldersTest, AFolderThatCannotBeEnteredCountsAsCancelled) {
  RecordingResponder r;
  // The browser returns a folder that was never created, so the switch must stop before anything
  // is saved.
  r.then(DialogAnswer::accept(QString::fromStdString((root_ / "gone").string())));
  BrowseDataFolder();
  EXPECT_EQ(shellGlobals().DataPath, data());
  EXPECT_TRUE(hooks_.withBackup_.empty());
}

TEST_F(DataFoldersTest, ARecentFolderSwitchesAtOnce) {
  OpenFrm& frm = statusBarWith({other()});
  ASSERT_EQ(frm.PLst.ListCount(), 2);
  RecordingResponder r;
  // Choosing entry 1 fires the list's Click, which makes the switch; no answer is queued because
  // no dialog may appear.
  frm.PLst.SetListIndex(1);
  EXPECT_TRUE(r.shown().empty());
  EXPECT_EQ(hooks_.withBackup_, (std::vector<bool>{true, false}));
  EXPECT_EQ(shellGlobals().DataPath, other());
}

TEST_F(DataFoldersTest, ARemovedRecentFolderIsDroppedThenTheBrowserOpens) {
  const std::string gone = (root_ / "gone").string() + "/";
  fs::create_directories(gone);
  OpenFrm& frm = statusBarWith({gone, other()});
  // Removed only after the list was filled, so the entry can still be chosen although its folder
  // is gone.
  fs::remove(gone);
  ASSERT_EQ(frm.PLst.ListCount(), 3);
  ASSERT_EQ(GETDPATH(programs(), 2), gone);
  RecordingResponder r;
  // The first answer closes the message, the second cancels the browser that follows it.
  r.then(DialogAnswer::enter()).then(DialogAnswer::cancel());
  frm.PLst.SetListIndex(2);
  ASSERT_EQ(r.shown().size(), 2u);
  EXPECT_EQ(r.shown()[0].text, "No longer a valid path");
  EXPECT_EQ(r.shown()[0].buttonSet, 3);
  EXPECT_EQ(r.shown()[1].kind, DialogKind::Folder);
  // Looks through slots 0 to 25 of the stored history, so the folder cannot survive at another
  // place; `other` stays at 1.
  for (int i = 0; i <= 25; ++i) EXPECT_NE(GETDPATH(programs(), i), gone) << i;
  EXPECT_EQ(GETDPATH(programs(), 1), other());
  EXPECT_EQ(frm.PLst.ListCount(), 2);
  EXPECT_EQ(shellGlobals().DataPath, data());
  EXPECT_TRUE(hooks_.withBackup_.empty());
}

TEST_F(DataFoldersTest, DeleteRemovesARecentFolderButNeverTheCurrentOne) {
  OpenFrm& frm = statusBarWith({"/clients/beta/", other()});
  ASSERT_EQ(frm.PLst.ListCount(), 3);
  // Key 46 deletes, but entry 0 is the folder in use and must stay.
  PLst_KeyUp(46);  // entry 0 is chosen
  EXPECT_EQ(frm.PLst.ListCount(), 3);
  EXPECT_EQ(GETDPATH(programs(), 0), data());

  // Choosing the entry would switch to it; the key works on the chosen entry of the list.
  frm.PLst.Click = nullptr;
  // Entry 2 is beta, the older of the two recent folders, so `other` keeps slot 1 after the
  // deletion and slot 2 becomes empty.
  frm.PLst.SetListIndex(2);
  PLst_KeyUp(45);  // another key does nothing
  EXPECT_EQ(frm.PLst.ListCount(), 3);
  PLst_KeyUp(46);
  EXPECT_EQ(frm.PLst.ListCount(), 2);
  EXPECT_EQ(GETDPATH(programs(), 1), other());
  EXPECT_EQ(GETDPATH(programs(), 2), "");
  // Puts back the Click handler cleared above, so the main window is wired again.
  WireDataFolderEvents(frm);
}

TEST(CanEnterFolderTest, EntersOnlyFoldersAndKeepsTheCurrentOne) {
  const fs::path before = fs::current_path();
  EXPECT_TRUE(canEnterFolder("/"));
  EXPECT_FALSE(canEnterFolder("/no/such/folder/"));
  // A path that is not a folder must be refused, just like a missing or empty one.
  EXPECT_FALSE(canEnterFolder("/etc/hostname"));
  EXPECT_FALSE(canEnterFolder(""));
  // Probing a folder must not leave the process standing in it, since relative paths would then
  // resolve elsewhere.
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
