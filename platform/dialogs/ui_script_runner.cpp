#include "platform/dialogs/ui_script_runner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/dialog_log.h"
#include "platform/testing/screen_fit.h"

namespace brisko::dialogs {

namespace {

void failAndExit(const QString& line, int code) {
  appendDialogLog(line);
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(code);  // at once: the program must not go on with a script gone wrong
}

QWidget* firstVisible(const QList<QWidget*>& widgets) {
  for (QWidget* w : widgets) {
    if (w->isVisible()) return w;
  }
  return nullptr;
}

// One key press: {Name} of a special key, or one character.
struct Key {
  int code;
  QString text;
};

std::vector<Key> keysOf(const QString& text) {
  static const std::vector<std::pair<QString, Key>> kNamed = {
      {QStringLiteral("Enter"), {Qt::Key_Return, QStringLiteral("\r")}},
      {QStringLiteral("Tab"), {Qt::Key_Tab, QStringLiteral("\t")}},
      {QStringLiteral("Esc"), {Qt::Key_Escape, QString(QChar(27))}},
      {QStringLiteral("Backspace"), {Qt::Key_Backspace, QString(QChar(8))}},
      {QStringLiteral("Del"), {Qt::Key_Delete, {}}},
      {QStringLiteral("Ins"), {Qt::Key_Insert, {}}},
      {QStringLiteral("Up"), {Qt::Key_Up, {}}},
      {QStringLiteral("Down"), {Qt::Key_Down, {}}},
      {QStringLiteral("Left"), {Qt::Key_Left, {}}},
      {QStringLiteral("Right"), {Qt::Key_Right, {}}},
      {QStringLiteral("PgUp"), {Qt::Key_PageUp, {}}},
      {QStringLiteral("PgDn"), {Qt::Key_PageDown, {}}},
      {QStringLiteral("Home"), {Qt::Key_Home, {}}},
      {QStringLiteral("End"), {Qt::Key_End, {}}},
  };
  std::vector<Key> keys;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'{') {
      const qsizetype close = text.indexOf(u'}', i + 1);
      if (close > i + 1) {
        const QString name = text.mid(i + 1, close - i - 1);
        bool found = false;
        for (const auto& [n, key] : kNamed) {
          if (n.compare(name, Qt::CaseInsensitive) == 0) {
            keys.push_back(key);
            found = true;
          }
        }
        bool isF = false;
        const int f = name.mid(1).toInt(&isF);
        if (!found && name.size() >= 2 && name[0].toUpper() == u'F' && isF && f >= 1 && f <= 12) {
          keys.push_back({Qt::Key_F1 + f - 1, {}});
          found = true;
        }
        if (found) {
          i = close;
          continue;
        }
      }
    }
    const QChar c = text[i];
    keys.push_back({static_cast<int>(c.toUpper().unicode()), QString(c)});
  }
  return keys;
}

void sendKey(QWidget* target, const Key& key) {
  QKeyEvent press(QEvent::KeyPress, key.code, Qt::NoModifier, key.text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key.code, Qt::NoModifier, key.text);
  QCoreApplication::sendEvent(target, &release);
}

// The list item with that text (any letter case), or nullptr.
QListWidgetItem* listItemOf(QWidget* control, const QString& text) {
  auto* list = qobject_cast<QListWidget*>(control);
  if (!list) return nullptr;
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
  return found.isEmpty() ? nullptr : found.first();
}

void mouseClick(QWidget* target, const QPointF& local, Qt::KeyboardModifiers modifiers) {
  const QPointF global = target->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
  QCoreApplication::sendEvent(target, &release);
}

// A button is pressed; a list item is clicked where it shows, scrolled into view first; any
// other control is clicked at its centre.
void clickWidget(QWidget* control, const QString& item, Qt::KeyboardModifiers modifiers) {
  if (control->focusPolicy() & Qt::ClickFocus) control->setFocus(Qt::MouseFocusReason);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->click();
    return;
  }
  if (QListWidgetItem* row = item.isEmpty() ? nullptr : listItemOf(control, item)) {
    auto* list = static_cast<QListWidget*>(control);
    list->scrollToItem(row);
    mouseClick(list->viewport(), QRectF(list->visualItemRect(row)).center(), modifiers);
    return;
  }
  mouseClick(control, QPointF(control->width() / 2.0, control->height() / 2.0), modifiers);
}

QString plainCaption(const QString& text) {
  return stripAccessKeys(text.section(u'\t', 0, 0)).trimmed();
}

QList<QMenuBar*> menuBarsFor(const QString& screen) {
  QList<QMenuBar*> bars;
  if (!screen.isEmpty()) {
    if (QWidget* s = findScreen(screen)) bars = s->window()->findChildren<QMenuBar*>();
    return bars;
  }
  if (QWidget* active = QApplication::activeWindow()) bars = active->findChildren<QMenuBar*>();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible()) bars += top->findChildren<QMenuBar*>();
  }
  return bars;
}

// The enabled action at the end of `path` ("File/Exit"), or nullptr while there is none.
QAction* findMenuAction(const QString& path, const QString& screen) {
  const QStringList parts = path.split(u'/');
  for (QMenuBar* bar : menuBarsFor(screen)) {
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      found = nullptr;
      for (QAction* a : actions) {
        if (a->isVisible() && plainCaption(a->text()).compare(parts[i], Qt::CaseInsensitive) == 0) {
          found = a;
          break;
        }
      }
      if (!found || !found->isEnabled()) break;
      if (i + 1 < parts.size()) {
        QMenu* menu = found->menu();
        if (!menu) {
          found = nullptr;
          break;
        }
        emit menu->aboutToShow();  // menus that fill or enable their items when opened
        actions = menu->actions();
      }
    }
    if (found && found->isEnabled() && !found->menu()) return found;
  }
  return nullptr;
}

}  // namespace

QWidget* findScreen(const QString& screen) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (top->objectName() == screen) return top;
    if (QWidget* inside = firstVisible(top->findChildren<QWidget*>(screen))) return inside;
  }
  return nullptr;
}

QWidget* findControl(const QString& screen, const QString& control) {
  QWidget* s = findScreen(screen);
  return s ? firstVisible(s->findChildren<QWidget*>(control)) : nullptr;
}

UiScriptRunner::UiScriptRunner(std::vector<ScriptStep> steps, QObject* parent)
    : QObject(parent), steps_(std::move(steps)) {
  timer_.setInterval(20);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  onFailure_ = [](const QString& message) { failAndExit(message, 3); };
}

UiScriptRunner::~UiScriptRunner() {
  if (currentDialogResponder() == this) installDialogResponder(previous_);
}

void UiScriptRunner::start() {
  previous_ = installDialogResponder(this);
  waiting_.start();
  timer_.start();
}

void UiScriptRunner::advance(std::size_t steps) {
  next_ += steps;
  waiting_.restart();
  if (finished()) timer_.stop();
}

void UiScriptRunner::queue(std::function<void()> action) {
  ++queued_;
  QTimer::singleShot(0, this, [this, action = std::move(action)] {
    action();
    --queued_;
  });
}

namespace {

void logMark(const ScriptStep& step) { appendDialogLog(QStringLiteral("mark\t") + escapeLogField(step.value)); }

}  // namespace

void UiScriptRunner::fail(const QString& message, std::size_t index) {
  timer_.stop();
  const ScriptStep* step = index < steps_.size() ? &steps_[index] : nullptr;
  const QString line = QStringLiteral("script-error\t%1\t%2")
                           .arg(step ? QString::number(step->line) : QStringLiteral("end"),
                                escapeLogField(message));
  onFailure_(line);
}

void UiScriptRunner::takeSettings() {
  while (!finished()) {
    const ScriptStep& step = steps_[next_];
    if (step.kind == ScriptStep::Kind::Timeout) {
      timeoutMs_ = static_cast<int>(step.value.toDouble() * 1000);
    } else if (step.standing) {
      standing_.push_back(step);
    } else {
      return;
    }
    advance();
  }
}

std::optional<DialogResult> UiScriptRunner::standingAnswer(const DialogRequest& request) {
  for (const ScriptStep& step : standing_) {
    if (!step.fits(request.kind)) continue;
    std::optional<DialogResult> result = resolveAnswer(request, step.answer());
    if (result && request.kind == DialogKind::Color && !parseColorAnswer(result->text)) result.reset();
    if (!result) continue;
    appendDialogLog(QStringLiteral("otherwise\t%1\t%2").arg(step.line).arg(escapeLogField(step.describe())));
    return result;
  }
  return std::nullopt;
}

DialogResult UiScriptRunner::answer(const DialogRequest& request) {
  takeSettings();
  // A mark is reached once every step before it has run to its end; a dialog that a queued
  // click still shows belongs to that click, before the mark.
  while (!openingMenu_ && queued_ == 0 && !finished() && steps_[next_].kind == ScriptStep::Kind::Mark) {
    logMark(steps_[next_]);
    advance();
    takeSettings();
  }
  const QString shown = QStringLiteral("%1 \"%2\": %3")
                            .arg(dialogKindName(request.kind), request.title, request.text);
  // While a menu step opens its menus, the dialog steps after it answer what that shows.
  const std::size_t index = openingMenu_ ? next_ + 1 + *openingMenu_ : next_;
  const ScriptStep* step = index < steps_.size() ? &steps_[index] : nullptr;
  QString why;
  std::optional<DialogResult> result;
  if (step && step->isDialogStep() && step->fits(request.kind)) {
    result = resolveAnswer(request, step->answer(), &why);
    if (result && request.kind == DialogKind::Color && !parseColorAnswer(result->text)) {
      result.reset();
      why = QStringLiteral("not a colour: %1").arg(step->value);
    }
  }
  const bool byStep = result.has_value();
  if (!result) result = standingAnswer(request);
  if (!result) {
    if (!step) {
      fail(QStringLiteral("unexpected %1 after the last step").arg(shown), index);
    } else if (!why.isEmpty()) {
      fail(QStringLiteral("%1 on %2").arg(why, shown), index);
    } else {
      const ScriptStep& waiting = openingMenu_ ? steps_[next_] : *step;
      fail(QStringLiteral("unexpected %1 while waiting to %2").arg(shown, waiting.describe()), index);
    }
    return resolveAnswer(request, DialogAnswer::close()).value_or(DialogResult{});
  }
  if (!request.fitProblems.isEmpty()) {
    fail(QStringLiteral("%1 cuts its text: %2").arg(shown, request.fitProblems.join(QStringLiteral("; "))), index);
    return resolveAnswer(request, DialogAnswer::close()).value_or(DialogResult{});
  }
  if (byStep) {
    if (openingMenu_) {
      ++*openingMenu_;
    } else {
      advance();
    }
  }
  return *result;
}

void UiScriptRunner::notice(const DialogRequest& request) {
  if (request.fitProblems.isEmpty()) return;
  fail(QStringLiteral("%1 \"%2\" cuts its text: %3")
           .arg(dialogKindName(request.kind), request.title, request.fitProblems.join(QStringLiteral("; "))));
}

namespace {
// Kept on the application object, like the responder, so that every copy of this layer in the
// process (the library's and a program's own) sees one count.
constexpr const char* kHoldProperty = "brisko.uiScriptHold";
int holdCount() {
  auto* app = QCoreApplication::instance();
  return app ? app->property(kHoldProperty).toInt() : 0;
}
void addHold(int delta) {
  if (auto* app = QCoreApplication::instance()) app->setProperty(kHoldProperty, holdCount() + delta);
}
}  // namespace

UiScriptHold::UiScriptHold() { addHold(1); }
UiScriptHold::~UiScriptHold() { addHold(-1); }
bool UiScriptHold::active() { return holdCount() > 0; }

void UiScriptRunner::tick() {
  takeSettings();
  if (finished()) return;
  const ScriptStep step = steps_[next_];
  if (step.isDialogStep()) {
    if (waiting_.elapsed() > timeoutMs_) {
      fail(QStringLiteral("no dialog came for \"%1\"").arg(step.describe()));
    }
    return;
  }
  if (UiScriptHold::active()) {
    waiting_.restart();  // the program is busy: the wait for this step has not begun
    return;
  }
  // One screen step a tick, so that what it set off settles before the next looks around.
  QString why;
  const Outcome outcome = runScreenStep(step, &why);
  if (outcome == Outcome::Failed) fail(why);
  if (outcome == Outcome::NotYet && waiting_.elapsed() > timeoutMs_) fail(why);
}

UiScriptRunner::Outcome UiScriptRunner::runScreenStep(const ScriptStep& step, QString* why) {
  switch (step.kind) {
    case ScriptStep::Kind::Check: {
      QWidget* screen = findScreen(step.screen);
      if (!screen) {
        *why = QStringLiteral("no screen for \"%1\"").arg(step.describe());
        return Outcome::NotYet;
      }
      const QStringList problems = testing::screenFitProblems(*screen);
      if (!problems.isEmpty()) {
        *why = QStringLiteral("%1: %2").arg(step.describe(), problems.join(QStringLiteral("; ")));
        return Outcome::Failed;
      }
      advance();
      return Outcome::Done;
    }
    case ScriptStep::Kind::Quit:
      advance();
      QCoreApplication::exit(0);
      return Outcome::Done;
    case ScriptStep::Kind::Mark:
      logMark(step);
      advance();
      return Outcome::Done;
    case ScriptStep::Kind::Menu: {
      // Opening a menu may show a message box; the steps after this one answer it. A pick
      // that must wait opens the menus again next time, and the same steps answer again.
      openingMenu_ = 0;
      QPointer<QAction> action = findMenuAction(step.value, step.screen);
      const std::size_t answered = *openingMenu_;
      openingMenu_.reset();
      if (!action) {
        *why = QStringLiteral("no enabled menu item \"%1\"").arg(step.describe());
        return Outcome::NotYet;
      }
      advance(1 + answered);
      // Triggered from its own event, not inside this tick: a command that opens a modal
      // window must not hold up the steps that answer or close it.
      queue([action] {
        if (action) action->trigger();
      });
      return Outcome::Done;
    }
    case ScriptStep::Kind::Click:
    case ScriptStep::Kind::Type: {
      QPointer<QWidget> control = findControl(step.screen, step.control);
      if (!control || !control->isEnabled()) {
        *why = QStringLiteral("no enabled control for \"%1\"").arg(step.describe());
        return Outcome::NotYet;
      }
      if (!step.item.isEmpty() && !listItemOf(control, step.item)) {
        *why = QStringLiteral("no list item for \"%1\"").arg(step.describe());
        return Outcome::NotYet;
      }
      advance();
      // Like a menu command, the click or the typing runs from its own event so that a modal
      // window it opens leaves the following steps free to run.
      if (step.kind == ScriptStep::Kind::Click) {
        queue([control, item = step.item, modifiers = step.modifiers] {
          if (control) clickWidget(control, item, modifiers);
        });
        return Outcome::Done;
      }
      const auto keys = keysOf(step.value);
      queue([control, keys] {
        if (!control) return;
        control->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        for (const Key& key : keys) {
          // Keys go where the focus is, as typing would: a Tab or Enter may move it on.
          QWidget* target = QApplication::focusWidget();
          if (!target || target->window() != (control ? control->window() : nullptr)) target = control;
          if (!target) break;
          sendKey(target, key);
        }
      });
      return Outcome::Done;
    }
    default:
      *why = QStringLiteral("not a screen step");
      return Outcome::Failed;
  }
}

void startUiScriptFromEnvironment() {
  const QString path = qEnvironmentVariable("BRISKO_UI_SCRIPT");
  if (path.isEmpty() || !QCoreApplication::instance()) return;
  // One runner per process, however many copies of this layer are linked in.
  const char* kStarted = "briskoUiScriptStarted";
  if (QCoreApplication::instance()->property(kStarted).toBool()) return;
  QCoreApplication::instance()->setProperty(kStarted, true);

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    failAndExit(QStringLiteral("script-error\t0\tcannot read %1").arg(path), 2);
  }
  const ParsedScript script = parseUiScript(QString::fromUtf8(file.readAll()));
  if (!script.error.isEmpty()) {
    failAndExit(QStringLiteral("script-error\t0\t%1").arg(escapeLogField(script.error)), 2);
  }
  auto* runner = new UiScriptRunner(script.steps, QCoreApplication::instance());
  runner->start();
}

}  // namespace brisko::dialogs
