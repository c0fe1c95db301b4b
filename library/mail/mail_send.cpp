/*
 * Sends mail over SMTP as a series of calls sharing one session: EMAILSTART tests the POP account,
 * connects, secures, logs in and names the sender; EMAILHEADER names the recipients and opens the
 * message; the print routines add body lines; and an end routine closes it. EMAILSEND or
 * EMAILABORT then ends the connection. The session holds the connection, the last reply and the
 * log of sent mail, so calls must come in this order. Most steps send a line and read its reply,
 * and error messages quote the last reply.
 */
#include "library/mail/mail_send.h"

#include <string_view>
#include <vector>

#include "library/dialogs/message_box.h"
#include "library/frame/program_prefix.h"
#include "library/mail/mail_connection.h"
#include "library/mail/mail_session.h"
#include "library/mail/mail_text.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::mail {

namespace {

struct Capabilities {
  bool pipelining = false;
  bool startTls = false;
  bool auth = false;
  bool plain = false;
  bool login = false;
};

// Raises the words to capitals for the comparisons. "=" splits as well, so "AUTH=LOGIN PLAIN"
// gives AUTH, LOGIN and PLAIN like the form with a blank.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text) {
    if (c == ' ' || c == '=') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

Capabilities capabilitiesOf(const std::vector<std::string>& lines) {
  Capabilities caps;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first four characters are the reply code and its separator, as in "250-"; a shorter line
    // has nothing to offer.
    if (lines[i].size() < 4) continue;
    const std::vector<std::string> w = words(std::string_view(lines[i]).substr(4));
    for (const std::string& word : w) {
      if (word.find("PIPELINING") != std::string::npos) caps.pipelining = true;
    }
    if (i == 0 || w.empty()) continue;  // the first line greets
    if (w[0] == "STARTTLS") caps.startTls = true;
    if (w[0] == "AUTH") {
      caps.auth = true;
      for (const std::string& m : w) {
        caps.plain |= m == "PLAIN";
        caps.login |= m == "LOGIN";
      }
    }
  }
  return caps;
}

// Reads on until the last line of a multi-line reply, so that no leftover line is taken for the
// answer to the next command. LastReply keeps the first line only, and is cleared beforehand so
// that silence does not show an older reply.
bool readWholeReply(std::vector<std::string>* lines) {
  MailSession& s = mailSession();
  s.LastReply.clear();
  if (!s.Smtp) return false;
  std::string line;
  if (!s.Smtp->readLine(line)) return false;
  s.LastReply = line;
  if (lines) lines->push_back(line);
  while (replyContinues(line)) {
    if (!s.Smtp->readLine(line)) return false;
    if (lines) lines->push_back(line);
  }
  return true;
}

// EHLO, or HELO when EHLO is refused; the capabilities come from EHLO's answer.
bool greet(const std::string& me, Capabilities& caps) {
  MailSession& s = mailSession();
  std::vector<std::string> lines;
  if (!sendSmtpLine("EHLO " + me) || !readWholeReply(&lines)) return false;
  if (SMTPREPLYOK(s.LastReply)) {
    caps = capabilitiesOf(lines);
  } else {
    // A server that only knows HELO is treated as offering nothing: no STARTTLS, no log-in, no
    // pipelining.
    caps = {};
    if (!sendSmtpLine("HELO " + me) || !smtpReplyAccepted()) return false;
  }
  s.Pipelining = caps.pipelining;
  return true;
}

bool expect(const std::string& line, int code) {
  return sendSmtpLine(line) && readWholeReply(nullptr) && replyCode(mailSession().LastReply) == code;
}

// PLAIN is used when offered, and also when neither method was named; LOGIN only when it is the
// only one of the two. The log-in uses the POP3 account's name and password.
bool logIn(const Capabilities& caps) {
  MailSession& s = mailSession();
  const std::string login = trimText(s.Pop3Login);
  auto b64 = [](const std::string& t) {
    return base64(ConstBytes(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()));
  };
  if (caps.plain || !caps.login) {
    // The encoded text is a zero byte, the login, a zero byte and the password. The first zero
    // needs the counted constructor, since a literal "\0" would make an empty string.
    return sendSmtpLine("AUTH PLAIN " + b64(std::string(1, '\0') + login + '\0' + s.Pop3Password)) &&
           smtpReplyAccepted();
  }
  // The server asks with 334 for the login and again for the password, so each step waits for its
  // prompt.
  return expect("AUTH LOGIN", 334) && expect(b64(login), 334) && sendSmtpLine(b64(s.Pop3Password)) &&
         smtpReplyAccepted();
}

bool mailFrom() { return sendSmtpLine("MAIL FROM: <" + trimText(mailSession().FromAddress) + ">") && smtpReplyAccepted(); }

void say(const std::string& text) { MBPLAINMSG(text); }

// The first field that could break a header line, by its name in the settings dialog.
struct Checked {
  const char* what;
  std::string text;
  bool address;
};

// Stops at the first bad field and names it, so one message is shown at most.
bool textsAreSafe(const std::vector<Checked>& fields) {
  for (const Checked& f : fields) {
    if (f.address ? isSafeAddress(f.text) : isSafeHeaderText(f.text)) continue;
    say(std::string("Mail Error: invalid character in ") + f.what);
    return false;
  }
  return true;
}

// Gives up the whole connection, whereas mailError leaves it open.
std::int32_t startFailed(const std::string& reason) {
  say("Mail Start Error: " + reason);
  closeSmtp();
  return 0;
}

std::int32_t mailError() {
  say("Mail Error: " + lastReplyText());
  return 0;
}

// An empty command only reads, which is how the server's greeting is fetched.
bool popReply(MailConnection& pop, const std::string& command, std::string& reply) {
  if (!command.empty() && !pop.sendLine(command)) return false;
  return pop.readLine(reply) && reply.rfind("+OK", 0) == 0;
}

// Ends a message with "."; when accepted the recipient goes into sent.txt.
std::int32_t endMessage(bool trimmed) {
  MailSession& s = mailSession();
  if (!sendSmtpLine(".") || !smtpReplyAccepted()) return mailError();
  // EMAILENDBODY records the fields through fixedText with 40, EMAILENDSTMBODY records them
  // trimmed.
  if (trimmed) {
    s.Sent.append(trimText(s.ToName), trimText(s.To));
  } else {
    s.Sent.append(fixedText(s.ToName, 40), fixedText(s.To, 40));
  }
  return 1;
}

}  // namespace

// False without a connection, so callers need no test of their own.
bool sendSmtpLine(const std::string& line) {
  MailSession& s = mailSession();
  return s.Smtp && s.Smtp->sendLine(line);
}

bool smtpReplyAccepted() { return readWholeReply(nullptr) && SMTPREPLYOK(mailSession().LastReply); }

// The log is closed along with the connection, so a later message needs a new EMAILSTART.
void closeSmtp() {
  MailSession& s = mailSession();
  s.Smtp.reset();
  s.Sent.close();
}

std::string lastReplyText() {
  const std::string& r = mailSession().LastReply;
  return r.empty() ? "no answer from the server" : r;
}

}  // namespace brisko::mail

using namespace brisko::mail;
using brisko::fixedText;
using brisko::rtrimText;
using brisko::trimText;

bool SMTPREADREPLY() { return readWholeReply(nullptr); }

bool POP3CHECK() {
  MailSession& s = mailSession();
  MailConnection pop;
  // Closes before the message box, so the server is not kept waiting while the message is on
  // screen.
  auto fail = [&pop](const std::string& why) {
    pop.close();
    MBPLAINMSG("Error testing POP account: " + why);
    return false;
  };
  const std::string login = trimText(s.Pop3Login);
  // Both go into command lines as they are, where a line break would begin another command.
  if (!isSafeHeaderText(login) || !isSafeHeaderText(s.Pop3Password)) {
    return fail("the login or password holds a line break");
  }
  const auto server = parseServer(s.Pop3Server, 110);
  if (!server) return fail("no valid POP3 server name");
  std::string why;
  if (!pop.open(*server, why)) return fail(why);
  std::string reply;
  if (!popReply(pop, "", reply)) return fail(reply);
  // On a plain connection STLS must succeed before USER and PASS are sent; there is no fallback to
  // an open password.
  if (!pop.encrypted()) {
    if (!popReply(pop, "STLS", reply)) {
      return fail("the server offers no secure connection (STLS), so the password was not sent");
    }
    if (!pop.startTls(why)) return fail(why);
  }
  // QUIT has to be answered with +OK too, or the test fails.
  for (const std::string& command : {"USER " + login, "PASS " + s.Pop3Password, std::string("QUIT")}) {
    if (!popReply(pop, command, reply)) return fail(reply.empty() ? "no answer from the server" : reply);
  }
  pop.close();
  return true;
}

// Order matters: texts and POP account are checked before the SMTP server is contacted, TLS comes
// before the log-in, and the sender is named last. A failure after the server name is parsed
// closes the connection again.
std::int32_t EMAILSTART(std::string& dataFolder) {
  MailSession& s = mailSession();
  closeSmtp();
  if (!textsAreSafe({{"Your Name", trimText(s.YourName), false},
                     {"Subject", trimText(s.Subject), false},
                     {"SMTP From Address", trimText(s.FromAddress), true},
                     {"Your Reply Address", trimText(s.ReplyAddress), true}})) {
    return 0;
  }
  if (!POP3CHECK()) return 0;
  s.Pipelining = false;
  const std::string host = trimText(s.SmtpServer);
  const auto server = parseServer(host, 25);
  if (!server) return startFailed("Error connecting to: " + host);
  s.Smtp = std::make_unique<MailConnection>();
  std::string why;
  if (!s.Smtp->open(*server, why)) return startFailed("Error connecting to: " + host + " (" + why + ")");
  if (!smtpReplyAccepted()) return startFailed("Mailhost error: " + lastReplyText());
  const std::string me = s.Smtp->clientName();
  Capabilities caps;
  if (!greet(me, caps)) return startFailed(lastReplyText());
  if (!s.Smtp->encrypted() && caps.startTls) {
    if (!sendSmtpLine("STARTTLS") || !smtpReplyAccepted()) return startFailed(lastReplyText());
    if (!s.Smtp->startTls(why)) return startFailed(why);
    // What was offered before TLS no longer counts, so the server is greeted again and caps is
    // replaced; AUTH may appear only now.
    if (!greet(me, caps)) return startFailed(lastReplyText());
  }
  bool loggedIn = false;
  // Without encryption the log-in is skipped and MAIL FROM is tried without it.
  if (caps.auth && s.Smtp->encrypted()) {
    if (!logIn(caps)) return startFailed(lastReplyText());
    loggedIn = true;
  }
  if (!mailFrom()) {
    // 530 asks for a log-in, which can happen when the greeting did not mention AUTH. It is tried
    // once; after a log-in that already succeeded, a 530 is final.
    if (replyCode(s.LastReply) != 530 || loggedIn) return startFailed(lastReplyText());
    if (!s.Smtp->encrypted()) {
      return startFailed("the server asks for a log-in, which is only sent over a secure connection");
    }
    if (!logIn(caps) || !mailFrom()) return startFailed(lastReplyText());
  }
  // Reached only once the sender is accepted, so a failed start creates no log.
  s.Sent.create(dataFolder);
  return 1;
}

// Starts with the recipients because MAIL FROM has already been sent, by EMAILSTART or, for a
// further message, by EMAILENDSTMBODY.
std::int32_t EMAILHEADER(std::string& to, std::int16_t programId, std::string& mailerText,
                         std::string& toName, std::int32_t withAttachments) {
  MailSession& s = mailSession();
  // Callers' texts may come from zero-filled record fields.
  const std::string toText = trimText(rtrimText(to)).substr(0, 40);
  s.To = fixedText(toText, 40);
  s.ToName = fixedText(rtrimText(toName), 40);
  std::string first = toText;
  std::string second;
  if (const std::size_t semi = toText.find(';'); semi != std::string::npos) {
    first = trimText(toText.substr(0, semi));
    second = trimText(toText.substr(semi + 1));
  }
  const std::string yourName = trimText(s.YourName);
  const std::string reply = trimText(s.ReplyAddress);
  const std::string name = trimText(s.ToName);
  const std::string mailer = trimText(rtrimText(mailerText));
  if (!textsAreSafe({{"To E-Mail Address", first, true},
                     {"To E-Mail Address", second, true},
                     {"the recipient's name", name, false},
                     {"the mailer text", mailer, false}})) {
    return 0;
  }
  if (!s.Smtp) return mailError();

  std::vector<std::string> recipients = {first};
  if (!second.empty()) recipients.push_back(second);
  if (s.CarbonCopy == 1) recipients.push_back(reply);
  for (const std::string& r : recipients) {
    // With pipelining the commands go out without waiting and the replies are read afterwards in
    // the same order. Two recipients then mean two replies below, followed by the one to DATA.
    if (!sendSmtpLine("RCPT TO: <" + r + ">")) return mailError();
    if (!s.Pipelining && !smtpReplyAccepted()) return mailError();
  }
  if (!sendSmtpLine("DATA")) return mailError();
  if (s.Pipelining) {
    for (std::size_t i = 0; i < recipients.size(); ++i) {
      if (!smtpReplyAccepted()) return mailError();
    }
  }
  // Only 354 lets the text begin; another code would mean the header lines were read as commands.
  if (!readWholeReply(nullptr) || replyCode(s.LastReply) != 354) return mailError();

  const std::string prefix = PROGPREFIX(programId);
  std::vector<std::string> header = {
      "Reply-To: " + mailbox(yourName, reply),
      "From: " + mailbox(yourName, trimText(s.FromAddress)),
      "To: " + mailbox(name, first),
  };
  if (!second.empty()) header.push_back("To: <" + second + ">");
  if (s.CarbonCopy == 1) header.push_back("Cc: " + mailbox(yourName, reply));
  header.push_back("Subject: " + encodedHeaderText(trimText(s.Subject)));
  header.push_back("Date: " + MAILDATEHEADER());
  header.push_back("X-Mailer: " + encodedHeaderText(mailer) + " - " + prefix);
  if (withAttachments != 0) {
    // Opens the multipart body with a short text part. It is not closed here: EMAILBIN2MIME adds
    // the files and the final boundary.
    header.insert(header.end(), {"MIME-Version: 1.0",
                                 std::string("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"",
                                 "",
                                 std::string("--") + kBoundary,
                                 "Content-Type: text/plain; charset=\"us-ascii\"",
                                 "Content-Transfer-Encoding: 7bit",
                                 "",
                                 prefix + " data files are attached"});
  }
  // Ends the header, or with attachments the text part, whose own header ended further up.
  header.push_back("");
  for (const std::string& line : header) {
    if (!sendSmtpLine(line)) return mailError();
  }
  return 1;
}

void EMAILPRINTTEXT(std::string& line) {
  // A line break inside the text starts a new body line, each guarded like the others, so no
  // text can end the message early.
  const std::string text = rtrimText(line);
  std::size_t start = 0;
  for (;;) {
    const std::size_t brk = text.find_first_of("\r\n", start);
    // The result is not looked at; a lost connection shows when the closing dot fails.
    sendSmtpLine(dotStuffed(std::string_view(text).substr(start, brk == std::string::npos ? std::string::npos : brk - start)));
    if (brk == std::string::npos) return;
    // CR LF counts as one break, so "A\r\nB" sends two lines and not an empty one between them.
    start = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
  }
}

void EMAILPRINTIFNOTNULL(std::string& line) {
  if (!trimText(line).empty()) EMAILPRINTTEXT(line);
}

// An n of 0 or less sends an empty line.
void EMAILPRINTLINE(std::int32_t n) {
  std::string line(static_cast<std::size_t>(n > 0 ? n : 0), '-');
  EMAILPRINTTEXT(line);
}

std::int32_t EMAILENDBODY() { return endMessage(false); }

// Made for several messages over one connection: after the dot it names the sender again, so the
// next EMAILHEADER can follow at once. The result is fixed before that, and a refusal of the new
// MAIL FROM does not change it.
std::int32_t EMAILENDSTMBODY() {
  const std::int32_t ended = endMessage(true);
  mailFrom();
  return ended;
}

// Reads the answer to QUIT before closing but returns 1 whatever it says, since each message was
// already judged at its own dot.
std::int32_t EMAILSEND() {
  sendSmtpLine("QUIT");
  readWholeReply(nullptr);
  closeSmtp();
  return 1;
}

// Does not wait for the answer to RSET; sendLine has handed the bytes over before the connection
// is dropped.
void EMAILABORT() {
  sendSmtpLine("RSET");
  closeSmtp();
}
