// Plays a UI script inside a running program. Installed as the dialog responder, it answers each
// dialog with the next step, which must be a dialog step that fits it; screen steps run from a
// timer on the event loop as soon as their target exists. A dialog shown while a menu step opens
// its menus is answered by the dialog steps after the menu step, and the pick then goes on.
// A box that cuts its text fails the run as a screen step "check" does. A step that waits past
// its time-out, a
// dialog nobody expected or an answer that does not fit is written to the dialog log as
// "script-error", and the process ends with exit code 3.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs/dialog_responder.h"
#include "platform/dialogs/ui_script.h"

class QWidget;

namespace brisko::dialogs {

class UiScriptRunner : public QObject, public DialogResponder {
 public:
  // How a failure ends the run; by default the process exits. Tests may catch it instead.
  using FailureHandler = std::function<void(const QString& message)>;

  explicit UiScriptRunner(std::vector<ScriptStep> steps, QObject* parent = nullptr);
  ~UiScriptRunner() override;

  void start();
  void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
  bool finished() const { return next_ >= steps_.size(); }
  // Finished, and every click, typing or menu pick it queued has run.
  bool settled() const { return finished() && queued_ == 0; }

  DialogResult answer(const DialogRequest& request) override;
  // The modeless notice needs no step, but fails the run when it cuts its text.
  void notice(const DialogRequest& request) override;

 private:
  enum class Outcome { Done, NotYet, Failed };

  void tick();
  // Takes in the time-outs and standing answers that come next: they hold from where they stand.
  void takeSettings();
  // The first standing answer that fits the dialog, logged; nullopt when none does.
  std::optional<DialogResult> standingAnswer(const DialogRequest& request);
  Outcome runScreenStep(const ScriptStep& step, QString* why);
  void advance(std::size_t steps = 1);
  void fail(const QString& message, std::size_t step);
  void fail(const QString& message) { fail(message, next_); }
  // Runs `action` from an event of its own, counted until it has run.
  void queue(std::function<void()> action);

  std::vector<ScriptStep> steps_;
  std::vector<ScriptStep> standing_;
  std::size_t next_ = 0;
  int queued_ = 0;
  // While a menu step opens its menus: how many dialog steps after it have answered so far.
  std::optional<std::size_t> openingMenu_;
  // Only stops a hung run: a program pinned to a busy core may take many seconds to show a dialog.
  int timeoutMs_ = 60000;
  QTimer timer_;
  QElapsedTimer waiting_;
  FailureHandler onFailure_;
  DialogResponder* previous_ = nullptr;
};

// While one of these lives, screen steps wait: a program holds the script while it starts up or
// loads data, since it lets window messages run in the middle of that work and a script, unlike
// a user, would click in those gaps. Dialog steps still answer the dialogs shown meanwhile.
class UiScriptHold {
 public:
  UiScriptHold();
  ~UiScriptHold();
  UiScriptHold(const UiScriptHold&) = delete;
  UiScriptHold& operator=(const UiScriptHold&) = delete;
  static bool active();
};

// The widget named `screen` (a window or any widget in one) that is on view, or nullptr.
QWidget* findScreen(const QString& screen);
// The control named `control` inside the screen that is on view, or nullptr.
QWidget* findControl(const QString& screen, const QString& control);

// Starts the script named by BRISKO_UI_SCRIPT, if any, once the application runs. A script that
// cannot be read is logged as "script-error" and ends the process with exit code 2.
void startUiScriptFromEnvironment();

}  // namespace brisko::dialogs
