// DLLCALC's window: the tape, the entry box and four buttons over a Calculator. Thin: every
// entry goes to the Calculator and the dialog shows what it says.
#pragma once

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>

#include "library/calculator/calculator.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace brisko::calc {

class CalculatorDialog : public QDialog {
 public:
  // `target` (may be null) is the text box "&Paste" and a second total write into; the printer
  // and font are the tape print's.
  CalculatorDialog(QWidget* owner, QWidget* target, std::string printer, std::string fontName);

  const Calculator& calculator() const { return calc_; }
  QLineEdit* entry() const { return entry_; }
  QListWidget* tapeList() const { return tape_; }
  QPushButton* pasteButton() const { return paste_; }
  QPushButton* printButton() const { return print_; }
  // How many beeps the entries have given (bad characters, limits, overflow).
  int beeps() const { return beeps_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void entryChanged(bool enterKey);
  void clearTape();
  void pasteAndClose();
  void showState();

  Calculator calc_;
  QWidget* target_;
  std::string printer_;
  std::string font_;
  bool busy_ = false;
  int beeps_ = 0;
  QListWidget* tape_ = nullptr;
  QLineEdit* entry_ = nullptr;
  QPushButton* paste_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* exit_ = nullptr;
  QPushButton* print_ = nullptr;
};

}  // namespace brisko::calc

// Shows the calculator modally over `owner` and returns when it closes; `target` (may be null)
// takes a pasted result. The printer and font come back unchanged.
void DLLCALC(QWidget* owner, QWidget* target, std::string& printerName, std::string& fontName);
