/*
 * Gives a widget the life of a screen: Show loads it once, makes it visible, activates it and, if
 * modal, holds the caller in a nested event loop until the screen is hidden. Unload asks two
 * handlers, either of which can cancel, and closing the window takes the same path. The list of
 * controls doubles as the tab order and as the search order for default and cancel buttons. Keys
 * reach the screen's handlers through the preview methods or, when none of its controls has the
 * focus, through its own key events.
 */
#include "platform/forms/form.h"

#include <QtCore/QEventLoop>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <algorithm>

#include "platform/forms/command_button.h"
#include "platform/forms/control.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"

namespace brisko::forms {

Form::Form(std::string name, QWidget* parent) : QWidget(parent), name_(std::move(name)) {
  setObjectName(QString::fromStdString(name_));
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
}

Form::~Form() {
  if (modalLoop_) modalLoop_->quit();
  // Controls are members of the screen and are gone by now; anything left
  // registered was made with new and is not ours to delete.
  controls_.clear();
}

// Begins with the window itself, so a form finds itself and a control in a child screen finds that
// screen, not the outer one.
Form* Form::of(const QWidget* window) {
  for (const QWidget* w = window; w; w = w->parentWidget()) {
    if (auto* form = dynamic_cast<const Form*>(w)) return const_cast<Form*>(form);
  }
  return nullptr;
}

std::string Form::Caption() const { return fromQt(windowTitle()); }
void Form::SetCaption(const std::string& caption) { setWindowTitle(toQt(caption)); }

int Form::Left() const { return pixelsToTwips(x(), dpiX(this)); }
int Form::Top() const { return pixelsToTwips(y(), dpiY(this)); }
int Form::Width() const { return pixelsToTwips(width(), dpiX(this)); }
int Form::Height() const { return pixelsToTwips(height(), dpiY(this)); }
int Form::ScaleWidth() const { return pixelsToTwips(contentsRect().width(), dpiX(this)); }
int Form::ScaleHeight() const { return pixelsToTwips(contentsRect().height(), dpiY(this)); }

void Form::Move(int left, int top, int width, int height) {
  const double dx = dpiX(this);
  const double dy = dpiY(this);
  move(twipsToPixels(left, dx), twipsToPixels(top, dy));
  resize(std::max(0, twipsToPixels(width, dx)), std::max(0, twipsToPixels(height, dy)));
}

void Form::Load() {
  if (loaded_) return;
  // Set before Form_Load so that a handler calling Show does not load again, and so that an Unload
  // inside it is still visible to Show afterwards.
  loaded_ = true;
  applyTabOrder();
  Form_Load();
}

void Form::Show(int mode) {
  Load();
  if (!loaded_) return;  // Form_Load unloaded the screen
  // Has to precede show(), since Qt does not apply a new modality to a visible window.
  if (mode == vbModal && isWindow()) setWindowModality(Qt::ApplicationModal);
  show();
  if (isWindow()) {
    activateWindow();
  } else {
    raise();
  }
  activate();
  // A handler run by activate() may already have hidden the screen; the loop would then wait for a
  // hide that is past.
  if (mode == vbModal && isVisible()) {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
  }
}

void Form::Hide() {
  hide();
  deactivate();
}

// False means a handler cancelled and the screen stays loaded and shown. A screen that is not
// loaded is just hidden, without asking.
bool Form::Unload(int mode) {
  if (loaded_) {
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel != 0) return false;
    Form_Unload(cancel);
    if (cancel != 0) return false;
    loaded_ = false;
  }
  Hide();
  return true;
}

Control* Form::ActiveControl() const {
  QWidget* focus = focusWidget();
  if (!focus || !isAncestorOf(focus)) return nullptr;
  Control* control = Control::fromWidget(focus);
  // The focus may lie in a control of a nested screen, which is not this form's own.
  return control && control->ParentForm() == this ? control : nullptr;
}

Control* Form::FindControl(std::string_view name, int index) const {
  for (Control* control : controls_) {
    if (control->Name() == name && control->Index() == index) return control;
  }
  return nullptr;
}

void Form::keyPressEvent(QKeyEvent* event) {
  // Keys a control left unhandled come up here too; the control has already
  // shown them to the screen.
  if (ActiveControl()) {
    event->ignore();
    return;
  }
  const int shift = shiftMaskOf(event->modifiers());
  if (int code = virtualKeyOf(event->key(), event->modifiers())) {
    Form_KeyDown(code, shift);
    // The handler can set code to 0 to swallow the key, and no Form_KeyPress follows.
    if (code == 0) return;
  }
  if (int keyAscii = keyAsciiOf(*event)) {
    Form_KeyPress(keyAscii);
    if (keyAscii == 13 || keyAscii == 27) pressButtonFor(keyAscii, nullptr);
  }
}

void Form::keyReleaseEvent(QKeyEvent* event) {
  // A held key sends repeated releases; skipping them leaves one Form_KeyUp for the real one.
  if (ActiveControl() || event->isAutoRepeat()) {
    event->ignore();
    return;
  }
  if (int code = virtualKeyOf(event->key(), event->modifiers())) {
    Form_KeyUp(code, shiftMaskOf(event->modifiers()));
  }
}

void Form::mouseMoveEvent(QMouseEvent* event) {
  const Qt::MouseButtons held = event->buttons();
  // A sum of the buttons held: left and right together give 3.
  const int button = (held & Qt::LeftButton ? 1 : 0) | (held & Qt::RightButton ? 2 : 0) |
                     (held & Qt::MiddleButton ? 4 : 0);
  const QPoint at = event->position().toPoint();
  Form_MouseMove(button, shiftMaskOf(event->modifiers()), pixelsToTwips(at.x(), dpiX(this)),
                 pixelsToTwips(at.y(), dpiY(this)));
}

void Form::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (loaded_) Form_Resize();
}

void Form::closeEvent(QCloseEvent* event) {
  if (Unload(vbFormControlMenu)) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Form::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Ends the wait in a modal Show, whether the screen was hidden by Hide, Unload or Qt.
  if (modalLoop_) modalLoop_->quit();
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a screen that is a window of its own is activated by the window system;
  // a child screen is activated by Show.
  if (event->type() == QEvent::ActivationChange && isWindow() && loaded_ && isVisible()) {
    if (isActiveWindow()) {
      activate();
    } else {
      deactivate();
    }
  }
}

void Form::addControl(Control* control) {
  control->setTabIndexQuietly(static_cast<int>(controls_.size()));
  controls_.push_back(control);
  if (loaded_) applyTabOrder();
}

void Form::removeControl(Control* control) {
  std::erase(controls_, control);
  // Closes the gap, keeping each tab index equal to the control's place in the list.
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->setTabIndexQuietly(static_cast<int>(i));
}

void Form::moveInTabOrder(Control* control, int index) {
  std::erase(controls_, control);
  // Counts places with the control already taken out: moving A to 1 in A, B, C gives B, A, C.
  // Larger numbers put it last.
  index = std::clamp(index, 0, static_cast<int>(controls_.size()));
  controls_.insert(controls_.begin() + index, control);
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->setTabIndexQuietly(static_cast<int>(i));
  applyTabOrder();
}

void Form::applyTabOrder() {
  QWidget* previous = nullptr;
  for (Control* control : controls_) {
    QWidget* widget = control->hWnd();
    // Skipped without touching previous, so the chain joins the neighbours on either side.
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void Form::previewKeyDown(int& keyCode, int shift) {
  if (keyPreview_) Form_KeyDown(keyCode, shift);
}

void Form::previewKeyPress(int& keyAscii) {
  if (keyPreview_) Form_KeyPress(keyAscii);
}

void Form::previewKeyUp(int& keyCode, int shift) {
  if (keyPreview_) Form_KeyUp(keyCode, shift);
}

// Enter presses the focused button ahead of the default one, while Escape looks only for a cancel
// button. Hidden or disabled buttons are passed over and the first match in tab order wins; the
// result tells whether one was pressed.
bool Form::pressButtonFor(int keyAscii, Control* focused) {
  auto usable = [](const CommandButton* button) {
    return button && button->hWnd()->isVisible() && button->hWnd()->isEnabled();
  };
  if (keyAscii == 13) {
    if (auto* button = dynamic_cast<CommandButton*>(focused); usable(button)) {
      button->SetValue(true);
      return true;
    }
  }
  for (Control* control : controls_) {
    auto* button = dynamic_cast<CommandButton*>(control);
    if (!usable(button)) continue;
    if ((keyAscii == 13 && button->Default()) || (keyAscii == 27 && button->Cancel())) {
      button->SetValue(true);
      return true;
    }
  }
  return false;
}

// Show and changeEvent can both report the same activation; the flag, set before the handler runs,
// lets Form_Activate through once until deactivate clears it.
void Form::activate() {
  if (active_) return;
  active_ = true;
  Form_Activate();
}

void Form::deactivate() {
  if (!active_) return;
  active_ = false;
  Form_Deactivate();
}

}  // namespace brisko::forms
