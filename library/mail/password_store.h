// Where "Save Password" keeps the POP3 password, keyed by POP3 server and login: the user's
// keyring when a Secret Service answers on the session bus, else a file only the user may
// read (mode 0600) in the user's config folder. Never in a data folder's files.
// BRISKO_PASSWORD_STORE=file skips the keyring.
#pragma once

#include <string>

namespace brisko::mail {

// The kept password, "" when there is none. Texts in Windows-1252.
std::string storedPassword(const std::string& server, const std::string& login);
// Keeps the password; false when neither the keyring nor the file could take it.
bool savePassword(const std::string& server, const std::string& login, const std::string& password);
// Drops a kept password from both places.
void forgetPassword(const std::string& server, const std::string& login);

// The file the passwords go to without a keyring.
std::string passwordFilePath();

}  // namespace brisko::mail
