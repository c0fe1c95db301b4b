/*
 * Drives the e-mail settings dialog through EMAILINIT and checks what it shows, which box has the
 * focus, what it refuses and what it hands back. A test fills an Args, gives runInit a callback
 * that plays the user on the open dialog, and looks at the results once EMAILINIT has returned.
 * Results come back by three ways: the caller's arguments, the process-wide mail session and the
 * password store. The fixture points the configuration folder at a temporary one and selects the
 * file store, so dial-up lists and saved passwords stay inside the test. The last test builds the
 * dialog directly and checks its layout.
 */
#include "library/mail/mail_settings_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <filesystem>
#include <functional>

#include "library/mail/mail_session.h"
#include "library/mail/password_store.h"
#include "library/mail/tests/mail_settings_driver.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"

namespace brisko::mail {
namespace {

using dialogs::DialogAnswer;
using dialogs::RecordingResponder;

// EMAILINIT's arguments as a configuration record holds them.
struct Args {
  std::string to = "ann@customer.example";
  std::string subject = "KVGL REPORT";
  std::string yourName = "Lakeside Books";
  std::int16_t connection = 0;
  std::string smtp = "smtp.lakeside.example";
  std::string reply = "books@lakeside.example";
  std::string from = "office@lakeside.example";
  std::int16_t carbonCopy = 0;
  std::string pop3 = "pop.lakeside.example";
  std::string login = "lakeside";
  // Not empty, so that a test can tell an argument EMAILINIT cleared from one it left alone.
  std::string password = "\x91\x92old scramble";
};

using mail::testing::click;
using mail::testing::edit;

// Runs EMAILINIT with `act` working on its dialog.
std::int32_t runInit(Args& a, const std::function<void(QDialog&)>& act) {
  // Registered before the call, because `act` has to run while EMAILINIT has its dialog open; the
  // tests read what it captured as soon as the call returns.
  mail::testing::onMailSettings(act);
  // The fields of `a` are passed themselves, so whatever EMAILINIT writes back is found in the
  // same object afterwards.
  return EMAILINIT(nullptr, a.to, a.subject, a.yourName, a.connection, a.smtp, a.reply, a.from, a.carbonCopy,
                   a.pop3, a.login, a.password);
}

class MailSettingsTest : public ::testing::Test {
 protected:
  // Writes the list of dial-up entries, a name and three commands separated by tabs: 2 gives "ISP
  // 1" and "ISP 2", 0 gives an empty file. It has to run before runInit, and a later call must
  // replace the earlier list, since the connection test goes from three entries to one in the same
  // folder.
  void writeDialUp(int entries) {
    std::filesystem::create_directories(home.path() + "brisko");
    std::string text;
    for (int i = 1; i <= entries; ++i) text += "ISP " + std::to_string(i) + "\t/bin/true\t/bin/true\t/bin/false\n";
    brisko::testing::writeFile(home.path() + "brisko/dialup.conf", text);
  }

  // Must stay above `config`, whose initializer calls home.path(). Members are destroyed in
  // reverse order, so the folder also outlives the variable that points to it.
  brisko::testing::TempFolder home;
  brisko::testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path()};
  brisko::testing::ScopedEnv noKeyring{"BRISKO_PASSWORD_STORE", std::string("file")};
  RecordingResponder responder;
};

// A row starts from boxes that would pass, spoils one or two of them, and names the message and
// the focused box that must follow OK. The second row empties both the subject and the POP3 server
// and expects the server to be focused, which fixes the order of the checks.
TEST_F(MailSettingsTest, OkChecksTheBoxesInOrderAndFocusesTheFirstWrongOne) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
    const char* focus;
  } cases[] = {
      {"empty subject", {{"SubjectTxt", ""}}, "Enter Missing Data", "SubjectTxt"},
      {"empty POP3 server before the subject", {{"SubjectTxt", ""}, {"Pop3ServerTxt", ""}}, "Enter Missing Data",
       "Pop3ServerTxt"},
      {"empty password", {{"Pop3PasswordTxt", ""}}, "Enter Missing Data", "Pop3PasswordTxt"},
      {"capital letter beside the @", {{"ReplyAddressTxt", "ann@Example.com"}}, "Invalid Address",
       "ReplyAddressTxt"},
      {"no address to send to", {{"ToTxt", "Ann at Example"}}, "Invalid To Address", "ToTxt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A recorder for this case alone, so that shown() counts no message from an earlier row.
    RecordingResponder answers;
    // Queued ahead, because the message opens while the callback is still inside its click on OK.
    answers.then(DialogAnswer::enter());
    Args a;
    std::string focus;
    EXPECT_EQ(runInit(a,
                      [&](QDialog& d) {
                        // No password is stored, so an empty box would be an error of its own in
                        // the other rows. It is filled before the row's texts go in, which lets
                        // the "empty password" row clear it again.
                        edit(d, "Pop3PasswordTxt")->setText("s3cret");
                        for (const auto& [box, text] : c.typed) edit(d, box)->setText(text);
                        click(d, "OkBtn");
                        // Read while the dialog still exists. Without a focused widget `focus`
                        // stays empty and the comparison below fails instead of crashing.
                        if (d.focusWidget()) focus = d.focusWidget()->objectName().toStdString();
                      }),
              0);
    // Has to stop the test on failure, since the next lines index the first message.
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text.toStdString(), c.message);
    EXPECT_EQ(answers.shown()[0].title.toStdString(), "Brisko Accounting");
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(a.subject, "KVGL REPORT");  // "&Abort" wrote nothing back
  }
}

// Item 0 is the direct connection, so a stored 2 with three entries selects item 2. A stored -1
// selects item 1 with three entries but item 0 with one or none, and a stored 4 with one entry
// lies past the end and falls back to item 0. In the rows where the stored number could not be
// used, the list has the focus.
TEST_F(MailSettingsTest, AConnectionNotChosenYetFallsOnDirectOrTheFirstEntry) {
  const struct {
    int entries;
    std::int16_t stored;
    int item;
    bool focusOnList;
  } cases[] = {
      {0, -1, 0, true}, {1, -1, 0, true}, {3, -1, 1, true}, {3, 2, 2, false}, {1, 4, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries, stored " + std::to_string(c.stored));
    writeDialUp(c.entries);
    Args a;
    a.connection = c.stored;
    // Both start at values no row expects, so a callback that never ran cannot pass.
    int count = 0, item = -1;
    bool listFocused = false;
    // The callback only looks and clicks no button, so the result of EMAILINIT is not checked.
    runInit(a, [&](QDialog& d) {
      auto* list = d.findChild<QComboBox*>("ConnectionLst");
      count = list->count();
      item = list->currentIndex();
      listFocused = d.focusWidget() == list;
      EXPECT_EQ(list->itemText(0).toStdString(), "Direct Connection (DSL, Cable Modem, LAN, etc.)");
    });
    EXPECT_EQ(count, c.entries + 1);
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(listFocused, c.focusOnList);
  }
}

TEST_F(MailSettingsTest, OkWritesBackFixedWidthsAndNeverThePassword) {
  Args a;
  a.connection = 0;
  std::string focus;
  ASSERT_EQ(runInit(a,
                    [&](QDialog& d) {
                      // Taken before anything is typed, so it is the box the dialog opened on.
                      focus = d.focusWidget()->objectName().toStdString();
                      edit(d, "Pop3PasswordTxt")->setText("s3cret");
                      edit(d, "YourNameTxt")->setText("Lakeside Books Inc");
                      d.findChild<QCheckBox*>("CarbonCopyChk")->setChecked(true);
                      click(d, "OkBtn");
                    }),
            1);
  EXPECT_EQ(focus, "Pop3PasswordTxt");  // no password kept yet
  EXPECT_EQ(a.to, fixedText("ann@customer.example", 40));
  EXPECT_EQ(a.subject, fixedText("KVGL REPORT", 80));
  EXPECT_EQ(a.smtp, fixedText("smtp.lakeside.example", 60));
  EXPECT_EQ(a.pop3, fixedText("pop.lakeside.example", 60));
  EXPECT_EQ(a.login, fixedText("lakeside", 40));
  EXPECT_EQ(a.carbonCopy, 1);
  EXPECT_EQ(a.password, "");
  EXPECT_EQ(a.yourName, "Lakeside Books");  // only the several-recipients case writes it back
  // "Save Password" unticked: nothing kept, but this process still logs in with it.
  EXPECT_EQ(mailSession().Pop3Password, "s3cret");
  // The edited name reaches the session at width 60, although the argument above kept the old one.
  EXPECT_EQ(mailSession().YourName, fixedText("Lakeside Books Inc", 60));
  EXPECT_EQ(storedPassword("pop.lakeside.example", "lakeside"), "");
}

// Two runs share one Args. The first ticks the box and saves; the second must find the password
// again without its argument, and unticking the box there must remove it from the store.
TEST_F(MailSettingsTest, SavePasswordKeepsItInThePrivateFileForTheNextTime) {
  Args a;
  ASSERT_EQ(runInit(a,
                    [&](QDialog& d) {
                      edit(d, "Pop3PasswordTxt")->setText("s3cret");
                      d.findChild<QCheckBox*>("SavePasswordChk")->setChecked(true);
                      click(d, "OkBtn");
                    }),
            1);
  EXPECT_EQ(a.password, "");
  // Asked for with capitals and a trailing blank on purpose: the server part of the key ignores
  // both.
  EXPECT_EQ(storedPassword("POP.lakeside.example ", "lakeside"), "s3cret");
  struct stat st{};
  ASSERT_EQ(::stat(passwordFilePath().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries; what is left must be read and
  // write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string shown, focus;
  bool saveTicked = false;
  ASSERT_EQ(runInit(a,
                    [&](QDialog& d) {
                      // Nothing has been typed in this run and a.password is empty, so the text
                      // can only come from the store.
                      shown = edit(d, "Pop3PasswordTxt")->text().toStdString();
                      saveTicked = d.findChild<QCheckBox*>("SavePasswordChk")->isChecked();
                      focus = d.focusWidget()->objectName().toStdString();
                      d.findChild<QCheckBox*>("SavePasswordChk")->setChecked(false);
                      click(d, "OkBtn");
                    }),
            1);
  EXPECT_EQ(shown, "s3cret");
  EXPECT_TRUE(saveTicked);
  // With the password already filled in, the dialog opens on the first box rather than on the
  // password.
  EXPECT_EQ(focus, "ToTxt");
  EXPECT_EQ(storedPassword("pop.lakeside.example", "lakeside"), "");  // unticked: forgotten
}

// A `to` of "5" makes the box show "Multiple Addresses" and disables it. Fields that are empty,
// blank or start with a control byte show a placeholder instead of their content.
TEST_F(MailSettingsTest, SeveralRecipientsAndPlaceholders) {
  Args a;
  a.to = "5";
  a.subject = "";
  a.yourName = "  ";
  // The hex escape ends at the "s", which is no hex digit, so this is the byte 1 followed by
  // "smtp".
  a.smtp = "\x01smtp";
  a.login = "";
  std::string to, name, smtp, login, subject, focus;
  bool toEnabled = true;
  ASSERT_EQ(runInit(a,
                    [&](QDialog& d) {
                      to = edit(d, "ToTxt")->text().toStdString();
                      toEnabled = edit(d, "ToTxt")->isEnabled();
                      name = edit(d, "YourNameTxt")->text().toStdString();
                      smtp = edit(d, "SmtpServerTxt")->text().toStdString();
                      login = edit(d, "Pop3LoginTxt")->text().toStdString();
                      subject = edit(d, "SubjectTxt")->text().toStdString();
                      edit(d, "Pop3PasswordTxt")->setText("s3cret");
                      edit(d, "YourNameTxt")->setText("Lakeside");
                      click(d, "OkBtn");
                    }),
            1);
  EXPECT_EQ(to, "Multiple Addresses");
  EXPECT_FALSE(toEnabled);
  EXPECT_EQ(name, "Your Name");
  EXPECT_EQ(smtp, "smtp.example.com");
  EXPECT_EQ(login, "yourname");
  EXPECT_EQ(subject, "Subject");
  // OK takes this text although hasAddressPattern refuses it, so the address check cannot apply to
  // several recipients.
  EXPECT_EQ(a.to, fixedText("Multiple Addresses", 40));
  EXPECT_EQ(a.yourName, fixedText("Lakeside", 60));
}

TEST_F(MailSettingsTest, TheDialogLogNamesTheDialogButNotThePassword) {
  brisko::testing::ScopedEnv log("BRISKO_DIALOG_LOG", home.path() + "dialogs.log");
  Args a;
  runInit(a, [](QDialog& d) {
    edit(d, "Pop3PasswordTxt")->setText("s3cret");
    click(d, "OkBtn");
  });
  const std::string text = brisko::testing::readFile(home.path() + "dialogs.log");
  EXPECT_EQ(text, "settings\tE-Mail Settings\t\tann@customer.example\n");
  // The exact match above already rules the password out; this check still holds if the logged
  // line changes its form.
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
}

// Every caption, box and button fits at each dialog font size, with the longest texts the
// boxes take, for one recipient and for several.
TEST(MailSettingsDialogTest, EverythingFitsAtEachDialogFontSize) {
  SettingsShown shown;
  // W is about the widest letter of a proportional font, which makes these the hardest texts for
  // their lengths.
  shown.boxes = {std::string(80, 'W'), std::string(60, 'W'), std::string(40, 'W'), std::string(40, 'W'),
                 std::string(60, 'W'), std::string(40, 'W'), std::string(20, 'W'), std::string(40, 'W'),
                 std::string(80, 'W')};
  shown.dialUpEntries = {"Office ISP", "Home Line"};
  for (bool several : {false, true}) {
    shown.multipleAddresses = several;
    for (int points : {8, 10, 12}) {
      // The font size is given at construction, so each of the six combinations needs a dialog of
      // its own.
      MailSettingsDialog dialog(shown, nullptr, points);
      EXPECT_TRUE(brisko::testing::ScreenFits(dialog)) << points << " points, several " << several;
    }
  }
}

}  // namespace
}  // namespace brisko::mail
