// The library's mail state for the process: the settings the last "E-Mail Settings" dialog
// confirmed, and the connection of the message being sent. Texts are fixed width and blank
// padded, as the dialog hands them back; the POP3 password is held only here, as typed.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "library/mail/mail_connection.h"
#include "library/mail/sent_log.h"

namespace brisko::mail {

struct MailSession {
  std::string To;            // 40
  std::string ToName;        // 40
  std::string Subject;       // 80
  std::string YourName;      // 60
  std::string SmtpServer;    // 60
  std::string ReplyAddress;  // 40
  std::string FromAddress;   // 40
  std::string Pop3Server;    // 60
  std::string Pop3Login;     // 40
  std::string Pop3Password;  // up to 20, never written anywhere from here
  std::int16_t Connection = 0;  // 0 direct, n the n-th dial-up entry
  std::int16_t CarbonCopy = 0;
  bool SavePassword = false;
  QPointer<QWidget> Owner;

  // The message under way.
  bool Pipelining = false;
  std::unique_ptr<MailConnection> Smtp;
  SentLog Sent;
  std::string LastReply;
};

MailSession& mailSession();

}  // namespace brisko::mail
