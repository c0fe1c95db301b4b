// E-mail from KVGL as a bookkeeper sends it, under a real X display: the chart listing sent
// via e-mail with the settings dialog filled in, then the data files by mail. The mail servers
// are Debian's aiosmtpd (STARTTLS and AUTH required) and a POP3 responder that insists on STLS,
// run by the system's python3 with the certificate this test makes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtCore/QProcess>
#include <filesystem>
#include <regex>
#include <sstream>

#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "library/mail/tests/test_certificates.h"
#include "platform/testing/program_run.h"
#include "runtime/bytes.h"

namespace brisko::ledger {
namespace {

using testing::readFile;

constexpr int kStartMs = 60000;


// A started helper process whose first line of output is wanted; ended when the test is.
class Helper {
 public:
  ~Helper() {
    if (p_.state() == QProcess::NotRunning) return;
    p_.terminate();
    if (!p_.waitForFinished(10000)) {
      p_.kill();
      p_.waitForFinished(5000);
    }
  }
  // Starts the program and returns its first line of standard output ("" when none came).
  std::string start(const QString& program, const QStringList& args) {
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(program, args);
    if (!p_.waitForStarted(kStartMs)) return "";
    while (!p_.canReadLine()) {
      if (!p_.waitForReadyRead(kStartMs)) return "";
    }
    return p_.readLine().trimmed().toStdString();
  }

 private:
  QProcess p_;
};

class KvglMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& certs = mail::testing::testCertificates();
    ASSERT_TRUE(certs.made);
    std::filesystem::create_directories(out());
    const std::string ports = servers_.start(
        "/usr/bin/python3", {BRISKO_MAIL_TEST_SERVERS, QString::fromStdString(certs.server.certificate),
                             QString::fromStdString(certs.server.key), QString::fromStdString(out()),
                             "lakeside", "s3cret"});
    std::istringstream in(ports);
    std::string word;
    in >> word >> smtpPort_ >> pop3Port_;
    ASSERT_EQ(word, "ports") << "the mail servers did not start";
    const std::string display = xvfb_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                                     "1280x1024x24"});
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    e2e::writeLedger(kvgl_.data(), fixture::chart(), fixture::entries(), fixture::breaks(), 2);
    // An older file keeps its password field in a scrambled form; it must not travel.
    std::string cfg = readFile(kvgl_.dataFile("KVGL.CFG"));
    cfg.replace(1239, 21, std::string("\x8a\x9b\x7f") + " scrambled secret ");
    testing::writeFile(kvgl_.dataFile("KVGL.CFG"), cfg);

    kvgl_.setEnv("QT_QPA_PLATFORM", "xcb");
    kvgl_.setEnv("DISPLAY", ":" + display);
    kvgl_.setEnv("BRISKO_EXTRA_CA_FILE", certs.trustedCa);
    kvgl_.setEnv("XDG_CONFIG_HOME", config());
    kvgl_.setEnv("DBUS_SESSION_BUS_ADDRESS", "");  // no Secret Service: the private file keeps it
  }

  std::string out() const { return (kvgl_.root() / "mail").string() + "/"; }
  std::string config() const { return (kvgl_.root() / "config").string(); }
  bool delivered(int n) const { return std::filesystem::exists(out() + "msg" + std::to_string(n) + ".done"); }

  testing::ProgramRun kvgl_{"KVGL"};
  Helper servers_;
  Helper xvfb_;
  int smtpPort_ = 0;
  int pop3Port_ = 0;
};

TEST_F(KvglMailTest, TheChartListingAndTheDataFilesGoByMail) {
  const std::string script =
      "timeout 60\n"
      "menu Reports\n"
      "click PAll on ReportFrm\n"
      "click Check1(4) on ReportFrm\n"
      "click PrintType(2) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "check EMailSettings\n"
      "type 127.0.0.1:" + std::to_string(smtpPort_) + " into SmtpServerTxt on EMailSettings\n"
      "type office@lakeside.example into FromAddressTxt on EMailSettings\n"
      "type books@lakeside.example into ReplyAddressTxt on EMailSettings\n"
      "type 127.0.0.1:" + std::to_string(pop3Port_) + " into Pop3ServerTxt on EMailSettings\n"
      "type lakeside into Pop3LoginTxt on EMailSettings\n"
      "type s3cret into Pop3PasswordTxt on EMailSettings\n"
      "click SavePasswordChk on EMailSettings\n"
      "type accountant@example.com into ToTxt on EMailSettings\n"
      "click OkBtn on EMailSettings\n"
      "menu \"File/E-Mail Data Files\"\n"
      "check EMailSettings\n"
      "click OkBtn on EMailSettings\n"
      "answer Continue\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "mail", 180000), 0) << kvgl_.logText("mail");
  ASSERT_TRUE(testing::waitFor([this] { return delivered(2); }, 60000));

  // The dialog log names both settings dialogs and the notices, and holds no password.
  const std::string log = kvgl_.logText("mail");
  EXPECT_EQ(log.find("s3cret"), std::string::npos);
  EXPECT_EQ(e2e::splitLines(log), (std::vector<std::string>{
                            "settings\tE-Mail Settings\t\t",
                            "settings\tE-Mail Settings\t\taccountant@example.com",
                            "notice\tBrisko Accounting\t4\tSending data files...",
                            "msgbox\tBrisko Accounting\t3\tFinished sending",
                        }));

  // The report: headers, the viewing hints and every line of the report text.
  const std::vector<std::string> report = e2e::splitLines(readFile(out() + "msg1.eml"));
  auto has = [&report](const std::string& pattern) {
    const std::regex re(pattern);
    return std::any_of(report.begin(), report.end(), [&](const std::string& l) { return std::regex_match(l, re); });
  };
  EXPECT_TRUE(has(R"(Reply-To: "Lakeside Books" <books@lakeside\.example>)"));
  EXPECT_TRUE(has(R"(From: "Lakeside Books" <office@lakeside\.example>)"));
  EXPECT_TRUE(has(R"(To: "" <accountant@example\.com>)"));
  EXPECT_TRUE(has("Subject: KVGL REPORT"));
  EXPECT_TRUE(has(R"(Date: \w{3}, \d{1,2} \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4})"));
  EXPECT_TRUE(has("X-Mailer: .* - KVGL"));
  const auto body = std::find(report.begin(), report.end(), "");
  ASSERT_NE(body, report.end());
  std::vector<std::string> expected = {
      "* For best viewing set the message's view to the smallest fixed font",
      "* For best printing and for AOL users, paste report into a word processor,",
      "  change the font to courier, and use the smallest margins possible", "", ""};
  for (const std::string& l : e2e::splitLines(readFile(kvgl_.dataFile("Temp.Txt")))) expected.push_back(rtrimText(l));
  EXPECT_EQ(std::vector<std::string>(body + 1, report.end()), expected);
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                          [](const std::string& l) { return l.find("14 Items in COA") != std::string::npos; }));
  // A new configuration sends a carbon copy to the reply address.
  EXPECT_EQ(readFile(out() + "msg1.rcpt"), "accountant@example.com\nbooks@lakeside.example");

  // The data files: the three the folder holds, as they are, the password field blank.
  const std::string cfg = readFile(kvgl_.dataFile("KVGL.CFG"));
  const std::string sentCfg = readFile(out() + "msg2-KVGL.CFG");
  ASSERT_EQ(sentCfg.size(), LedgerCfgRec::kLength);
  EXPECT_EQ(cfg.substr(1239, 21), std::string(21, ' '));
  // Leaving the program keeps the window's place (bytes 508 to 511) after the files went.
  auto withoutWindowPlace = [](const std::string& c) { return c.substr(0, 508) + c.substr(512); };
  EXPECT_EQ(withoutWindowPlace(sentCfg), withoutWindowPlace(cfg));
  EXPECT_EQ(readFile(out() + "msg2-KVGL.COA"), readFile(kvgl_.dataFile("KVGL.COA")));
  EXPECT_EQ(readFile(out() + "msg2-KVGL.TRN"), readFile(kvgl_.dataFile("KVGL.TRN")));
  EXPECT_FALSE(std::filesystem::exists(out() + "msg3.done"));

  // Both log-ins went over TLS, and "Save Password" kept the password in the private file.
  EXPECT_EQ(readFile(out() + "pop3.log"), "STLS\nUSER lakeside\nPASS\nlogged in\nQUIT\nSTLS\nUSER lakeside\nPASS\nlogged in\nQUIT\n");
  struct stat st{};
  ASSERT_EQ(::stat((config() + "/brisko/mail-passwords").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace brisko::ledger
