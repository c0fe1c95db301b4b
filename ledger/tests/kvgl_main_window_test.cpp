// KVGL's main-window commands run as the program: the password set on the configuration
// screen and asked at every start, the update check, and a new client with its launchers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <regex>

#include "formats/ledger/ledger_cfg.h"
#include "platform/testing/program_run.h"

namespace {

namespace fs = std::filesystem;
using brisko::testing::readFile;
using brisko::testing::writeFile;

// Drives KVGL by scripts inside a temporary root. The runs of one test share that root, so a
// password or file left by one run is there for the next.
class KvglMainWindowTest : public ::testing::Test {
 protected:
  KvglMainWindowTest() : root_(kvgl_.root()) {
    // Launchers and menus go to a home of the test's own.
    kvgl_.setEnv("HOME", (root_ / "home").string());
    // Set besides HOME because, where these variables exist, they take precedence over the folders
    // derived from HOME.
    kvgl_.setEnv("XDG_DATA_HOME", (root_ / "home" / ".local" / "share").string());
    kvgl_.setEnv("XDG_CONFIG_HOME", (root_ / "home" / ".config").string());
    fs::create_directories(root_ / "home");
  }
  int run(const std::string& script, const std::string& name, int ms = 20000) {
    const int code = kvgl_.run(script, name, ms);
    // A run that did not end is reported here with its log. The code is still returned, so the
    // caller compares it as well.
    EXPECT_NE(code, -1) << name << " did not end\n" << kvgl_.logText(name);
    return code;
  }
  std::string log(const std::string& name) const { return kvgl_.logText(name); }
  std::string programs(const std::string& name = "") const { return (root_ / "programs" / name).string(); }

  // Must stay declared before root_: members are built in declaration order, and root_ is filled
  // from kvgl_.
  brisko::testing::ProgramRun kvgl_{"KVGL"};
  const fs::path root_;
};

constexpr const char* kSaveAndExit = "menu \"File/Save and Exit\"\n";
constexpr const char* kAsked = "password\tPassword\t\tEnter the KVGL password\n";

TEST_F(KvglMainWindowTest, PasswordSetOnTheConfigurationScreenIsAskedAtEveryStart) {
  ASSERT_EQ(run("menu Configure\n"
                "click CmdPassword on CfgFrm\n"
                "input abc\n"
                "input abc\n"
                "answer Continue\n" +
                    std::string(kSaveAndExit),
                "set"),
            0);
  // A line break inside a message is logged as a backslash and an n, so each dialog takes one line
  // of the log.
  EXPECT_EQ(log("set"),
            "password\tPassword\t\tEnter the new password\\n(Enter NONE to remove the password)\n"
            "password\tPassword\t\tTo confirm, re-enter the password\n"
            "msgbox\tBrisko Accounting\t3\tPassword has been updated\n");
  const std::string stored = readFile(programs("KVPASS.DAT"));
  ASSERT_EQ(stored.size(), 340u);
  // The file is 340 bytes: 320 zero bytes, then 20 that must not all be zero. The typed password
  // must not be readable anywhere in it.
  EXPECT_EQ(stored.substr(0, 320), std::string(320, '\0'));
  EXPECT_NE(stored.substr(320), std::string(20, '\0'));
  EXPECT_EQ(stored.find("abc"), std::string::npos);

  // The quotes carry trailing blanks into the input, and both forms open the program, so trailing
  // blanks do not count.
  for (const char* typed : {"abc", "\"abc    \""}) {
    EXPECT_EQ(run("input " + std::string(typed) + "\n" + kSaveAndExit, "open"), 0) << typed;
    EXPECT_EQ(log("open"), kAsked) << typed;
    // Both rounds log under the same name, so the first log goes before the second is checked.
    fs::remove(kvgl_.log("open"));
  }

  const std::string cfgBefore = readFile(kvgl_.dataFile("KVGL.CFG"));
  // Upper case is refused, so case counts. The script holds no exit command: after the third wrong
  // answer the program ends by itself with code 0, leaving the configuration unchanged.
  EXPECT_EQ(run("input ABC\ninput ABC\ninput ABC\n", "wrong", 60000), 0);
  EXPECT_EQ(log("wrong"), std::string(kAsked) + kAsked + kAsked + "notice\tBrisko Accounting\t4\tINVALID PASSWORD!\n");
  EXPECT_EQ(readFile(kvgl_.dataFile("KVGL.CFG")), cfgBefore);

  EXPECT_EQ(run("cancel\n", "cancel"), 0);
  EXPECT_EQ(log("cancel"), kAsked);
  EXPECT_EQ(readFile(kvgl_.dataFile("KVGL.CFG")), cfgBefore);
}

// The program file dated 1 January 2006 08:00 here, and kvautodl noting what it was given.
TEST_F(KvglMainWindowTest, CheckForUpdateHandsOverAndEndsOrSaysItCouldNotStart) {
  // No kvautodl has been written yet, so the message appears and the program goes on until the
  // script leaves it.
  EXPECT_EQ(run("menu \"File/Check for Update\"\nanswer Continue\n" + std::string(kSaveAndExit), "missing"), 0);
  EXPECT_EQ(log("missing"), "msgbox\tBrisko Accounting\t3\tCound not open program\n");

  writeFile(programs("KVGL"), "the program file");
  std::tm t{};
  // tm_year counts from 1900, so 106 is 2006, and tm_mon stays 0 for January.
  t.tm_year = 106;
  t.tm_mday = 1;
  t.tm_hour = 8;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  const utimbuf times{when, when};
  ASSERT_EQ(::utime(programs("KVGL").c_str(), &times), 0);
  // Writes the argument count, then each argument on its own line. The rename at the end means
  // kvautodl.args appears only when complete, so the wait below cannot read half of it.
  writeFile(programs("kvautodl"), "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
  ::chmod(programs("kvautodl").c_str(), 0755);
  // The script has no exit command, since a successful hand-over ends the program.
  EXPECT_EQ(run("menu \"File/Check for Update\"\n", "update"), 0);
  EXPECT_EQ(log("update"), "");
  // The helper may still be running after KVGL has ended, so its output is waited for.
  ASSERT_TRUE(brisko::testing::waitFor([&] { return fs::exists(programs("kvautodl.args")); }));
  const std::string args = readFile(programs("kvautodl.args"));
  // One argument is expected, with four comma-separated parts, the third empty. The last is the
  // file's date as a day number: 38718 is 1 January 2006 when 30 December 1899 is day 0.
  EXPECT_TRUE(std::regex_match(args, std::regex("1\nKVGL,[0-9]+\\.[0-9]+,,38718\n"))) << args;
}

TEST_F(KvglMainWindowTest, AddNewClientRefusesBadNamesThenMakesFolderAndLaunchers) {
  fs::create_directories(programs("Used"));
  writeFile(programs("Used/KVGL.CFG"), std::string(1262, ' '));
  // Each refusal needs its message box answered; the dialog then stays open for the next name.
  const std::string refuse = "click CmdOK on ShortcutDlg\nanswer Continue\n";
  ASSERT_EQ(run("menu \"File/Add New Client\"\n"
                "type A/B into NameTxt on ShortcutDlg\n" + refuse +
                "type .. into NameTxt on ShortcutDlg\n" + refuse +
                "type Used into NameTxt on ShortcutDlg\n" + refuse +
                "type Acme into NameTxt on ShortcutDlg\n"
                "click DeskChk on ShortcutDlg\n"
                "click CmdOK on ShortcutDlg\n"
                "click CmdSave on CfgFrm\n" + kSaveAndExit,
                "add"),
            0);
  EXPECT_EQ(log("add"),
            "msgbox\tBrisko Accounting\t3\tInvalid Path\n"
            "msgbox\tBrisko Accounting\t3\tInvalid Path\n"
            "msgbox\tBrisko Accounting\t3\tPath has already been used for KVGL\n");
  EXPECT_FALSE(fs::exists(root_ / "A"));
  EXPECT_TRUE(fs::is_directory(programs("Acme")));
  // The name is padded with blanks to 32 bytes: 4 letters and 28 blanks.
  EXPECT_EQ(readFile(programs("Acme/KVGL.CFG")).substr(0, 32), "Acme" + std::string(28, ' '));
  for (const fs::path& link : {root_ / "home" / "Desktop" / "KVGL Acme.desktop",
                              root_ / "home" / ".local" / "share" / "applications" / "brisko-accounting" /
                                  "KVGL Acme.desktop"}) {
    const std::string text = readFile(link.string());
    // The leading line break ties the key to the start of a line. Both launchers start the same
    // program and differ from another client's by the folder in Path.
    EXPECT_NE(text.find("\nExec=\"" + programs("KVGL") + "\"\n"), std::string::npos) << link << text;
    EXPECT_NE(text.find("\nPath=" + programs("Acme") + "/\n"), std::string::npos) << link << text;
  }
  // The recent-folder list now starts with the new client.
  const std::string history = readFile(programs("KVHIST2.DAT"));
  // Only the start of the list is compared, the extra 1 being the closing slash.
  EXPECT_EQ(history.substr(0, programs("Acme").size() + 1), programs("Acme") + "/");
}

// An older backup note holds only the day: "Where am I?" shows it as a date.
TEST_F(KvglMainWindowTest, WhereAmIShowsAnOlderBackupNotesDay) {
  std::string note(6080, '\0');
  const std::int32_t day = 38718;
  // The day fills bytes 6062 to 6065 and the rest stays zero. That offset is not a multiple of 4,
  // so the value is copied by bytes, not stored through an integer pointer.
  std::memcpy(note.data() + 6062, &day, sizeof day);
  writeFile(kvgl_.dataFile("KVDATE.DAT"), note);
  ASSERT_EQ(run("menu \"File/Where am I?\"\nanswer Continue\n" + std::string(kSaveAndExit), "where"), 0);
  // The real line break after the date shows that the message ends there, with no time following
  // the day.
  EXPECT_NE(log("where").find("Last Backup:  01/01/06\n"), std::string::npos) << log("where");
}

}  // namespace
