// The one-line input box: a prompt, an edit box holding the default text (all of it selected),
// "OK" and "Cancel". Laid out in dialog units, 172 x 127.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/dialogs/dialog_request.h"

class QLineEdit;

namespace brisko::dialogs {

struct InputBoxOptions {
  QString title;
  QString prompt;
  QString defaultText;
  int maxLength = 80;
  QWidget* owner = nullptr;
  int fontSize = 0;  // 0: from the primary screen
};

class InputBoxDialog : public QDialog {
 public:
  explicit InputBoxDialog(const InputBoxOptions& options);
  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
};

// Code 1 with the typed text on "OK"; code 0 and no text on "Cancel" or close.
DialogResult showInputBox(const InputBoxOptions& options);

}  // namespace brisko::dialogs
