#include "platform/dialogs/dialog_responder.h"

#include <QCoreApplication>
#include <QVariant>

namespace brisko::dialogs {

namespace {

// A program may hold this layer twice (linked into itself and into the shared library), so the
// responder is kept on the one application object, where every copy finds the same one.
const char kProperty[] = "briskoDialogResponder";

DialogResponder*& beforeApplication() {
  static DialogResponder* responder = nullptr;
  return responder;
}

}  // namespace

DialogResponder* installDialogResponder(DialogResponder* responder) {
  DialogResponder* previous = currentDialogResponder();
  beforeApplication() = responder;
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->setProperty(kProperty, QVariant::fromValue(reinterpret_cast<quintptr>(responder)));
  }
  return previous;
}

DialogResponder* currentDialogResponder() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    const QVariant held = app->property(kProperty);
    if (held.isValid()) return reinterpret_cast<DialogResponder*>(held.value<quintptr>());
  }
  return beforeApplication();
}

}  // namespace brisko::dialogs
