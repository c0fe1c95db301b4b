// The update checker's small modeless window "Brisko Auto Update": a centred status text
// (label 201) over one default button "&Abort" (button 101), laid out in dialog units. Pressing
// "&Abort" closes the window (so do Escape and the close command), and a closed window is how
// the run learns that the user gave up.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace brisko::autodl {

class ProgressWindow : public QDialog {
 public:
  ProgressWindow();

  // Sets label 201 and paints it at once.
  void setStatus(const QString& text);
  QString status() const;
  QPushButton* abortButton() const { return abort_; }

 private:
  void AbortClick();

  QLabel* status_;
  QPushButton* abort_;
};

}  // namespace brisko::autodl
