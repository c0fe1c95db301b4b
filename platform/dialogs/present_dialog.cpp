#include "platform/dialogs/present_dialog.h"

#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/dialog_responder.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/dialogs/walk_probe.h"

#include <QCoreApplication>

namespace brisko::dialogs {

DialogResult presentDialog(const DialogRequest& request,
                           const std::function<DialogResult()>& runReal) {
  appendDialogLog(dialogLogLine(request));
  if (DialogResponder* responder = currentDialogResponder()) return responder->answer(request);
  return runReal();
}

namespace {

// Every program that can show a dialog can be driven by a UI script, or walked through X input
// with the probe: both start with the application, once its event loop runs.
void startScriptLater() {
  QMetaObject::invokeMethod(QCoreApplication::instance(), &startUiScriptFromEnvironment,
                            Qt::QueuedConnection);
  QMetaObject::invokeMethod(QCoreApplication::instance(), &startWalkProbeFromEnvironment,
                            Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(startScriptLater)

}  // namespace

void announceDialog(const DialogRequest& request) {
  appendDialogLog(dialogLogLine(request));
  if (DialogResponder* responder = currentDialogResponder()) responder->notice(request);
}

}  // namespace brisko::dialogs
