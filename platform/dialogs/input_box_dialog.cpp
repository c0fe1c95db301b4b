/*
 * Builds a fixed-size prompt dialog in dialog units and runs it through presentDialog, so that a
 * responder can supply the text in place of a person. The constructor sets the font before
 * anything else is placed, because each position and size is scaled from it. showInputBox builds
 * the real dialog only inside its callback, which presentDialog calls when no responder is
 * installed. Both paths then share one ending, which cuts or clears the text by the result code.
 */
#include "platform/dialogs/input_box_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/present_dialog.h"

namespace brisko::dialogs {

InputBoxDialog::InputBoxDialog(const InputBoxOptions& options) : QDialog(options.owner) {
  setWindowTitle(options.title);
  setFont(dialogFont(options.fontSize > 0 ? options.fontSize : dialogFontSize(primaryScreenMetrics())));
  const DialogUnits du(font());
  setFixedSize(du.x(172), du.y(127));

  // CR LF goes first; with the lone CR replaced first, each CR LF would become two line breaks.
  QString prompt = options.prompt;
  prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  prompt.replace(u'\r', u'\n');
  auto* label = new QLabel(prompt, this);
  label->setObjectName(QStringLiteral("PromptLbl"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(du.rect(10, 10, 100, 90));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("CmdOK"));
  ok->setGeometry(du.rect(120, 20, 40, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  cancel->setGeometry(du.rect(120, 44, 40, 14));

  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("InputTxt"));
  edit_->setGeometry(du.rect(10, 90, 150, 12));
  // The limit must be set before the text, so that it cuts a long default too: with 80, a default
  // of 100 characters shows its first 80.
  edit_->setMaxLength(options.maxLength);
  edit_->setText(options.defaultText);
  edit_->selectAll();
  edit_->setFocus();

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DialogResult showInputBox(const InputBoxOptions& options) {
  DialogRequest request;
  request.kind = DialogKind::InputBox;
  request.title = options.title;
  request.text = options.prompt;
  DialogResult result = presentDialog(request, [&options] {
    InputBoxDialog box(options);
    moveOverOwner(&box, options.owner);
    if (box.exec() == QDialog::Accepted) return DialogResult{1, box.edit()->text()};
    return DialogResult{0, {}};
  });
  // A responder's text is held to the same limit as typing would be.
  if (result.code == 1) result.text = result.text.left(options.maxLength);
  else result.text.clear();
  return result;
}

}  // namespace brisko::dialogs
