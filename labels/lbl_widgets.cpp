/*
 * Gives the label windows a common look and holds off input while a long step runs. BusyWindow is
 * a scope guard over one window, and nested guards share a single script hold through a depth
 * count kept in this file. Within such a step, letMessagesThrough keeps the screen up to date.
 */
#include "labels/lbl_widgets.h"

#include <QApplication>
#include <memory>

#include "library/dialogs/dialog_layout.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/forms/qt_text.h"

namespace brisko::labels {

QFont labelDialogFont() {
  QFont font = dialogs::dialogFont(DLGFONTSIZE());
  font.setBold(false);
  return font;
}

int lblMessage(QWidget* owner, const std::string& text, dialogs::SystemIcon icon, dialogs::SystemButtons buttons,
               int defaultButton) {
  return dialogs::showSystemMessageBox({.title = QStringLiteral("KVLBL"),
                                        .text = forms::toQt(text),
                                        .buttons = buttons,
                                        .icon = icon,
                                        .defaultButton = defaultButton,
                                        .owner = owner});
}

namespace {
// Nested busy steps hold the script once.
int busyDepth = 0;
std::unique_ptr<dialogs::UiScriptHold> busyHold;
}  // namespace

BusyWindow::BusyWindow(QWidget* window) : window_(window), wasEnabled_(window->isEnabled()) {
  // Depth 0 to 1 takes the hold, 1 to 2 does not; the guard that brings the count back to 0
  // releases it.
  if (busyDepth++ == 0) busyHold = std::make_unique<dialogs::UiScriptHold>();
  window_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyWindow::~BusyWindow() {
  QApplication::restoreOverrideCursor();
  // An inner guard on the same window found it disabled and leaves it so; the outer one enables it
  // again.
  window_->setEnabled(wasEnabled_);
  if (--busyDepth == 0) busyHold.reset();
}

void setUpOverOwner(QWidget& editor, QWidget* owner, const char* name, const char* title) {
  editor.setObjectName(QString::fromLatin1(name));
  editor.setWindowTitle(QString::fromLatin1(title));
  editor.setFont(labelDialogFont());
  if (owner == nullptr) {
    const dialogs::DialogUnits du(editor.font());
    editor.setFixedSize(du.x(420), du.y(260));
    return;
  }
  editor.setWindowIcon(owner->windowIcon());
  editor.setFixedSize(owner->size());
  editor.move(owner->pos());
}

// Input left out here is not lost: Qt keeps it queued for a later pass that accepts it.
void letMessagesThrough() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace brisko::labels
