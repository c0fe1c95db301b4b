#include "library/dialogs/message_box.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QThread>

#include "library/dialogs/dialog_layout.h"
#include "library/frame/maker_settings.h"
#include "library/frame/window_utils.h"
#include "platform/dialogs/button_sets.h"
#include "platform/dialogs/message_box_dialog.h"
#include "platform/forms/qt_text.h"

namespace {

const char kLibraryTitle[] = "Brisko Accounting";

// The one modeless box of the process, from its showing until MBCLOSEMSGBOX.
QPointer<QDialog>& modelessBox() {
  static QPointer<QDialog> box;
  return box;
}

}  // namespace

int MBSHOWMSGBOX(std::string& text, int set, int size, int focusButton, int beep, int unused,
                 QWidget* owner, std::string& title) {
  (void)unused;
  if (title.empty()) title = kLibraryTitle;
  brisko::dialogs::MessageBoxOptions options;
  options.text = brisko::forms::toQt(text);
  options.title = brisko::forms::toQt(title);
  options.set = set;
  options.size = size;
  options.focusButton = focusButton;
  options.beep = beep != 0;
  options.owner = owner;
  options.fontSize = DLGFONTSIZE();
  if (set == 18) options.orderHost = QString::fromStdString(makerWebHost(makerSettings()));

  if (brisko::dialogs::buttonSet(set).modeless) {
    // A second notice replaces the first rather than leaving it on screen for good.
    if (QDialog* old = modelessBox()) old->close();
    modelessBox() = brisko::dialogs::showNotice(options);
    // The caller starts its long step now, without an event loop: paint the box first.
    BKSWINDOWUPDATE(modelessBox());
    return 0;
  }
  return brisko::dialogs::showMessageBox(options);
}

void MBSETMSGTEXT(const std::string& text) {
  QDialog* box = modelessBox();
  if (!box) return;
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("MessageLbl"))) label->setText(brisko::forms::toQt(text));
  BKSWINDOWUPDATE(box);
}

void MBCLOSEMSGBOX() {
  QPointer<QDialog>& box = modelessBox();
  if (!box) return;
  QThread::msleep(250);
  box->close();
  box = nullptr;
}

void MBPLAINMSG(const std::string& text) {
  std::string copy = text;
  std::string title = kLibraryTitle;
  MBSHOWMSGBOX(copy, 3, 0, 0, 0, 0, nullptr, title);
}
