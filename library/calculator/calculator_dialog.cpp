/*
 * Puts a window around Calculator: each change of the entry box, and Enter, sends the box's whole
 * text to process(), and the returned Step is written back to the box, the tape list and the
 * title. Since writing to the box signals another change, busy_ marks the dialog's own writes so
 * that they are not processed again. DLLCALC runs the dialog modally, and a paste puts the last
 * result into the field it was opened for.
 */
#include "library/calculator/calculator_dialog.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>

#include "library/calculator/tape_print.h"
#include "library/dialogs/dialog_layout.h"
#include "library/entry/entry_keys.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/forms/qt_text.h"

namespace brisko::calc {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(place);
  button->setAutoDefault(false);  // Enter belongs to the entry box
  return button;
}

}  // namespace

CalculatorDialog::CalculatorDialog(QWidget* owner, QWidget* target, std::string printer,
                                   std::string fontName)
    : QDialog(owner), target_(target), printer_(std::move(printer)), font_(std::move(fontName)) {
  setObjectName(QStringLiteral("CalcDlg"));
  QFont face(QStringLiteral("Courier New"));
  face.setPointSize(DLGFONTSIZE());
  setFont(face);
  // The units are measured from the dialog's font, so the font has to be set before any position
  // is worked out.
  const dialogs::DialogUnits du(font());
  setFixedSize(du.x(200), du.y(100));

  tape_ = new QListWidget(this);
  tape_->setObjectName(QStringLiteral("TapeLst"));
  // The list shows whole lines, as a list box does, which keeps it clear of the entry box.
  const QRect place = du.rect(10, 10, 110, 70);
  const int line = QFontMetrics(font()).lineSpacing();
  const int frame = 2 * tape_->frameWidth();
  // Height between the list's top and the entry box, less the frame. With 50 pixels of room and
  // 16-pixel lines, three lines fit and the list gets 48 plus the frame.
  const int room = du.rect(10, 78, 110, 12).top() - place.top() - frame;
  tape_->setGeometry(place.left(), place.top(), place.width(),
                     std::min(place.height(), (room / line) * line + frame));
  tape_->setSelectionMode(QAbstractItemView::NoSelection);
  tape_->setFocusPolicy(Qt::NoFocus);
  tape_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  tape_->setFrameShadow(QFrame::Sunken);
  // Mouse presses in a list go to its viewport, not to the list itself, so the filter has to sit
  // there.
  tape_->viewport()->installEventFilter(this);

  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("EntryTxt"));
  entry_->setGeometry(du.rect(10, 78, 110, 12));

  paste_ = makeButton(this, "CmdPaste", "&Paste", du.rect(130, 10, 60, 20));
  clear_ = makeButton(this, "CmdClear", "&Clear", du.rect(130, 30, 60, 20));
  exit_ = makeButton(this, "CmdExit", "E&xit", du.rect(130, 50, 60, 20));
  print_ = makeButton(this, "CmdPrint", "P&rint", du.rect(130, 70, 60, 20));
  paste_->setEnabled(target_ != nullptr);
  print_->setEnabled(false);

  connect(entry_, &QLineEdit::textChanged, this, [this] { entryChanged(false); });
  connect(paste_, &QPushButton::clicked, this, [this] { pasteAndClose(); });
  connect(clear_, &QPushButton::clicked, this, [this] { clearTape(); });
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
  connect(print_, &QPushButton::clicked, this, [this] {
    printTape(this, calc_.tape(), calc_.balance(), printer_, font_);
    // The click moved the focus to the button; typing should go on in the entry box.
    entry_->setFocus();
  });
  showState();
  entry_->setFocus();
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The line edit passes Enter on to the dialog. It is not handed to QDialog, which would look
    // for a default button to click.
    entryChanged(true);
    return;
  }
  QDialog::keyPressEvent(event);  // Esc closes
}

bool CalculatorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tape_->viewport() && event->type() == QEvent::MouseButtonPress) {
    entry_->setFocus();
    // Swallowed, so a click on the tape does no more than return the focus to the box.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CalculatorDialog::entryChanged(bool enterKey) {
  if (busy_) return;
  busy_ = true;
  // Read before setText, which moves the caret to the end. It is put back below, held within the
  // new text in case that is shorter.
  const int caret = entry_->cursorPosition();
  const Calculator::Step step =
      calc_.process(forms::fromQt(entry_->text()), enterKey);
  for (int i = 0; i < step.beeps; ++i) QApplication::beep();
  beeps_ += step.beeps;
  if (step.paste) {
    // Nothing is written to the box on this path, so the mark is taken off before closing.
    busy_ = false;
    pasteAndClose();
    return;
  }
  const QString shown = forms::toQt(step.entry);
  // Equal text is left alone, which keeps the box's undo history.
  if (entry_->text() != shown) entry_->setText(shown);
  entry_->setCursorPosition(std::min(caret, static_cast<int>(shown.size())));
  showState();
  busy_ = false;
}

void CalculatorDialog::clearTape() {
  calc_.clear();
  // Emptying the box signals a change, which would otherwise go to process() as an empty entry.
  busy_ = true;
  entry_->clear();
  busy_ = false;
  showState();
  entry_->setFocus();
}

void CalculatorDialog::pasteAndClose() {
  // The cast gives null for no target or for another kind of widget; the dialog then closes
  // without writing anything.
  if (auto* box = qobject_cast<QLineEdit*>(target_)) {
    box->setText(QString::fromStdString(formatCents(calc_.lastResult())));
    BKSHIGHLIGHT(box);
  }
  accept();
}

void CalculatorDialog::showState() {
  setWindowTitle(forms::toQt(calc_.caption()));
  const auto& lines = calc_.tape();
  // The tape gets shorter only when it is emptied. Otherwise existing rows are rewritten in place
  // and new ones added at the end.
  if (tape_->count() > static_cast<int>(lines.size())) tape_->clear();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const QString text = forms::toQt(lines[static_cast<std::size_t>(i)]);
    if (i < tape_->count()) {
      tape_->item(i)->setText(text);
    } else {
      tape_->addItem(text);
    }
  }
  tape_->scrollToBottom();
  print_->setEnabled(calc_.canPrint());
}

}  // namespace brisko::calc

void DLLCALC(QWidget* owner, QWidget* target, std::string& printerName, std::string& fontName) {
  brisko::calc::CalculatorDialog dialog(owner, target, printerName, fontName);
  WNDLOCATEMSG(&dialog, owner);
  // Blocks until the dialog closes, so owner and target have to outlive this call. The dialog
  // works on its own copies of both names.
  dialog.exec();
  // The owner's window is active again, as after any of the library's boxes, so that keys
  // reach the field the calculator was opened over.
  if (owner) owner->activateWindow();
}
