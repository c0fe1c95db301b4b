#include "platform/dialogs/message_box_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/present_dialog.h"

namespace brisko::dialogs {

namespace {

QString displayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

int fontSizeOf(const MessageBoxOptions& options) {
  return options.fontSize > 0 ? options.fontSize : dialogFontSize(primaryScreenMetrics());
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(const MessageBoxOptions& options)
    : QDialog(options.owner), set_(buttonSet(options.set, options.orderHost)) {
  setWindowTitle(options.title);
  setFont(dialogFont(fontSizeOf(options)));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  const DialogUnits du(font());
  const int h = boxHeight(options.size);
  setFixedSize(du.x(kBoxWidth), du.y(h));

  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("MessageLbl"));
  label->setTextFormat(Qt::PlainText);  // "&" and "<" show as they are
  label->setWordWrap(true);
  label->setText(displayText(options.text));
  if (options.size == 0 || options.set == 15) {
    label->setGeometry(du.rect(0, 10, 220, h - 45));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  } else {
    label->setGeometry(du.rect(10, 10, 200, h - 45));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  const int defaultNumber = defaultButtonNumber(set_, options.focusButton);
  for (const PlacedButton& b : set_.buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QStringLiteral("Button%1").arg(b.number));
    button->setGeometry(du.rect(b.left, h - b.fromBottom, b.width, kButtonHeight));
    const int result = buttonResult(b.number);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_[b.number - 1] = button;
  }
  if (QPushButton* d = button(defaultNumber)) {
    d->setDefault(true);
    d->setFocus();
  }
}

QPushButton* MessageBoxDialog::button(int number) const {
  return number >= 1 && number <= 3 ? buttons_[number - 1] : nullptr;
}

// Reached by the close command (and by nothing else: Escape is held back below).
void MessageBoxDialog::reject() { done(set_.closeResult); }

void MessageBoxDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

DialogRequest messageBoxRequest(const MessageBoxOptions& options) {
  const ButtonSet set = buttonSet(options.set, options.orderHost);
  DialogRequest r;
  r.kind = set.modeless ? DialogKind::Notice : DialogKind::MessageBox;
  r.title = options.title;
  r.text = options.text;
  r.buttonSet = options.set;
  for (const PlacedButton& b : set.buttons) r.buttons.push_back({b.caption, buttonResult(b.number)});
  const int defaultNumber = defaultButtonNumber(set, options.focusButton);
  r.defaultResult = -1;  // none: Enter does nothing
  for (const PlacedButton& b : set.buttons) {
    if (b.number == defaultNumber) r.defaultResult = buttonResult(b.number);
  }
  r.closeResult = set.closeResult;
  return r;
}

int showMessageBox(const MessageBoxOptions& options) {
  if (options.beep) QApplication::beep();
  const DialogResult result = presentDialog(messageBoxRequest(options), [&options] {
    MessageBoxDialog box(options);
    moveOverOwner(&box, options.owner);
    return DialogResult{box.exec(), {}};
  });
  if (options.owner) {
    options.owner->repaint();
    options.owner->activateWindow();
  }
  return result.code;
}

QDialog* showNotice(const MessageBoxOptions& options) {
  if (options.beep) QApplication::beep();
  announceDialog(messageBoxRequest(options));
  auto* box = new MessageBoxDialog(options);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  moveOverOwner(box, options.owner);
  box->show();
  box->repaint();
  return box;
}

}  // namespace brisko::dialogs
