// The suite's message box: a white dialog 220 dialog units wide with a message and a numbered
// button set. Escape does not close it; the close command ends it with the set's close result.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/dialogs/button_sets.h"
#include "platform/dialogs/dialog_request.h"

class QPushButton;

namespace brisko::dialogs {

struct MessageBoxOptions {
  QString text;
  QString title;       // shown as given; the caller supplies the default title
  int set = 3;
  int size = 0;        // picks the height
  int focusButton = 0;
  bool beep = false;
  QWidget* owner = nullptr;
  int fontSize = 0;    // 0: from the primary screen
  QString orderHost;   // the web host on set 18's order button
};

class MessageBoxDialog : public QDialog {
 public:
  explicit MessageBoxDialog(const MessageBoxOptions& options);

  // The button with that number (1 to 3), or nullptr when the set has none.
  QPushButton* button(int number) const;
  const ButtonSet& buttons() const { return set_; }

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ButtonSet set_;
  QPushButton* buttons_[3] = {nullptr, nullptr, nullptr};
};

// A message's text as a label shows it: a CR LF or a lone CR breaks the line.
QString messageDisplayText(QString text);

// The request a responder and the log see for this box.
DialogRequest messageBoxRequest(const MessageBoxOptions& options);

// Shows a modal box and returns 1, 0 or 2 (by the set's table). Not for the modeless set.
int showMessageBox(const MessageBoxOptions& options);

// Shows the modeless box (no buttons) and paints it at once. The caller owns the window; it is
// deleted when closed.
QDialog* showNotice(const MessageBoxOptions& options);

}  // namespace brisko::dialogs
