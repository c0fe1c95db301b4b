/*
 * Asks for one line of text in a modal box and returns it. The request carries title and prompt to
 * presentDialog, while the lambda builds the real widgets and turns the way the box was closed
 * into a result code and text.
 */
#include "labels/lbl_input_box.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "labels/lbl_widgets.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/forms/qt_text.h"

namespace brisko::labels {

std::string ShowInputBox(QWidget* owner, const std::string& prompt, const std::string& defaultText) {
  dialogs::DialogRequest request;
  request.kind = dialogs::DialogKind::InputBox;
  request.title = QStringLiteral("KVLBL");
  request.text = forms::toQt(prompt);
  const dialogs::DialogResult r = dialogs::presentDialog(request, [&] {
    QDialog box(owner);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(request.title);
    box.setFont(labelDialogFont());
    const dialogs::DialogUnits du(box.font());
    box.setFixedSize(du.x(200), du.y(125));
    // The box is the parent of its widgets and frees them when the lambda returns.
    auto* text = new QLabel(request.text, &box);
    text->setGeometry(du.rect(10, 10, 110, 85));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* edit = new QLineEdit(forms::toQt(defaultText), &box);
    edit->setObjectName(QStringLiteral("Text"));
    edit->setGeometry(du.rect(10, 100, 180, 15));
    // With the default text selected, the first key typed replaces it.
    edit->selectAll();
    auto* ok = new QPushButton(QStringLiteral("&OK"), &box);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(du.rect(130, 10, 60, 20));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &box);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(du.rect(130, 35, 60, 20));
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
    edit->setFocus();
    dialogs::moveOverOwner(&box, owner);
    // Code 1 marks OK; Escape and the close button reject the box just as Cancel does and give
    // code 0.
    if (box.exec() == QDialog::Accepted) return dialogs::DialogResult{1, edit->text()};
    return dialogs::DialogResult{0, {}};
  });
  // OK with an empty field also returns an empty text, so a caller cannot tell it from Cancel.
  return r.code == 1 ? forms::fromQt(r.text) : std::string();
}

}  // namespace brisko::labels
