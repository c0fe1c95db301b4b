// The one door every dialog of the layer goes through: logs it, then lets the installed responder
// answer it or, with none, runs the real dialog.
#pragma once

#include <functional>

#include "platform/dialogs/dialog_request.h"

namespace brisko::dialogs {

// `runReal` shows the real dialog modally and returns its outcome.
DialogResult presentDialog(const DialogRequest& request,
                           const std::function<DialogResult()>& runReal);

// For dialogs that wait for no answer (the modeless notice): logs it and tells the responder.
void announceDialog(const DialogRequest& request);

}  // namespace brisko::dialogs
