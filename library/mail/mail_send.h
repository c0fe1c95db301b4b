// Sending mail over the settings of the last confirmed "E-Mail Settings" dialog: the POP3
// log-in check, the SMTP conversation of one message or a batch, and its end or abandonment.
// Every failing step shows one plain message and answers 0. A log-in (POP3, or SMTP AUTH
// when the server asks for one) is only ever sent over TLS: STLS and STARTTLS are used
// whenever the server offers them, and ports 465 and 995 speak TLS from the first byte.
#pragma once

#include <cstdint>
#include <string>

// Logs in to the POP3 server and out again; false after "Error testing POP account: ".
bool POP3CHECK();
// Reads one whole reply of the SMTP server (its first line kept as the last reply); false when
// none came.
bool SMTPREADREPLY();

// The POP3 check, then the SMTP connection up to an accepted sender; creates sent.txt in
// `dataFolder`. 1 when a message can start, 0 after the message ("Mail Start Error: ...").
std::int32_t EMAILSTART(std::string& dataFolder);
// Recipients (`to` holds one address or two separated by ";"; the carbon copy goes to the
// reply address), DATA and the header lines. 1 when they were sent; 0 after "Mail Error: ",
// with nothing of the message sent when a text could break the header's lines.
std::int32_t EMAILHEADER(std::string& to, std::int16_t programId, std::string& mailerText,
                         std::string& toName, std::int32_t withAttachments);
// Body lines: without trailing blanks, and with a "." in front of a line that starts with one.
void EMAILPRINTTEXT(std::string& line);
void EMAILPRINTIFNOTNULL(std::string& line);
// A line of n "-".
void EMAILPRINTLINE(std::int32_t n);
// Ends the message; when the server accepts it, the recipient is listed in sent.txt.
std::int32_t EMAILENDBODY();
// Ends the message as EMAILENDBODY does and starts the next with the same sender.
std::int32_t EMAILENDSTMBODY();
// Ends the connection.
std::int32_t EMAILSEND();
// Gives up the message and the connection.
void EMAILABORT();

namespace brisko::mail {

inline constexpr char kBoundary[] = "======__BrIsKo_AcCoUnTiNg_ShArEwArE__======";

// Sends one line on the open SMTP connection; false when there is none or it broke.
bool sendSmtpLine(const std::string& line);
// Reads a reply and tells whether it is a 2xx one.
bool smtpReplyAccepted();
// Closes the SMTP connection and sent.txt without a word to the server.
void closeSmtp();
// The last reply for a message, or why there was none.
std::string lastReplyText();

}  // namespace brisko::mail
