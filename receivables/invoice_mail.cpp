/*
 * Writes invoices as plain text mail and sends them, or a batch of prepared statement messages,
 * through the mail library. An invoice goes from EInvoice through invoiceMailBody to
 * mailPlainDocument, which asks for the settings, dials if the configuration wants it, sends and
 * hangs up. A batch shares one connection and one mail session, and reports to its caller whether
 * a line was dialled. The library calls keep a fixed order: connect, start, then header, text and
 * end of body for a message, and last the sending.
 */
#include "receivables/invoice_mail.h"

#include <QtCore/QTime>

#include "library/dialogs/message_box.h"
#include "library/mail/dial_up_connect.h"
#include "library/mail/mail_send.h"
#include "receivables/invoice_layout.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/shell_globals.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::receivables {

// Takes the six heading lines and leaves out the seventh, which is the footer.
std::vector<std::string> mailHeading(const std::array<std::string, ReceivablesCfgRec::kHeadings>& headings,
                                     const char* title, const std::string& company) {
  std::vector<std::string> body;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!trimText(headings[i]).empty()) body.push_back(headings[i]);
  }
  // Tested before the dashes are added, which would keep the body from ever being empty.
  if (body.empty()) body = {title, "", company};
  body.push_back(std::string(60, '-'));
  return body;
}

// Takes pointers so that the texts are not copied into the list; they must live until the call
// returns.
void addAddressLines(std::vector<std::string>& body, std::initializer_list<const std::string*> lines) {
  for (const std::string* part : lines) {
    if (!trimText(*part).empty()) body.push_back(*part);
  }
}

std::vector<std::string> invoiceMailBody(const ReceivablesCfgRec& cfg, const InvoiceDocument& doc,
                                         const std::string& footer) {
  std::vector<std::string> body = mailHeading(cfg.InvoiceHeadings, "INVOICE", cfg.CompanyName);
  const std::string dashes(60, '-');
  body.push_back("Invoice Date: " + doc.invoiceDate);
  body.push_back("Invoice Number: " + doc.number);
  body.push_back("DUE DATE: " + doc.dueDate);
  body.push_back("Customer Code: " + doc.customerCode);
  addAddressLines(body, {&doc.name1, &doc.name2, &doc.street, &doc.cityStZip});
  if (cfg.InvPrintMemo != 0) body.push_back(doc.memo);
  body.push_back(dashes);
  for (const InvoicePrintLine& line : doc.lines) {
    body.push_back("Reference Number: " + line.reference);
    body.push_back("Description: " + line.description);
    body.push_back("Amount: " + invoiceAmountText(line.amount));
    body.push_back(dashes);
  }
  // The last invoice line has already closed with dashes, so a double row sets off the totals.
  body.push_back(dashes);
  body.push_back("Sub-Total: " + invoiceAmountText(doc.subTotal));
  body.push_back("Tax: " + invoiceAmountText(doc.tax));
  body.push_back("INVOICE TOTAL: " + invoiceAmountText(doc.total));
  body.push_back("");
  if (!trimText(footer).empty()) body.push_back(footer);
  body.push_back("");
  // Done last, over the whole body, so that blanks at the end of fixed-length fields and headings
  // do not reach the mail.
  for (std::string& line : body) line = rtrimText(line);
  return body;
}

// True only when the session start, the header and the end of the body each return 1. Cancelling
// the settings or failing to connect returns before the message box is shown, so there is nothing
// to close.
bool mailPlainDocument(const std::string& subject, const std::string& sending, const std::string& toAddress,
                       const std::string& toName, const std::vector<std::string>& body) {
  shell::ShellGlobals& g = shell::shellGlobals();
  // The dialog wants a recipient: it shows the customer's, which the user may correct.
  std::string to = rtrimText(toAddress);
  const std::string company = trimText(ReceivablesCfgRec::fromBytes(g.Config.raw()).CompanyName);
  if (!shell::AskMailSettings(subject, company, &to)) return false;
  to = trimText(to);
  std::int32_t dialled = 0;
  if (g.Config.integer(shell::CfgInt::ConnectionIndex) >= 1) {
    dialled = EMAILCONNECT();
    if (dialled == 0) return false;
  }
  shell::ShowMsg(sending, 4);
  std::string folder = g.DataPath;
  std::string sender = company;
  std::string name = toName;
  // The header is tried only if the session started; a failure of either leads to EMAILABORT
  // instead of a send.
  bool sent = EMAILSTART(folder) == 1 && EMAILHEADER(to, g.ProgramId, sender, name, 0) == 1;
  if (sent) {
    for (std::string line : body) EMAILPRINTTEXT(line);
    sent = EMAILENDBODY() == 1;
    EMAILSEND();
  } else {
    EMAILABORT();
  }
  MBCLOSEMSGBOX();
  // Only a result of 1 is hung up here; another non-zero result counts as connected but leaves the
  // line as it is.
  if (dialled == 1) EMAILHANGUP();
  return sent;
}

// Returns -1 when connecting, starting or a header fails, even if earlier messages were accepted,
// else the number accepted. The line is not hung up here: dialled tells the caller that one was
// opened, also when -1 comes back.
int sendStatementMails(const std::vector<MailMessage>& messages, bool& dialled,
                       const std::function<bool(int sent)>& progress) {
  shell::ShellGlobals& g = shell::shellGlobals();
  dialled = false;
  if (messages.empty()) return 0;
  if (g.Config.integer(shell::CfgInt::ConnectionIndex) > 0) {
    const std::int32_t connected = EMAILCONNECT();
    if (connected == 0) return -1;
    dialled = connected == 1;
  }
  std::string folder = g.DataPath;
  if (EMAILSTART(folder) != 1) return -1;
  std::string sender = trimText(ReceivablesCfgRec::fromBytes(g.Config.raw()).CompanyName);
  int sent = 0;
  for (const MailMessage& m : messages) {
    std::string to = m.to;
    std::string name = m.toName;
    if (EMAILHEADER(to, g.ProgramId, sender, name, 0) != 1) {
      EMAILABORT();
      return -1;
    }
    for (std::string line : m.body) EMAILPRINTTEXT(line);
    // A message whose body fails is not counted, but the batch goes on with the next.
    if (EMAILENDSTMBODY() == 1) ++sent;
    // Stopping ends only the loop: a stop after 3 of 10 messages still reaches EMAILSEND and
    // returns 3.
    if (progress && !progress(sent)) break;
  }
  EMAILSEND();
  return sent;
}

std::int16_t EInvoice(const InvoiceDocument& document, const std::string& emailAddress) {
  const ReceivablesCfgRec cfg = ReceivablesCfgRec::fromBytes(shell::shellGlobals().Config.raw());
  const std::string footer =
      footerText(rtrimText(cfg.InvoiceHeadings[6]), formatDate(today(), shell::shellGlobals().DateFmt),
                 formatTime(QTime::currentTime().msecsSinceStartOfDay() / 1000, "hh:mm AM/PM"));
  // The second name line stands in when the first is blank.
  const std::string name = trimText(document.name1).empty() ? trimText(document.name2) : trimText(document.name1);
  const bool sent = mailPlainDocument("INVOICE: " + trimText(document.number), "Sending Invoice...",
                                      rtrimText(emailAddress), name, invoiceMailBody(cfg, document, footer));
  return sent ? 0 : -1;
}

// Negative amounts stand in brackets: -1234.5 gives (1,234.50).
std::string invoiceAmountText(Currency value) { return formatNumber(value, "#,##0.00;(#,##0.00)"); }

}  // namespace brisko::receivables
