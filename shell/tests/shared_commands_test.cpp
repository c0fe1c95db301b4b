/*
 * Checks the commands for updates, backup, restore, the About box and help. The plain tests
 * compare texts, folders and day numbers; the shell tests run whole commands in a temporary
 * program folder, where a RecordingResponder gives the queued answers to dialogs and the counting
 * hooks show how often data was saved and loaded. A restore restarts the program within the
 * process, so the fixture calls forgetRestart before the base tear-down.
 */
#include "shell/shared_commands.h"

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <gtest/gtest.h>

#include "library/backup/backup_note.h"
#include "library/password/password_file.h"
#include "library/password/password_slot.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_folder.h"
#include "shell/tests/restart_state.h"
#include "shell/tests/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::shell;
using dialogs::DialogAnswer;
using dialogs::DialogKind;
using dialogs::RecordingResponder;

// Local time of the day, as a program file's date is read.
std::time_t localTime(int year, int month, int day, int hour) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  // With -1 mktime itself decides whether summer time applies, so the hour is the one on the local
  // clock.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Sets the access and modification times alike. A failed ASSERT here leaves only this helper: the
// calling test is marked failed but runs on.
void setFileTime(const std::string& path, std::time_t when) {
  const utimbuf times{when, when};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(SharedCommandsTest, UpdateCheckArgumentAndTheProgramFilesDay) {
  // Blanks after the company name are dropped, and an empty name keeps its place between two
  // commas, so the day stays the fourth field.
  EXPECT_EQ(updateCheckArgument("KVAP", "7.4", "ACME      ", 38718), "KVAP,7.4,ACME,38718");
  EXPECT_EQ(updateCheckArgument("KVGL", "7.4", "", 38718), "KVGL,7.4,,38718");
  brisko::testing::TempFolder dir;
  dir.write("KVGL", "program");
  struct Case {
    int hour;
    std::int32_t day;
  };
  // 1 January 2006 is day 38718; from noon on the day rounds up.
  for (const Case& c : {Case{8, 38718}, Case{0, 38718}, Case{11, 38718}, Case{13, 38719}}) {
    setFileTime(dir.file("KVGL"), localTime(2006, 1, 1, c.hour));
    // 11:00 is about 0.46 of a day and rounds down to 38718; 13:00 is about 0.54 and rounds up to
    // 38719.
    EXPECT_EQ(fileDayNumber(dir.file("KVGL")), c.day) << c.hour;
  }
  // A missing file gives day 0, not an error.
  EXPECT_EQ(fileDayNumber(dir.file("missing")), 0);
}

TEST(SharedCommandsTest, TheBackupBrowsersStart) {
  // The closing slash is taken off except for the root folder, which would otherwise become an
  // empty path.
  EXPECT_EQ(backupStartFolder("/media/usb/save/"), "/media/usb/save");
  EXPECT_EQ(backupStartFolder("/"), "/");
  EXPECT_EQ(backupStartFolder(""), "");
}

TEST(SharedCommandsTest, AboutTextNamesVersionFolderDatesAndUnknownBackup) {
  EXPECT_EQ(aboutText("Brisko General Ledger", "7.4", 3, "/opt/brisko/", "January 1, 2006", ""),
            "Brisko General Ledger:  Version 7.4,  Revision 3\n\nInstallation Path:\n/opt/brisko/\n\n"
            "EXE File Date:  January 1, 2006\n\nLast Backup:  Unknown");
  const std::string text = aboutText("x", "7.4", 0, "/very/long/installation/folder/of/the/suite/", "d", "01/01/06");
  EXPECT_NE(text.find("Last Backup:  01/01/06"), std::string::npos);
  EXPECT_EQ(text.find("/very/long/installation/folder/of/the/suite/"), std::string::npos);  // shortened
}

class SharedCommandsShellTest : public fixture::ShellTest {
 protected:
  void TearDown() override {
    // Runs while the hooks and folders that the base tear-down takes away are still in place.
    fixture::forgetRestart();
    ShellTest::TearDown();
  }
  void SetUp() override {
    ShellTest::SetUp();
    shellGlobals().PasswordFile = (root_ / "programs" / "KVPASS.DAT").string();
    shellGlobals().LongDateFmt = "MMMM DD, YYYY";
  }
};

TEST_F(SharedCommandsShellTest, AboutOnAFolderNeverBackedUp) {
  brisko::testing::writeFile((root_ / "programs" / "KVGL").string(), "program");
  // Eight in the morning keeps the date on January 1; an afternoon time would round up to the next
  // day.
  setFileTime((root_ / "programs" / "KVGL").string(), localTime(2006, 1, 1, 8));
  RecordingResponder r;
  r.then(DialogAnswer::enter());
  ShowAbout();
  ASSERT_EQ(r.shown().size(), 1u);
  const std::string text = r.shown()[0].text.toStdString();
  EXPECT_EQ(r.shown()[0].buttonSet, 3);
  EXPECT_EQ(text.rfind("Brisko General Ledger:  Version ", 0), 0u) << text;
  EXPECT_NE(text.find("EXE File Date:  January 01, 2006"), std::string::npos) << text;
  EXPECT_TRUE(r.shown()[0].text.endsWith("Last Backup:  Unknown")) << text;

  // An older backup note holds the day number.
  backup::BackupNote note;
  note.dayNumber = 38718;
  std::vector<std::uint8_t> raw = backup::encodeBackupNote(note);
  raw.resize(6080);  // before the date text: the older, shorter note
  brisko::testing::writeFile(shellGlobals().DataPath + "KVDATE.DAT", std::string(raw.begin(), raw.end()));
  // With the date text cut off, the date has to come from day 38718, written in the fixture's
  // MM/DD/YY.
  EXPECT_EQ(LastBackupDate(), "01/01/06");
}

TEST_F(SharedCommandsShellTest, RestoreReloadsWithoutThePasswordAutoRestoreAsksAgain) {
  PasswordFileWait wait;
  wait.pause = [](int) {};
  // With a password on file, a reload that asks for it shows up as a Password dialog, which is
  // what the two commands differ in.
  ASSERT_FALSE(PWDWRITECODES(shellGlobals().PasswordFile, 1, newPasswordSlot("abc"), wait));
  {
    RecordingResponder r;
    r.then(DialogAnswer::cancel());  // the restore's folder browser
    // Cancelling the folder browser still ends in a reload, so the load is counted although
    // nothing was restored.
    RestoreData();
    EXPECT_EQ(hooks_.loads, 1);
    for (const auto& d : r.shown()) EXPECT_NE(d.kind, DialogKind::Password);
    EXPECT_TRUE(r.problems().isEmpty()) << r.problems().join("; ").toStdString();
  }
  RecordingResponder r;
  // The answers are used in order: Enter closes the message first, then the password is given for
  // the reload.
  r.then(DialogAnswer::enter())  // no automatic backups to restore from
      .then(DialogAnswer::accept("abc"));
  AutoRestoreData();
  EXPECT_TRUE(r.problems().isEmpty()) << r.problems().join("; ").toStdString();
  ASSERT_FALSE(r.shown().empty());
  EXPECT_EQ(r.shown().back().kind, DialogKind::Password);
  EXPECT_EQ(r.shown().back().text, "Enter the KVGL password");
  EXPECT_EQ(hooks_.loads, 2);
  EXPECT_EQ(hooks_.saves, 2);
}

TEST_F(SharedCommandsShellTest, HelpItemsAndTheManualOpenThroughTheDesktop) {
  const std::string opener = (root_ / "open.sh").string();
  // The script stands in for the desktop's opener and adds its first argument as one line to
  // open.sh.out, so lines count openings.
  brisko::testing::writeFile(opener, "#!/bin/sh\necho \"$1\" >> \"$0.out\"\n");
  ::chmod(opener.c_str(), 0755);
  brisko::testing::ScopedEnv env("BRISKO_OPEN_COMMAND", opener);
  // The globals name a .hlp file, but the page that opens is the .html of the same name beside it.
  shellGlobals().HelpFile = (root_ / "programs" / "KVGL.hlp").string();
  brisko::testing::writeFile((root_ / "programs" / "KVGL.html").string(), "<html></html>");
  RecordingResponder r;  // nothing to say: any box would be a fault
  ShowHelpItem("Contents");
  ShowHelpItem("HIndex");
  ShowHelpItem("Nothing");  // no such item: nothing opens
  auto lines = [&] {
    const std::string out = brisko::testing::readFile(opener + ".out");
    return std::count(out.begin(), out.end(), '\n');
  };
  // The opener's output may arrive after ShowHelpItem has returned, so the count is polled.
  ASSERT_TRUE(brisko::testing::waitFor([&] { return lines() == 2; }));
  const std::string page = (root_ / "programs" / "KVGL.html").string();
  const std::string opened = brisko::testing::readFile(opener + ".out");
  // The line end directly after the path tells the contents page from the index, which opens the
  // same page at an anchor.
  EXPECT_NE(opened.find(page + "\n"), std::string::npos) << opened;
  EXPECT_NE(opened.find("#1016\n"), std::string::npos) << opened;
  EXPECT_TRUE(r.shown().empty());
}

}  // namespace
