/*
 * Takes the caller's mail settings through one modal dialog and into the process's mail state.
 * EMAILINIT copies its arguments into a SettingsShown, filling gaps with placeholders and adding a
 * stored password; the dialog's constructor turns that into controls. "&OK" closes the dialog only
 * when checkSettings finds nothing to report, after which EMAILINIT reads the boxes, fills
 * mailSession() and hands values back from there. Texts are Windows-1252 outside the controls and
 * Unicode inside them, with toQt and fromQt converting at that border.
 */
#include "library/mail/mail_settings_dialog.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "library/dialogs/dialog_layout.h"
#include "library/dialogs/message_box.h"
#include "library/frame/help.h"
#include "library/frame/library_state.h"
#include "library/frame/window_utils.h"
#include "library/mail/dial_up_connect.h"
#include "library/mail/mail_session.h"
#include "library/mail/password_store.h"
#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/dialog_metrics.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/cp1252.h"

namespace brisko::mail {

namespace {

QString toQt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
std::string fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }

// As in the system's dialogs, a box reached by the keyboard or by the dialog itself has its
// text selected, so typing replaces it; a click places the caret.
class FieldBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason) selectAll();
  }
};

// Positions are in dialog units, turned into pixels by du.rect. The full width is 275 - 14 = 261,
// which leaves a margin of 7 on both sides.
constexpr int kLabelLeft = 7;
constexpr int kLabelWidth = 86;
constexpr int kBoxLeft = 95;
constexpr int kBoxWidth = 172;
constexpr int kFullWidth = 275 - 2 * kLabelLeft;

}  // namespace

MailSettingsDialog::MailSettingsDialog(const SettingsShown& shown, QWidget* owner, int fontSize) : QDialog(owner) {
  setObjectName(QStringLiteral("EMailSettings"));
  setWindowTitle(QStringLiteral("E-Mail Settings"));
  QFont face = dialogs::dialogFont(fontSize > 0 ? fontSize : DLGFONTSIZE());
  face.setBold(false);  // the dialogs' face, not bold here
  setFont(face);
  if (!libraryState().programIcon.isNull()) setWindowIcon(libraryState().programIcon);
  // The units are measured from the dialog's own font, so setFont has to come before this line.
  const dialogs::DialogUnits du(font());

  // Controls are made with the dialog as parent, which deletes them with it. The order of creation
  // is also the Tab order, so moving a call below changes how the keyboard walks through the
  // boxes.
  auto label = [&](const char* text, int top) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setGeometry(du.rect(kLabelLeft, top, kLabelWidth, 12));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
  };
  auto field = [&](const char* name, const char* caption, int top, int limit, const std::string& text,
                   int width = kBoxWidth) {
    label(caption, top);
    auto* box = new FieldBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(limit);
    box->setText(toQt(text));
    box->setGeometry(du.rect(kBoxLeft, top, width, 12));
    return static_cast<QLineEdit*>(box);
  };
  auto check = [&](const char* name, const char* caption, int left, int top, int width, bool on) {
    auto* c = new QCheckBox(QString::fromLatin1(caption), this);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    c->setGeometry(du.rect(left, top, width, 12));
    return c;
  };

  const SettingsBoxes& b = shown.boxes;
  // The direct connection's long name needs the dialog's whole width, so the list stands
  // under its label.
  label("Connection", 4);
  ConnectionLst = new QComboBox(this);
  ConnectionLst->setObjectName(QStringLiteral("ConnectionLst"));
  // Added first to be item 0; the n-th dial-up entry is then item n, and connection() can return
  // the list's index as the number to store.
  ConnectionLst->addItem(QString::fromLatin1(kDirectConnection));
  for (const std::string& e : shown.dialUpEntries) ConnectionLst->addItem(toQt(e));
  ConnectionLst->setGeometry(du.rect(kLabelLeft, 16, kFullWidth, 14));
  // Stored texts may be padded with blanks to their fixed width. Untrimmed, a 40-character address
  // would fill its box to the limit and leave no room for typing.
  YourNameTxt = field("YourNameTxt", "Your Name", 35, 80, trimText(b.yourName));
  SmtpServerTxt = field("SmtpServerTxt", "SMTP Mail Server", 49, 60, rtrimText(b.smtpServer));
  FromAddressTxt = field("FromAddressTxt", "SMTP From Address", 63, 40, rtrimText(b.fromAddress));
  ReplyAddressTxt = field("ReplyAddressTxt", "Your Reply Address", 77, 40, rtrimText(b.replyAddress));
  Pop3ServerTxt = field("Pop3ServerTxt", "POP3 Mail Server", 91, 60, rtrimText(b.pop3Server));
  Pop3LoginTxt = field("Pop3LoginTxt", "POP3 Account/Login", 105, 40, rtrimText(b.pop3Login));
  // The password is not trimmed, as a blank may belong to it. Its box is narrower to make room for
  // "Save Password": it ends at 95 + 86 = 181, and the check box runs from 189 to 267, where the
  // other boxes end too.
  Pop3PasswordTxt = field("Pop3PasswordTxt", "POP3 Password", 119, 20, b.pop3Password, 86);
  Pop3PasswordTxt->setEchoMode(QLineEdit::Password);
  SavePasswordChk = check("SavePasswordChk", "Save Password", kBoxLeft + 94, 119, 78, shown.savePassword);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(du.rect(kLabelLeft, 136, kFullWidth, 2));
  ToTxt = field("ToTxt", "To E-Mail Address", 142, 40,
                shown.multipleAddresses ? std::string(kMultipleAddresses) : rtrimText(b.to));
  ToTxt->setEnabled(!shown.multipleAddresses);
  SubjectTxt = field("SubjectTxt", "Subject", 156, 80, rtrimText(b.subject));
  CarbonCopyChk = check("CarbonCopyChk", "Send Carbon Copies to Your Reply Address", kLabelLeft, 172, kFullWidth,
                        shown.carbonCopy);

  auto button = [&](const char* name, const char* caption, int left) {
    auto* p = new QPushButton(QString::fromLatin1(caption), this);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(du.rect(left, 201, 50, 16));
    return p;
  };
  QPushButton* ok = button("OkBtn", "&OK", 55);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  // Closing through reject makes exec answer something other than Accepted, so EMAILINIT copies
  // nothing back.
  connect(button("AbortBtn", "&Abort", 112), &QPushButton::clicked, this, &QDialog::reject);
  connect(button("HelpBtn", "&Help", 169), &QPushButton::clicked, this, [owner] {
    std::string file = "KVGEN.HLP";
    SHOWHELP(owner, file, 1, 1023);
  });

  setFixedSize(du.rect(0, 0, 275, 225).size());
  BKSCENTERWINDOW(this, owner);
  BKSSETUPMENU(this, 1, 1, 1);

  const ConnectionChoice choice = initialConnection(shown.connection, static_cast<int>(shown.dialUpEntries.size()));
  ConnectionLst->setCurrentIndex(choice.item);
  // The later tests win: a connection number out of range takes the focus before a missing
  // password, and that before the recipient. Subject stands in for a disabled To box, which cannot
  // take the focus.
  QWidget* first = shown.multipleAddresses ? SubjectTxt : ToTxt;
  if (b.pop3Password.empty()) first = Pop3PasswordTxt;
  if (choice.focusList) first = ConnectionLst;
  first->setFocus();
}

// OkBtn_Click uses the result without a null test, so a new SettingsBox value needs its case here.
QLineEdit* MailSettingsDialog::box(SettingsBox which) const {
  switch (which) {
    case SettingsBox::Pop3Server: return Pop3ServerTxt;
    case SettingsBox::Pop3Login: return Pop3LoginTxt;
    case SettingsBox::Pop3Password: return Pop3PasswordTxt;
    case SettingsBox::SmtpServer: return SmtpServerTxt;
    case SettingsBox::FromAddress: return FromAddressTxt;
    case SettingsBox::ReplyAddress: return ReplyAddressTxt;
    case SettingsBox::YourName: return YourNameTxt;
    case SettingsBox::To: return ToTxt;
    case SettingsBox::Subject: return SubjectTxt;
  }
  return nullptr;
}

// Reads the controls as they stand, a disabled To box included; it works after exec has returned,
// as long as the dialog object lives.
SettingsBoxes MailSettingsDialog::boxes() const {
  SettingsBoxes b;
  b.yourName = fromQt(YourNameTxt->text());
  b.smtpServer = fromQt(SmtpServerTxt->text());
  b.fromAddress = fromQt(FromAddressTxt->text());
  b.replyAddress = fromQt(ReplyAddressTxt->text());
  b.pop3Server = fromQt(Pop3ServerTxt->text());
  b.pop3Login = fromQt(Pop3LoginTxt->text());
  b.pop3Password = fromQt(Pop3PasswordTxt->text());
  b.to = fromQt(ToTxt->text());
  b.subject = fromQt(SubjectTxt->text());
  return b;
}

int MailSettingsDialog::connection() const { return ConnectionLst->currentIndex(); }
bool MailSettingsDialog::savePassword() const { return SavePasswordChk->isChecked(); }
bool MailSettingsDialog::carbonCopy() const { return CarbonCopyChk->isChecked(); }

// Reports one problem for each click and leaves the dialog open, so the user works through them in
// checkSettings' order.
void MailSettingsDialog::OkBtn_Click() {
  if (const auto problem = checkSettings(boxes())) {
    MBPLAINMSG(problem->message);
    // This is not a mouse reason, so FieldBox selects the whole text and typing replaces the
    // rejected entry.
    box(problem->box)->setFocus(Qt::OtherFocusReason);
    return;
  }
  accept();
}

}  // namespace brisko::mail

std::int32_t EMAILINIT(QWidget* owner, std::string& to, std::string& subject, std::string& yourName,
                       std::int16_t& connection, std::string& smtpServer, std::string& replyAddr,
                       std::string& fromAddr, std::int16_t& carbonCopy, std::string& pop3Server,
                       std::string& pop3Login, std::string& pop3Password) {
  using namespace brisko::mail;
  using brisko::fixedText;
  // The field of older configuration files held the password in a form nobody can read
  // back; it is not used.
  (void)pop3Password;
  SettingsShown shown;
  shown.multipleAddresses = to == "5";
  auto orPlaceholder = [](const std::string& field, const char* placeholder) {
    return needsPlaceholder(field) ? std::string(placeholder) : field;
  };
  SettingsBoxes& b = shown.boxes;
  // The recipient gets no placeholder: an empty one stays empty until the user fills it, because
  // checkSettings refuses it. For "5" the dialog puts in its own fixed text.
  b.to = shown.multipleAddresses ? std::string() : to;
  b.yourName = orPlaceholder(yourName, Placeholders::yourName);
  b.subject = orPlaceholder(subject, Placeholders::subject);
  b.pop3Login = orPlaceholder(pop3Login, Placeholders::pop3Login);
  b.smtpServer = orPlaceholder(smtpServer, Placeholders::smtpServer);
  b.replyAddress = orPlaceholder(replyAddr, Placeholders::address);
  b.fromAddress = orPlaceholder(fromAddr, Placeholders::address);
  b.pop3Server = orPlaceholder(pop3Server, Placeholders::pop3Server);
  // The lookup goes by server and login, so it has to follow their placeholders. A password found
  // here also ticks "Save Password"; when none is found, the box stays unticked.
  b.pop3Password = storedPassword(b.pop3Server, b.pop3Login);
  shown.savePassword = !b.pop3Password.empty();
  shown.carbonCopy = carbonCopy == 1;
  shown.connection = connection;
  RASENTRYLIST(shown.dialUpEntries);

  MailSettingsDialog dialog(shown, owner);
  // The log names the dialog and its recipient, never what the password box holds.
  brisko::dialogs::appendDialogLog(QStringLiteral("settings\tE-Mail Settings\t\t") +
                                   brisko::dialogs::escapeLogField(QString::fromStdString(
                                       brisko::cp1252ToUtf8(brisko::rtrimText(b.to)))));
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    const SettingsBoxes c = dialog.boxes();
    MailSession& s = mailSession();
    // The session is filled first and the arguments are copied from it below, so both hold the
    // same fixed-width texts.
    s.To = fixedText(c.to, 40);
    s.Subject = fixedText(c.subject, 80);
    s.YourName = fixedText(c.yourName, 60);
    s.SmtpServer = fixedText(c.smtpServer, 60);
    s.ReplyAddress = fixedText(c.replyAddress, 40);
    s.FromAddress = fixedText(c.fromAddress, 40);
    s.Pop3Server = fixedText(c.pop3Server, 60);
    s.Pop3Login = fixedText(c.pop3Login, 40);
    // Kept without padding, since added blanks would become part of the password.
    s.Pop3Password = c.pop3Password;
    s.Connection = static_cast<std::int16_t>(dialog.connection());
    s.CarbonCopy = dialog.carbonCopy() ? 1 : 0;
    s.SavePassword = dialog.savePassword();
    // A QPointer turns null when the widget is destroyed, so the session cannot keep a dangling
    // owner.
    s.Owner = owner;
    // Both calls use the confirmed server and login, not those first shown, so after a changed
    // login the earlier pair is not touched. A failed save only shows a message: the answer is
    // still 1, and the session has the password for sending.
    if (!s.SavePassword) {
      forgetPassword(c.pop3Server, c.pop3Login);
    } else if (!savePassword(c.pop3Server, c.pop3Login, c.pop3Password)) {
      MBPLAINMSG("The password could not be saved.");
    }
    // For several recipients this is the text of the disabled box, "Multiple Addresses", and no
    // longer "5".
    to = s.To;
    subject = s.Subject;
    smtpServer = s.SmtpServer;
    replyAddr = s.ReplyAddress;
    fromAddr = s.FromAddress;
    pop3Server = s.Pop3Server;
    pop3Login = s.Pop3Login;
    connection = s.Connection;
    carbonCopy = s.CarbonCopy;
    pop3Password.clear();
    // With a single recipient an edited name reaches the session but not the caller.
    if (shown.multipleAddresses) yourName = s.YourName;
  }
  // Runs after "&OK" and "&Abort" alike; the owner may be null.
  if (owner) {
    BKSWINDOWUPDATE(owner);
    owner->setFocus();
  }
  return ok ? 1 : 0;
}
