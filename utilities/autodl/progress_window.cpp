/*
 * Builds the fixed-size window in its constructor and from then on only swaps the status text or
 * closes. Closing also destroys the object, so whoever holds it needs a pointer that notices the
 * deletion.
 */
#include "utilities/autodl/progress_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/dialogs/dialog_metrics.h"

namespace brisko::autodl {

ProgressWindow::ProgressWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("UpdateDlg"));
  setWindowTitle(QStringLiteral("Brisko Auto Update"));
  // The window deletes itself once closed, so it has to be created with new, never on the stack.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  const dialogs::DialogUnits du(font());
  setFixedSize(du.x(200), du.y(100));

  status_ = new QLabel(QStringLiteral("Checking Version Information..."), this);
  status_->setObjectName(QStringLiteral("StatusLbl"));
  // Plain text keeps angle brackets in a status from being read as markup.
  status_->setTextFormat(Qt::PlainText);
  status_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  status_->setWordWrap(true);
  status_->setGeometry(du.rect(1, 12, 199, 30));

  abort_ = new QPushButton(QStringLiteral("&Abort"), this);
  abort_->setObjectName(QStringLiteral("CmdAbort"));
  abort_->setGeometry(du.rect(75, 50, 50, 16));
  abort_->setDefault(true);
  connect(abort_, &QPushButton::clicked, this, [this] { AbortClick(); });

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void ProgressWindow::setStatus(const QString& text) {
  status_->setText(text);
  // A plain update() would wait for the event loop; repaint() draws now, even when the caller goes
  // straight on to blocking work.
  status_->repaint();
}

QString ProgressWindow::status() const { return status_->text(); }

void ProgressWindow::AbortClick() { close(); }

}  // namespace brisko::autodl
