/*
 * Plays whole mail sessions against scripted SMTP and POP3 servers and checks the commands, the
 * message data, sent.txt and the messages shown to the user. A script lists the server's replies
 * in order, the greeting first, so each test fixes the course of the conversation through its
 * replies. The calls under test go from EMAILSTART through EMAILHEADER and the body calls to
 * EMAILENDBODY and EMAILSEND, or to EMAILABORT. Later tests cover log-ins over TLS, header texts
 * with forbidden characters and encoded words.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "library/mail/mail_text.h"
#include "library/mail/tests/mail_test_support.h"

namespace brisko::mail::testing {
namespace {

using dialogs::DialogAnswer;
using Lines = std::vector<std::string>;

std::string b64(const std::string& s) {
  return base64(ConstBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// The commands with the EHLO and HELO host name left out, which depends on the machine.
Lines withoutHostName(Lines commands) {
  for (std::string& c : commands) {
    // Both verbs are four letters long, so the cut leaves "EHLO" or "HELO".
    if (c.rfind("EHLO ", 0) == 0 || c.rfind("HELO ", 0) == 0) c = c.substr(0, 4);
  }
  return commands;
}

bool holds(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class MailSendTest : public MailTest {
 protected:
  // Sends one message to `to` over an SMTP server playing `smtp`; EMAILHEADER's answer.
  std::int32_t start(const std::vector<std::string>& smtp, TlsFiles tls = {}) {
    // The servers are members so that they outlive this call and a test can still ask them what
    // they received.
    pop = acceptingPop3();
    server = std::make_unique<ScriptedMailServer>(smtp, tls);
    fillSession(pop->address(), server->address());
    std::string folder = data.path();
    return EMAILSTART(folder);
  }
  std::int32_t startAndHead(const std::vector<std::string>& smtp, std::string to, std::string toName = "") {
    // -1 tells a failed EMAILSTART apart from the 0 of a failed EMAILHEADER.
    if (start(smtp) != 1) return -1;
    std::string mailer = "Lakeside Books";
    return EMAILHEADER(to, 1, mailer, toName, 0);
  }

  std::unique_ptr<ScriptedMailServer> pop;
  std::unique_ptr<ScriptedMailServer> server;
};

TEST_F(MailSendTest, RefusedEhloGetsHeloAndEachRecipientIsAnsweredBeforeTheNext) {
  responder.then(DialogAnswer::enter());
  // The 502 answers EHLO and the 250 after it HELO; the 550 refuses the first recipient, and the
  // last 250 is for RSET.
  EXPECT_EQ(startAndHead({"220 mail ready", "502 unknown command", "250 hello", "250 sender ok",
                          "550 no such user", "250 reset"},
                         "a@x.com;b@y.com"),
            0);
  EMAILABORT();
  ASSERT_TRUE(server->waitForCommand("RSET"));
  // Had the client not waited for the first refusal, the second recipient would stand here.
  EXPECT_EQ(withoutHostName(server->commands()),
            (Lines{"EHLO", "HELO", "MAIL FROM: <office@lakeside.example>", "RCPT TO: <a@x.com>", "RSET"}));
  EXPECT_EQ(messages(), Lines{"Mail Error: 550 no such user"});
}

TEST_F(MailSendTest, WithPipeliningTheRecipientsAndDataAreAnsweredTogetherAfterData) {
  // The server answers nothing until DATA: a client that waited after each RCPT TO would hang.
  pop = acceptingPop3();
  // A "\n" inside a reply makes it a reply of several lines, and "" means silence. The three
  // silent steps are the RCPT TO commands; the reply to DATA then carries their three answers and
  // the 354.
  server = std::make_unique<ScriptedMailServer>(Lines{"220 mail ready", "250-mail\n250-SIZE 1000\n250 pipelining",
                                                      "250 sender ok", "", "", "",
                                                      "250 a ok\n251 b forwarded\n250 cc ok\n354 go ahead",
                                                      "250 queued", "221 bye"});
  fillSession(pop->address(), server->address());
  // Adds the user's own address as a third recipient and a Cc line to the headers.
  mailSession().CarbonCopy = 1;
  std::string folder = data.path();
  ASSERT_EQ(EMAILSTART(folder), 1);
  std::string to = "a@x.com;b@y.com", mailer = "Lakeside Books", name = "Ann";
  ASSERT_EQ(EMAILHEADER(to, 1, mailer, name, 0), 1);
  std::string body = "Trial Balance";
  EMAILPRINTTEXT(body);
  EXPECT_EQ(EMAILENDBODY(), 1);
  EXPECT_EQ(EMAILSEND(), 1);
  EXPECT_EQ(withoutHostName(server->commands()),
            (Lines{"EHLO", "MAIL FROM: <office@lakeside.example>", "RCPT TO: <a@x.com>", "RCPT TO: <b@y.com>",
                   "RCPT TO: <books@lakeside.example>", "DATA", ".", "QUIT"}));
  EXPECT_TRUE(holds(server->data(), "Cc: \"Lakeside Books\" <books@lakeside.example>"));
  EXPECT_TRUE(holds(server->data(), "Trial Balance"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(MailSendTest, TwoAddressesGiveTwoRecipientsAndTwoToLines) {
  // 251 counts as accepted just like 250. The blanks around the address list must not reach the
  // commands, and the name belongs to the first address only.
  ASSERT_EQ(startAndHead({"220 mail ready", "250 mail", "250 sender ok", "250 ok", "251 will forward",
                          "354 go ahead", "250 queued", "221 bye"},
                         " a@x.com;b@y.com ", "Ann"),
            1);
  EXPECT_EQ(EMAILENDBODY(), 1);
  EMAILSEND();
  const Lines d = server->data();
  ASSERT_GE(d.size(), 8u);
  EXPECT_EQ(Lines(d.begin(), d.begin() + 5),
            (Lines{"Reply-To: \"Lakeside Books\" <books@lakeside.example>",
                   "From: \"Lakeside Books\" <office@lakeside.example>", "To: \"Ann\" <a@x.com>", "To: <b@y.com>",
                   "Subject: KVGL REPORT"}));
  // The date changes from run to run, so only the field name is compared.
  EXPECT_EQ(d[5].rfind("Date: ", 0), 0u);
  EXPECT_EQ(d[6], "X-Mailer: Lakeside Books - KVGL");
  EXPECT_EQ(d[7], "");
  EXPECT_TRUE(holds(server->commands(), "RCPT TO: <b@y.com>"));
}

TEST_F(MailSendTest, BodyLinesKeepTheMessageWholeAndSentTxtListsWhatWasTaken) {
  // Both cases send the same body, and only the reply to the closing dot differs. A line in
  // sent.txt is owed to that final acceptance: after the 554 the file holds its header alone. Name
  // and address are padded with blanks, so an empty name becomes blanks only.
  const struct {
    const char* finalReply;
    std::int32_t ended;
    const char* sent;
  } cases[] = {
      {"250 queued", 1, "\"Name\",\"E-Mail\"\r\n\"                                        \","
                        "\"a@x.com                                 \"\r\n"},
      {"554 rejected", 0, "\"Name\",\"E-Mail\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finalReply);
    // Only the rejected message brings up a dialog, so only that case queues an answer.
    if (c.ended == 0) responder.then(DialogAnswer::enter());
    ASSERT_EQ(startAndHead({"220 mail ready", "250 mail", "250 sender ok", "250 ok", "354 go ahead", c.finalReply,
                            "221 bye"},
                           "a@x.com"),
              1);
    // A line that is a lone dot would end the message in SMTP, so a leading dot is doubled: "."
    // becomes ".." and ".Total  " becomes "..Total", with its trailing blanks gone. The blank text
    // goes through EMAILPRINTIFNOTNULL and leaves no line. The last text holds both kinds of line
    // break and must arrive as three lines, its middle dot doubled as well.
    for (std::string line : {".", ".Total  ", "   ", "first\n.\r\nlast"}) {
      if (line == "   ") {
        EMAILPRINTIFNOTNULL(line);
      } else {
        EMAILPRINTTEXT(line);
      }
    }
    EMAILPRINTLINE(5);
    EXPECT_EQ(EMAILENDBODY(), c.ended);
    EMAILSEND();
    const Lines d = server->data();
    // The first empty line ends the headers; the body starts right after it.
    const Lines body(std::find(d.begin(), d.end(), "") + 1, d.end());
    EXPECT_EQ(body, (Lines{"..", "..Total", "first", "..", "last", "-----"}));
    EXPECT_EQ(data.read("sent.txt"), c.sent);
  }
  // The responder is shared by both cases, so this also shows that the accepted message raised no
  // dialog.
  EXPECT_EQ(messages(), Lines{"Mail Error: 554 rejected"});
}

TEST_F(MailSendTest, SentTxtIsFoundInAnyLetterCase) {
  data.write("SENT.TXT", "messages of the connection before");
  // EMAILSTART alone already empties the file and writes the header line, so the script ends with
  // the sender's reply.
  ASSERT_EQ(start({"220 mail ready", "250 mail", "250 sender ok"}), 1);
  EXPECT_EQ(data.read("SENT.TXT"), "\"Name\",\"E-Mail\"\r\n");
  EXPECT_FALSE(data.exists("sent.txt"));
}

}  // namespace
}  // namespace brisko::mail::testing

namespace brisko::mail::testing {
namespace {

const std::string kFrom = "MAIL FROM: <office@lakeside.example>";

TEST_F(MailSendTest, LogInsGoOnlyOverTls) {
  // The length is given because the text starts with a zero byte: 1 + 8 + 1 + 6 = 16. Without it
  // the string would end before its first character.
  const std::string plain = "AUTH PLAIN " + b64(std::string("\0lakeside\0s3cret", 16));
  // Each script ends where EMAILSTART does, at the answer to MAIL FROM or at the failure. After
  // STARTTLS the client must send EHLO again, because what the server offers can change under TLS;
  // the first script offers AUTH only then. "AUTH=LOGIN" has to be understood like "AUTH LOGIN".
  // After a 530 the client logs in and repeats MAIL FROM, but without TLS it gives up instead.
  const struct {
    const char* name;
    Lines smtp;
    bool tls;
    bool untrusted;
    std::int32_t started;
    Lines commands;
    const char* message;  // the start of the one message shown, "" for none
  } cases[] = {
      {"STARTTLS, then AUTH as offered",
       {"220 ready", "250-mail\n250 STARTTLS", "220 go ahead", "250-mail\n250 AUTH LOGIN PLAIN", "235 ok",
        "250 sender ok"},
       true, false, 1, {"EHLO", "STARTTLS", "EHLO", plain, kFrom}, ""},
      {"AUTH LOGIN when PLAIN is not offered",
       {"220 ready", "250-mail\n250 STARTTLS", "220 go ahead", "250-mail\n250 AUTH=LOGIN", "334 VXNlcm5hbWU6",
        "334 UGFzc3dvcmQ6", "235 ok", "250 sender ok"},
       true, false, 1, {"EHLO", "STARTTLS", "EHLO", "AUTH LOGIN", b64("lakeside"), b64("s3cret"), kFrom}, ""},
      {"530 to MAIL FROM asks for the log-in",
       {"220 ready", "250-mail\n250 STARTTLS", "220 go ahead", "250 mail", "530 authentication required",
        "235 ok", "250 sender ok"},
       true, false, 1, {"EHLO", "STARTTLS", "EHLO", kFrom, plain, kFrom}, ""},
      {"530 without TLS sends no password",
       {"220 ready", "250 mail", "530 authentication required"},
       false, false, 0, {"EHLO", kFrom}, "Mail Start Error: the server asks for a log-in"},
      {"AUTH offered without TLS is not used",
       {"220 ready", "250-mail\n250 AUTH PLAIN", "250 sender ok"},
       false, false, 1, {"EHLO", kFrom}, ""},
      {"a certificate from an unknown CA",
       {"220 ready", "250-mail\n250 STARTTLS", "220 go ahead"},
       true, true, 0, {"EHLO", "STARTTLS"}, "Mail Start Error: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A responder of its own for each case, so the number of messages shown counts that case
    // alone.
    dialogs::RecordingResponder answers;
    if (*c.message) answers.then(DialogAnswer::enter());
    // The untrusted flag matters only with TLS; without it the server gets no certificate at all.
    const TlsFiles tls = !c.tls ? TlsFiles{} : c.untrusted ? testCertificates().untrusted : testCertificates().server;
    EXPECT_EQ(start(c.smtp, tls), c.started);
    EXPECT_EQ(withoutHostName(server->commands()), c.commands);
    if (*c.message) {
      ASSERT_EQ(answers.shown().size(), 1u);
      // Compares only the start of the text, since what follows "Mail Start Error: " in the
      // certificate case is left open. The full text is printed on a mismatch.
      EXPECT_EQ(answers.shown()[0].text.toStdString().rfind(c.message, 0), 0u) << answers.shown()[0].text.toStdString();
    } else {
      EXPECT_TRUE(answers.shown().empty());
    }
    closeSmtp();
  }
}

TEST_F(MailSendTest, Pop3PasswordGoesOnlyOverTls) {
  // In each case the POP3 check fails at a later step: STLS refused, certificate refused, password
  // refused. USER and PASS may appear only in the last one, where TLS is up.
  const struct {
    const char* name;
    Lines replies;
    bool untrusted;
    Lines commands;
    const char* message;
  } cases[] = {
      {"no STLS", {"+OK ready", "-ERR unknown command"}, false, {"STLS"},
       "Error testing POP account: the server offers no secure connection (STLS), so the password was not sent"},
      {"a certificate from an unknown CA", {"+OK ready", "+OK begin TLS"}, true, {"STLS"},
       "Error testing POP account: "},
      {"a wrong password", {"+OK ready", "+OK begin TLS", "+OK user", "-ERR bad login"}, false,
       {"STLS", "USER lakeside", "PASS s3cret"}, "Error testing POP account: -ERR bad login"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs::RecordingResponder answers;
    answers.then(DialogAnswer::enter());
    ScriptedMailServer popServer(c.replies, c.untrusted ? testCertificates().untrusted : testCertificates().server);
    ScriptedMailServer smtp({"220 ready"});
    fillSession(popServer.address(), smtp.address());
    std::string folder = data.path();
    EXPECT_EQ(EMAILSTART(folder), 0);
    // Reading the commands after the connection has ended shows that nothing followed STLS once
    // the certificate was refused.
    if (c.untrusted) popServer.waitForClose();
    EXPECT_EQ(popServer.commands(), c.commands);
    // The POP3 check comes first, and its failure must keep the client from contacting the SMTP
    // server.
    EXPECT_EQ(smtp.connections(), 0);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text.toStdString().rfind(c.message, 0), 0u) << answers.shown()[0].text.toStdString();
  }
}

TEST_F(MailSendTest, ALineBreakInAHeaderTextStopsTheMessageBeforeAnythingIsSent) {
  // Texts from the session are checked by EMAILSTART before it connects. The recipient's address
  // and name are known only to EMAILHEADER, when MAIL FROM has already gone out, so those two
  // cases set reachesHeader and end with RSET. The from address holds no line break: its ">" would
  // close the address early and turn the rest into a parameter of MAIL FROM. The name is built
  // with length 4 to keep its zero byte.
  const struct {
    const char* name;
    void (*spoil)(MailSession&, std::string& to, std::string& toName);
    const char* message;
    bool reachesHeader;
  } cases[] = {
      {"subject", [](MailSession& s, std::string&, std::string&) { s.Subject = "Report\r\nBcc: all@x.com"; },
       "Mail Error: invalid character in Subject", false},
      {"from address", [](MailSession& s, std::string&, std::string&) { s.FromAddress = "a@x.com> SIZE=1"; },
       "Mail Error: invalid character in SMTP From Address", false},
      {"to address", [](MailSession&, std::string& to, std::string&) { to = "a@x.com>\r\nRCPT TO: <b@y.com"; },
       "Mail Error: invalid character in To E-Mail Address", true},
      {"recipient's name", [](MailSession&, std::string&, std::string& name) { name = std::string("An\0n", 4); },
       "Mail Error: invalid character in the recipient's name", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs::RecordingResponder answers;
    answers.then(DialogAnswer::enter());
    pop = acceptingPop3();
    server = std::make_unique<ScriptedMailServer>(Lines{"220 ready", "250 mail", "250 sender ok", "250 reset"});
    fillSession(pop->address(), server->address());
    std::string to = "a@x.com", name = "Ann", mailer = "Lakeside Books";
    c.spoil(mailSession(), to, name);
    std::string folder = data.path();
    if (c.reachesHeader) {
      ASSERT_EQ(EMAILSTART(folder), 1);
      EXPECT_EQ(EMAILHEADER(to, 1, mailer, name, 0), 0);
      EMAILABORT();
      ASSERT_TRUE(server->waitForCommand("RSET"));
      // No RCPT TO appears, so the text was refused before any recipient was sent.
      EXPECT_EQ(withoutHostName(server->commands()), (Lines{"EHLO", kFrom, "RSET"}));
    } else {
      EXPECT_EQ(EMAILSTART(folder), 0);
      // Connections are never negative, so a sum of 0 means that neither server was contacted.
      EXPECT_EQ(pop->connections() + server->connections(), 0);
    }
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text.toStdString(), c.message);
  }
}

TEST_F(MailSendTest, NamesAndSubjectsBeyondAsciiGoAsEncodedWords) {
  // The script stops at the 354: the headers are sent after it, and the message is aborted before
  // a closing dot could need a reply.
  ASSERT_EQ(start({"220 ready", "250 mail", "250 sender ok", "250 ok", "354 go ahead"}), 1);
  // Set after start, because start fills the session anew.
  mailSession().Subject = "Bilan \xe9t\xe9";
  std::string to = "a@x.com", name = "Jos\xe9", mailer = "Lakeside Books";
  ASSERT_EQ(EMAILHEADER(to, 1, mailer, name, 0), 1);
  EMAILABORT();
  // Once DATA is accepted, RSET would be read as message text, so the abort shows as a closed
  // connection.
  ASSERT_TRUE(server->waitForClose());
  // The Windows-1252 byte E9 becomes C3 A9 in UTF-8 before the base64 step, so the name's 4 bytes
  // turn into 5 and encode as "Sm9zw6k=".
  EXPECT_TRUE(holds(server->data(), "To: =?UTF-8?B?Sm9zw6k=?= <a@x.com>"));
  EXPECT_TRUE(holds(server->data(), "Subject: =?UTF-8?B?QmlsYW4gw6l0w6k=?="));
}

}  // namespace
}  // namespace brisko::mail::testing
