/*
 * Asks for a password in a modal box and hands the entry back in Windows-1252. PWDDIALOG passes a
 * request to presentDialog, whose callback builds the window, runs it and returns code 1 with the
 * text or code 0 without. The entry is not judged here: an empty one accepted with OK comes back
 * as an empty string, a cancelled one as no value.
 */
#include "library/password/password_dialog.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "library/dialogs/dialog_layout.h"
#include "library/frame/window_utils.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/forms/qt_text.h"
#include "runtime/cp1252.h"

namespace {

constexpr int kMaxLength = 10;
// Characters Windows-1252 cannot hold become one that no password may contain.
constexpr char kUnusable = '\x7f';

}  // namespace

PasswordDialog::PasswordDialog(QWidget* owner, const std::string& prompt) : QDialog(owner) {
  using brisko::dialogs::DialogUnits;
  setObjectName(QStringLiteral("PasswordDlg"));
  setWindowTitle(QStringLiteral("Password"));
  // The font is set before DialogUnits is built from it, as the sizes and positions below are
  // measured in those units.
  setFont(brisko::dialogs::dialogFont(DLGFONTSIZE()));
  const DialogUnits du(font());
  setFixedSize(du.x(210), du.y(86));

  auto* label = new QLabel(brisko::forms::toQt(prompt), this);
  label->setObjectName(QStringLiteral("PromptLbl"));
  // Plain text keeps Qt from reading a prompt as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(du.rect(0, 10, 210, 20));

  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("PasswordTxt"));
  edit_->setEchoMode(QLineEdit::Password);
  edit_->setMaxLength(kMaxLength);
  // 70 units wide at 70 of 210, so the box sits in the middle.
  edit_->setGeometry(du.rect(70, 35, 70, 15));
  edit_->setFocus();

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("CmdOK"));
  ok->setGeometry(du.rect(44, 60, 60, 16));
  // Enter in the box acts as OK.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  cancel->setGeometry(du.rect(106, 60, 60, 16));

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> PWDDIALOG(QWidget* owner, const std::string& prompt) {
  brisko::dialogs::DialogRequest request;
  request.kind = brisko::dialogs::DialogKind::Password;
  request.title = QStringLiteral("Password");
  request.text = brisko::forms::toQt(prompt);
  const brisko::dialogs::DialogResult result = brisko::dialogs::presentDialog(request, [&] {
    PasswordDialog dialog(owner, prompt);
    WNDLOCATEMSG(&dialog, owner);
    // The window is gone once the callback returns, so the text is taken into the result here.
    if (dialog.exec() == QDialog::Accepted) return brisko::dialogs::DialogResult{1, dialog.edit()->text()};
    return brisko::dialogs::DialogResult{0, {}};
  });
  if (owner) {
    BKSWINDOWUPDATE(owner);
    owner->activateWindow();
    owner->setFocus();
  }
  if (result.code != 1) return std::nullopt;
  // A responder's text is held to what the box takes.
  return brisko::utf8ToCp1252(result.text.left(kMaxLength).toStdString(), kUnusable);
}
