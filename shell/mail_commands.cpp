/*
 * Edits the configuration's mail fields in a dialog and mails the program's data files.
 * MailDataFiles saves the data, has AskMailSettings update the record, dials if needed, and then
 * takes the message through EMAILSTART, EMAILHEADER and EMAILBIN2MIME in that order. Each way out
 * of it calls the OpenDataFiles hook when hooks are set.
 */
#include "shell/mail_commands.h"

#include <QtWidgets/QApplication>

#include "library/mail/dial_up_connect.h"
#include "library/mail/mail_attachments.h"
#include "library/mail/mail_send.h"
#include "library/mail/mail_settings_dialog.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

bool AskMailSettings(const std::string& subject, const std::string& yourName, std::string* toGiven) {
  ShellGlobals& g = shellGlobals();
  ConfigRecord& cfg = g.Config;
  // The dialog works on local copies. Any result but 1 returns before the write-back, so Cancel
  // leaves both the record and *toGiven as they were.
  std::string to = toGiven ? *toGiven : cfg.recentTo(0);
  std::string subj = subject;
  std::string name = yourName;
  std::int16_t connection = cfg.integer(CfgInt::ConnectionIndex);
  std::int16_t carbonCopy = cfg.integer(CfgInt::CopyToReply);
  std::string smtp = cfg.text(CfgText::SmtpServer);
  std::string reply = cfg.text(CfgText::ReplyAddress);
  std::string from = cfg.text(CfgText::SenderAddress);
  std::string pop3 = cfg.text(CfgText::Pop3Server);
  std::string login = cfg.text(CfgText::Pop3Login);
  std::string password = cfg.text(CfgText::Pop3Password);
  QWidget* owner = mainWindowExists() ? &mainWindow() : nullptr;
  if (EMAILINIT(owner, to, subj, name, connection, smtp, reply, from, carbonCopy, pop3, login, password) != 1) {
    return false;
  }
  if (toGiven) {
    *toGiven = to;
  } else {
    cfg.setRecentTo(0, to);
  }
  cfg.setInteger(CfgInt::ConnectionIndex, connection);
  cfg.setInteger(CfgInt::CopyToReply, carbonCopy);
  cfg.setText(CfgText::SmtpServer, smtp);
  cfg.setText(CfgText::ReplyAddress, reply);
  cfg.setText(CfgText::SenderAddress, from);
  cfg.setText(CfgText::Pop3Server, pop3);
  cfg.setText(CfgText::Pop3Login, login);
  cfg.setText(CfgText::Pop3Password, password);
  return true;
}

void MailDataFiles(const std::string& yourName) {
  ShellGlobals& g = shellGlobals();
  if (g.Hooks) g.Hooks->SaveAllData(false);
  if (AskMailSettings("Data Files", yourName)) {
    BusyOn();
    std::int32_t dialled = 0;
    // Index 0 sends without dialling. When dialling is wanted and gives 0, nothing is sent and the
    // command ends here.
    if (g.Config.integer(CfgInt::ConnectionIndex) >= 1) {
      dialled = EMAILCONNECT();
      if (dialled == 0) {
        if (g.Hooks) g.Hooks->OpenDataFiles();
        BusyOff();
        return;
      }
    }
    std::string folder = g.DataPath;
    if (EMAILSTART(folder) == 1) {
      std::string to = g.Config.recentTo(0);
      std::string mailer = g.ClientName;
      std::string noName;
      if (EMAILHEADER(to, g.ProgramId, mailer, noName, 1) == 1) {
        // The configuration goes along as it is on disk, so it is written first; its password
        // field is always blank.
        SaveConfig();
        QWidget* owner = mainWindowExists() ? &mainWindow() : nullptr;
        EMAILBIN2MIME(g.ProgramId, folder, owner);
      } else {
        // The message was started but its header failed, so it is given up; a failed start gets no
        // such call.
        EMAILABORT();
      }
    }
    // dialled is still 0 when no dialling was asked for, so a connection made elsewhere is left
    // alone.
    if (dialled == 1) EMAILHANGUP();
  }
  // Reached after sending, after a failure and after Cancel alike.
  if (g.Hooks) g.Hooks->OpenDataFiles();
  BusyOff();
}

void EMailData_Click() {
  if (shellGlobals().IsBusy != 0) {
    QApplication::beep();
    return;
  }
  MailDataFiles(trimText(shellGlobals().Config.companyName()));
}

}  // namespace brisko::shell
