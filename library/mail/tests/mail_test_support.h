// What the mail tests share: the session filled as a confirmed settings dialog leaves it,
// POP3 servers that let the log-in through, and the client told to trust the test CA.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/mail/mail_send.h"
#include "library/mail/mail_session.h"
#include "library/mail/tests/scripted_mail_server.h"
#include "library/mail/tests/test_certificates.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"

namespace brisko::mail::testing {

// A POP3 server that offers STLS and accepts the log-in.
inline std::unique_ptr<ScriptedMailServer> acceptingPop3() {
  return std::make_unique<ScriptedMailServer>(
      std::vector<std::string>{"+OK POP3 ready", "+OK begin TLS", "+OK user", "+OK logged in", "+OK bye"},
      testCertificates().server);
}

inline void fillSession(const std::string& pop3, const std::string& smtp) {
  MailSession& s = mailSession();
  s.To = fixedText("", 40);
  s.ToName = fixedText("", 40);
  s.Subject = fixedText("KVGL REPORT", 80);
  s.YourName = fixedText("Lakeside Books", 60);
  s.SmtpServer = fixedText(smtp, 60);
  s.ReplyAddress = fixedText("books@lakeside.example", 40);
  s.FromAddress = fixedText("office@lakeside.example", 40);
  s.Pop3Server = fixedText(pop3, 60);
  s.Pop3Login = fixedText("lakeside", 40);
  s.Pop3Password = "s3cret";
  s.Connection = 0;
  s.CarbonCopy = 0;
  s.SavePassword = false;
  s.Pipelining = false;
}

class MailTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testCertificates().made) << "the openssl command made no certificates"; }
  void TearDown() override { closeSmtp(); }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& d : responder.shown()) out.push_back(d.text.toStdString());
    return out;
  }

  brisko::testing::ScopedEnv trust{"BRISKO_EXTRA_CA_FILE", testCertificates().trustedCa};
  brisko::testing::ScopedEnv noKeyring{"BRISKO_PASSWORD_STORE", std::string("file")};
  dialogs::RecordingResponder responder;
  brisko::testing::TempFolder data;
};

}  // namespace brisko::mail::testing
