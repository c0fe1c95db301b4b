// E-mail from the shell: the "E-Mail Settings" dialog over the configuration's mail fields,
// and the main window's "E-Mail Data Files" command.
#pragma once

#include <string>

namespace brisko::shell {

// EMAILINIT with the first recent address, `subject`, `yourName` and the configuration's mail
// fields; on "&OK" every field comes back into the configuration record (the POP3 password
// field always blank). True on "&OK". A `to` given takes the place of the recent address.
bool AskMailSettings(const std::string& subject, const std::string& yourName, std::string* to = nullptr);

// Mails the program's data files: saves all, asks for the settings, dials when a dial-up entry
// is chosen, sends and hangs up again; the data files are open again afterwards.
void MailDataFiles(const std::string& yourName);

// The menu item: a beep while the shell is busy, else MailDataFiles with company line 1.
void EMailData_Click();

}  // namespace brisko::shell
