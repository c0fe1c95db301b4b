// The e-mail run over the library's mail session, once its settings dialog was confirmed:
// one message to each included name with an address, in one SMTP session.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "labels/label_layout.h"

namespace brisko {

// The sender's lines after "From:", at their stored widths (60, 40, 40).
struct MailSender {
  std::string yourName, replyAddress, fromAddress;
};

// The body of one message: "To:", the address block, the code or memo line, the text between
// two rules of 70 dashes, and "From:" with the sender's lines (the from address only when it
// differs from the reply address).
std::vector<std::string> messageLines(const LabelLines& lines, const std::vector<std::string>& text,
                                      const MailSender& sender);

struct MailRunResult {
  int sent = 0;
  bool aborted = false;  // a step failed: the session was given up (EMAILABORT)
};

struct MailRunJob {
  std::string dataPath;
  SourceKind source = SourceKind::EnteredNames;
  LabelLineOptions lines;
  MailSender sender;
  std::vector<std::string> text;  // the message's lines as sent
  int connection = 0;             // dial-up entry; 0 or below none
};

// Dials when a connection is chosen, opens the session (EMAILSTART), sends each message
// (EMAILHEADER, the body, EMAILENDSTMBODY), ends the session (EMAILSEND) and hangs up what it
// dialled. A failing step gives the session up and ends the run; messages already accepted
// stay sent. `progress` gets the count box's texts.
MailRunResult sendMailRun(const std::vector<LabelNameRec>& names, const MailRunJob& job,
                          const std::function<void(const std::string&)>& progress = {});

}  // namespace brisko
