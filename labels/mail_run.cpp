/*
 * Sends one message per included name with an address, all within one mail session. sendMailRun
 * opens the session, has each body put together by messageLines and passes it on line by line,
 * then closes the session. The library calls depend on this order, and a failed connect, start or
 * header leaves through giveUp.
 */
#include "labels/mail_run.h"

#include "library/mail/dial_up_connect.h"
#include "library/mail/mail_send.h"
#include "labels/selection.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko {

namespace {

// What the library writes into the header's mailer line.
constexpr const char* kMailerText = "Brisko Label Printing 3.8";
constexpr int kLabelProgramId = 5;

bool blank(const std::string& s) { return trimText(s).empty(); }

}  // namespace

std::vector<std::string> messageLines(const LabelLines& lines, const std::vector<std::string>& text,
                                      const MailSender& sender) {
  std::vector<std::string> out = {"To:"};
  for (int i = 1; i <= 4; ++i) {
    if (!blank(lines[i])) out.push_back(lines[i]);
  }
  if (!lines[0].empty()) {
    out.push_back("");
    out.push_back(lines[0]);
  }
  const std::string rule(70, '-');
  out.push_back(rule);
  out.push_back("");
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(rule);
  out.push_back("From:");
  if (!blank(sender.yourName)) out.push_back(sender.yourName);
  if (!blank(sender.replyAddress)) out.push_back(sender.replyAddress);
  // Both are brought to 40 characters first, so an address padded with blanks equals the same
  // address without them and is not listed twice.
  if (!blank(sender.fromAddress) && fixedText(sender.fromAddress, 40) != fixedText(sender.replyAddress, 40)) {
    out.push_back(sender.fromAddress);
  }
  for (std::string& l : out) l = rtrimText(l);
  return out;
}

MailRunResult sendMailRun(const std::vector<LabelNameRec>& names, const MailRunJob& job,
                          const std::function<void(const std::string&)>& progress) {
  const auto say = [&progress](const std::string& s) {
    if (progress) progress(s);
  };
  MailRunResult result;
  bool dialled = false;
  // The returned result keeps the count reached so far, so an aborted run can still report
  // messages sent.
  const auto giveUp = [&] {
    if (dialled) EMAILHANGUP();
    EMAILABORT();
    result.aborted = true;
    return result;
  };
  if (job.connection > 0) {
    const std::int32_t c = EMAILCONNECT();
    if (c == 0) return giveUp();
    // Only a return of 1 makes this run hang up at its end; other nonzero values go on without
    // that duty.
    dialled = c == 1;
  }
  std::string folder = job.dataPath;
  if (EMAILSTART(folder) == 0) return giveUp();
  say("Connected...");
  for (const LabelNameRec& name : names) {
    if (!name.included() || !hasMailAddress(name)) continue;
    const LabelLines lines = BuildLabelLines(name, job.source, job.lines);
    std::string to = name.Email, mailer = kMailerText, toName = lines[1];
    if (EMAILHEADER(to, kLabelProgramId, mailer, toName, 0) == 0) return giveUp();
    for (std::string line : messageLines(lines, job.text, job.sender)) EMAILPRINTTEXT(line);
    ++result.sent;
    say("Sending number " + std::to_string(result.sent));
    EMAILENDSTMBODY();
  }
  EMAILSEND();
  if (dialled) EMAILHANGUP();
  return result;
}

}  // namespace brisko
