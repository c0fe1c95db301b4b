// Answers dialogs in place of a user. While one is installed, every dialog the layer would show is
// described to it and its answer is taken instead; with none installed the real dialog runs.
// One responder per process, installed by a test or by a UI script at start-up.
#pragma once

#include "platform/dialogs/dialog_request.h"

namespace brisko::dialogs {

class DialogResponder {
 public:
  virtual ~DialogResponder() = default;
  // Decides the outcome of a dialog that waits for an answer.
  virtual DialogResult answer(const DialogRequest& request) = 0;
  // Told of a dialog that needs no answer (the modeless notice).
  virtual void notice(const DialogRequest& request) { (void)request; }
};

// Installs `responder` (nullptr: real dialogs again) and returns the one it replaces.
DialogResponder* installDialogResponder(DialogResponder* responder);
DialogResponder* currentDialogResponder();

// Installs a responder for the life of a scope, then puts back the one before.
class ScopedDialogResponder {
 public:
  explicit ScopedDialogResponder(DialogResponder* responder)
      : previous_(installDialogResponder(responder)) {}
  ~ScopedDialogResponder() { installDialogResponder(previous_); }
  ScopedDialogResponder(const ScopedDialogResponder&) = delete;
  ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

 private:
  DialogResponder* previous_;
};

}  // namespace brisko::dialogs
