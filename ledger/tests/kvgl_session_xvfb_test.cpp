// A bookkeeper's session with KVGL on a real X display (Xvfb), home and desktop folders of the
// test's own: a password set and asked, a new client with its launchers, back to the first
// client through the recent folders, the About box, and three wrong passwords at the end.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <filesystem>

#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using brisko::testing::readFile;

using brisko::testing::XvfbDisplay;

constexpr const char* kPasswordAsked = "password\tPassword\t\tEnter the KVGL password\n";

TEST(KvglSessionXvfbTest, PasswordNewClientRecentFolderAboutThenWrongPasswords) {
  XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  brisko::testing::ProgramRun kvgl("KVGL");
  const fs::path home = kvgl.root() / "home";
  fs::create_directories(home);
  kvgl.setEnv("QT_QPA_PLATFORM", "xcb");
  kvgl.setEnv("DISPLAY", x.display());
  kvgl.setEnv("HOME", home.string());
  kvgl.setEnv("XDG_DATA_HOME", (home / ".local" / "share").string());
  kvgl.setEnv("XDG_CONFIG_HOME", (home / ".config").string());
  const std::string programs = (kvgl.root() / "programs").string() + "/";
  const std::string folderA = kvgl.data();

  ASSERT_EQ(kvgl.run("menu Configure\n"
                     "check CfgFrm\n"
                     "click CmdPassword on CfgFrm\n"
                     "input abc\n"
                     "input abc\n"
                     "answer Continue\n"
                     "click CmdSave on CfgFrm\n"
                     "menu \"File/Save and Exit\"\n",
                     "set", 60000),
            0)
      << kvgl.logText("set");
  EXPECT_EQ(fs::file_size(programs + "KVPASS.DAT"), 340u);

  ASSERT_EQ(kvgl.run("input abc\n"
                     "menu \"File/Add New Client\"\n"
                     "check ShortcutDlg\n"
                     "type Acme into NameTxt on ShortcutDlg\n"
                     "click DeskChk on ShortcutDlg\n"
                     "click CmdOK on ShortcutDlg\n"
                     "click CmdSave on CfgFrm\n"
                     "mark \"on Acme\"\n"
                     "type {Down} into PLst on OpenFrm\n"
                     "input abc\n"
                     "mark \"back on A\"\n"
                     "menu \"Help/About (Version Info)\"\n"
                     "answer Continue\n"
                     "menu \"File/Save and Exit\"\n",
                     "session", 60000),
            0)
      << kvgl.logText("session");
  const std::string log = kvgl.logText("session");
  const std::size_t onAcme = log.find("mark\ton Acme\n");
  const std::size_t backOnA = log.find("mark\tback on A\n");
  ASSERT_NE(onAcme, std::string::npos) << log;
  ASSERT_NE(backOnA, std::string::npos) << log;
  // Asked at the start and again when the folder changed; not for the new client itself.
  EXPECT_EQ(log.substr(0, std::string(kPasswordAsked).size()), kPasswordAsked);
  EXPECT_EQ(log.substr(onAcme, backOnA - onAcme), std::string("mark\ton Acme\n") + kPasswordAsked);
  EXPECT_NE(log.find("msgbox\tBrisko Accounting\t3\tBrisko General Ledger:  Version ", backOnA), std::string::npos)
      << log;
  EXPECT_NE(log.find("Last Backup:  Unknown\n", backOnA), std::string::npos) << log;

  // The new client: its folder with the name, the launchers, the list of recent folders.
  EXPECT_EQ(readFile(programs + "Acme/KVGL.CFG").substr(0, 4), "Acme");
  for (const fs::path& link : {home / "Desktop" / "KVGL Acme.desktop",
                               home / ".local" / "share" / "applications" / "brisko-accounting" / "KVGL Acme.desktop"}) {
    const std::string text = readFile(link.string());
    EXPECT_NE(text.find("\nExec=\"" + programs + "KVGL\"\n"), std::string::npos) << link << text;
    EXPECT_NE(text.find("\nPath=" + programs + "Acme/\n"), std::string::npos) << link << text;
  }
  EXPECT_EQ(readFile(programs + "KVHIST2.DAT").substr(0, folderA.size()), folderA);

  const std::string cfgBefore = readFile(folderA + "KVGL.CFG");
  EXPECT_EQ(kvgl.run("input ABC\ninput ABC\ninput ABC\n", "wrong", 60000), 0);
  EXPECT_EQ(kvgl.logText("wrong"),
            std::string(kPasswordAsked) + kPasswordAsked + kPasswordAsked + "notice\tBrisko Accounting\t4\tINVALID PASSWORD!\n");
  EXPECT_EQ(readFile(folderA + "KVGL.CFG"), cfgBefore);
}

}  // namespace
