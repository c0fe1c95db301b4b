// The password entry: a prompt, a masked box of ten characters, "&OK" and "&Cancel".
#pragma once

#include <optional>
#include <string>

#include <QtWidgets/QDialog>

class QLineEdit;

class PasswordDialog : public QDialog {
 public:
  PasswordDialog(QWidget* owner, const std::string& prompt);
  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
};

// Shows the entry over `owner` (logged and answered by responders as a "password" dialog, the
// typed text never logged). The entry in Windows-1252, at most ten characters, on "&OK";
// nothing on "&Cancel" or close. Afterwards the owner is painted and takes the focus.
std::optional<std::string> PWDDIALOG(QWidget* owner, const std::string& prompt);
