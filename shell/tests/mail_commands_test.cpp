// The mail road of a report run: the settings dialog before the report, the text file as the
// body after it, and a dial-up connection the run made ended in either case.
#include "shell/mail_commands.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "library/mail/tests/mail_settings_driver.h"
#include "library/mail/tests/mail_test_support.h"
#include "platform/testing/program_run.h"
#include "shell/report_output.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::shell {
namespace {

using Lines = std::vector<std::string>;
using mail::testing::click;
using mail::testing::edit;

class MailRoadTest : public fixture::ShellTest {
 protected:
  void SetUp() override {
    fixture::ShellTest::SetUp();
    ASSERT_TRUE(mail::testing::testCertificates().made);
    std::filesystem::create_directories(root_ / "config" / "brisko");
    config_.emplace("XDG_CONFIG_HOME", (root_ / "config").string());
    up_ = (root_ / "link up").string();
    testing::writeFile((root_ / "config" / "brisko" / "dialup.conf").string(),
                       "Office\ttouch \"" + up_ + "\"\trm -f \"" + up_ + "\"\ttest -e \"" + up_ + "\"\n");
    pop_ = mail::testing::acceptingPop3();
    smtp_ = std::make_unique<mail::testing::ScriptedMailServer>(
        Lines{"220 ready", "250 mail", "250 sender ok", "250 ok", "354 go ahead", "250 queued", "221 bye"});
    reportOutput().AbortPrint = 0;
  }

  // "Send via E-Mail" with the settings of the servers and the dial-up entry chosen.
  void startMail() {
    mail::testing::onMailSettings([this](QDialog& d) {
      d.findChild<QComboBox*>("ConnectionLst")->setCurrentIndex(1);
      edit(d, "SmtpServerTxt")->setText(QString::fromStdString(smtp_->address()));
      edit(d, "Pop3ServerTxt")->setText(QString::fromStdString(pop_->address()));
      edit(d, "Pop3LoginTxt")->setText("lakeside");
      edit(d, "Pop3PasswordTxt")->setText("s3cret");
      edit(d, "ReplyAddressTxt")->setText("books@lakeside.example");
      edit(d, "ToTxt")->setText("accountant@example.com");
      click(d, "OkBtn");
    });
    StartMailReport("KVGL REPORT");
  }

  std::string up_;
  std::unique_ptr<mail::testing::ScriptedMailServer> pop_;
  std::unique_ptr<mail::testing::ScriptedMailServer> smtp_;
  testing::ScopedEnv trust_{"BRISKO_EXTRA_CA_FILE", mail::testing::testCertificates().trustedCa};
  std::optional<testing::ScopedEnv> config_;
  testing::ScopedEnv noKeyring_{"BRISKO_PASSWORD_STORE", std::string("file")};
};

TEST_F(MailRoadTest, TheReportGoesAsTheBodyAndTheDialledConnectionEndsAfterwards) {
  startMail();
  ASSERT_EQ(reportOutput().AbortPrint, 0);
  EXPECT_EQ(reportOutput().ToMail, -1);
  // The settings came back into the configuration and are on disk.
  const std::string cfg = testing::readFile(shellGlobals().DataPath + "KVGL.CFG");
  ASSERT_EQ(cfg.size(), 1262u);
  EXPECT_EQ(cfg.substr(895, 40), fixedText("accountant@example.com", 40));
  EXPECT_EQ(cfg.substr(1239, 21), std::string(21, ' '));

  OpenTextReport();
  PrintAt(720, "Trial Balance");
  PrintNewLines(1);
  PrintAt(720, ".hidden");
  PrintNewLines(2);
  ASSERT_TRUE(CloseTextReport());
  EndMailReport();
  EXPECT_EQ(reportOutput().AbortPrint, 0);
  EXPECT_EQ(reportOutput().ToMail, 0);

  const Lines d = smtp_->data();
  Lines body(std::find(d.begin(), d.end(), "") + 1, d.end());
  Lines expected = mailBodyPreamble(1);
  expected.insert(expected.end(), {"Trial Balance", "..hidden", ""});
  EXPECT_EQ(body, expected);
  EXPECT_EQ(smtp_->commands().back(), "QUIT");
  // "Save Password" was left unticked: nothing kept it, yet this process logged in with it.
  const Lines pop = pop_->commands();
  EXPECT_NE(std::find(pop.begin(), pop.end(), "PASS s3cret"), pop.end());
  EXPECT_FALSE(std::filesystem::exists(root_ / "config" / "brisko" / "mail-passwords"));
  // A connection the run dialled does not stay up once the report is out.
  EXPECT_TRUE(testing::waitFor([this] { return !std::filesystem::exists(up_); }, 60000));
}

TEST_F(MailRoadTest, AnAbortedRunSendsNothing) {
  startMail();
  ASSERT_EQ(reportOutput().AbortPrint, 0);
  OpenTextReport();
  PrintAt(720, "Trial Balance");
  PrintNewLines(1);
  CloseTextReport();
  reportOutput().AbortPrint = -1;  // "&Abort Printing"
  EndMailReport();
  EXPECT_EQ(pop_->connections() + smtp_->connections(), 0);
  EXPECT_EQ(reportOutput().ToMail, 0);
  EXPECT_FALSE(std::filesystem::exists(up_));
  reportOutput().AbortPrint = 0;
}

}  // namespace
}  // namespace brisko::shell
