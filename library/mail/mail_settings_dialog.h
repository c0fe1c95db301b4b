// The "E-Mail Settings" dialog of EMAILINIT: the connection, the sender's and servers'
// settings, the POP3 password with "Save Password", the recipient and subject of this message.
// Its controls carry names a UI script can reach (screen "EMailSettings").
#pragma once

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "library/mail/mail_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace brisko::mail {

struct SettingsShown {
  SettingsBoxes boxes;
  std::vector<std::string> dialUpEntries;
  int connection = 0;  // the stored number
  bool savePassword = false;
  bool carbonCopy = false;
  bool multipleAddresses = false;
};

class MailSettingsDialog : public QDialog {
 public:
  // `fontSize` 0: the library's dialog font size for this screen.
  MailSettingsDialog(const SettingsShown& shown, QWidget* owner, int fontSize = 0);

  SettingsBoxes boxes() const;
  int connection() const;
  bool savePassword() const;
  bool carbonCopy() const;

  QLineEdit* box(SettingsBox which) const;

 private:
  void OkBtn_Click();

  QComboBox* ConnectionLst = nullptr;
  QLineEdit* YourNameTxt = nullptr;
  QLineEdit* SmtpServerTxt = nullptr;
  QLineEdit* FromAddressTxt = nullptr;
  QLineEdit* ReplyAddressTxt = nullptr;
  QLineEdit* Pop3ServerTxt = nullptr;
  QLineEdit* Pop3LoginTxt = nullptr;
  QLineEdit* Pop3PasswordTxt = nullptr;
  QCheckBox* SavePasswordChk = nullptr;
  QLineEdit* ToTxt = nullptr;
  QLineEdit* SubjectTxt = nullptr;
  QCheckBox* CarbonCopyChk = nullptr;
};

}  // namespace brisko::mail

// Shows the dialog over the caller's settings; on "&OK" (answer 1) every argument comes back
// at its fixed width, `pop3Password` always empty (a ticked "Save Password" keeps the password
// in the user's keyring or private file instead), `yourName` only when `to` came in as "5"
// (several recipients). "&Abort" (answer 0) changes nothing. The confirmed settings and the
// typed password stay in the process's mail state for sending.
std::int32_t EMAILINIT(QWidget* owner, std::string& to, std::string& subject, std::string& yourName,
                       std::int16_t& connection, std::string& smtpServer, std::string& replyAddr,
                       std::string& fromAddr, std::int16_t& carbonCopy, std::string& pop3Server,
                       std::string& pop3Login, std::string& pop3Password);
