/*
 * Ties a Qt widget to the control that owns it and turns the widget's events into the control's.
 * The constructor names the widget, stores a pointer back to the control in it, and joins the
 * form; the destructor leaves the form before the widget goes. Key presses pass from eventFilter
 * to handleKeyPress, where the form, the control's handlers and its own filters see them in turn
 * and may swallow them before Qt acts. Geometry, font and visibility are read from the widget,
 * while colours and tab settings are kept here.
 */
#include "platform/forms/control.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>
#include <algorithm>

#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"

namespace brisko::forms {
namespace {

constexpr char kControlProperty[] = "briskoControl";

QString objectNameOf(const std::string& name, int index) {
  // "AmountTxt" with index 3 becomes "AmountTxt(3)"; with -1 the name stays bare.
  return QString::fromStdString(index < 0 ? name : name + "(" + std::to_string(index) + ")");
}

// Focus moving between windows or into a menu is not a control's focus change.
bool isControlFocusChange(const QEvent* event) {
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

Control::Control(QWidget* parent, std::string name, int index, QWidget* widget)
    : widget_(widget), name_(std::move(name)), index_(index) {
  widget_->setObjectName(objectNameOf(name_, index_));
  // Stored as a void* made from a Control*, so fromWidget must cast it back to exactly that type.
  widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  if (parent) {
    widget_->setParent(parent);
    // setParent hides a widget, so it has to be shown again.
    widget_->setVisible(true);
  }
  widget_->installEventFilter(this);
  form_ = Form::of(parent);
  if (form_) form_->addControl(this);
}

Control::~Control() {
  if (form_) form_->removeControl(this);
  // widget_ is null here if the container was deleted first. Otherwise the filter comes off before
  // the delete, so events sent while the widget dies do not reach a control that is itself half
  // destroyed.
  if (widget_) {
    widget_->removeEventFilter(this);
    delete widget_.data();
  }
}

Control* Control::fromWidget(const QWidget* window) {
  if (!window) return nullptr;
  QVariant owner = window->property(kControlProperty);
  // The inner edit of a combo box and the viewport of a list belong to the control.
  const QWidget* parent = window->parentWidget();
  if (!owner.isValid() && parent &&
      (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractScrollArea*>(parent))) {
    owner = parent->property(kControlProperty);
  }
  return owner.isValid() ? static_cast<Control*>(owner.value<void*>()) : nullptr;
}

// Reads the control's own setting: a disabled container does not make this false. Visible()
// likewise ignores a hidden container.
bool Control::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
bool Control::Visible() const { return !widget_->isHidden(); }
void Control::SetVisible(bool visible) { widget_->setVisible(visible); }

int Control::Left() const { return pixelsToTwips(widget_->x(), dpiX(widget_)); }
int Control::Top() const { return pixelsToTwips(widget_->y(), dpiY(widget_)); }
int Control::Width() const { return pixelsToTwips(widget_->width(), dpiX(widget_)); }
int Control::Height() const { return pixelsToTwips(widget_->height(), dpiY(widget_)); }

void Control::Move(int left, int top, int width, int height) {
  const double dx = dpiX(widget_);
  const double dy = dpiY(widget_);
  // Each axis uses its own dpi, and a negative width or height becomes 0.
  widget_->setGeometry(twipsToPixels(left, dx), twipsToPixels(top, dy),
                       std::max(0, twipsToPixels(width, dx)), std::max(0, twipsToPixels(height, dy)));
}

void Control::SetTabIndex(int index) {
  if (form_) {
    // The form keeps the order, so the move goes through it; writing the number alone would leave
    // the other controls as they were.
    form_->moveInTabOrder(this, index);
  } else {
    tabIndex_ = index;
  }
}

void Control::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  // A widget that takes no focus must not gain it through TabStop. For the others, false still
  // leaves focus by click.
  if (widget_->focusPolicy() == Qt::NoFocus) return;
  widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

std::string Control::ToolTipText() const { return fromQt(widget_->toolTip()); }
void Control::SetToolTipText(const std::string& text) { widget_->setToolTip(toQt(text)); }

void Control::SetBackColor(std::uint32_t color) {
  backColor_ = color;
  ownColors_ = true;
  applyColors();
}

void Control::SetForeColor(std::uint32_t color) {
  foreColor_ = color;
  ownColors_ = true;
  applyColors();
}

void Control::ensureOwnColors() {
  ownColors_ = true;
  applyColors();
}

void Control::applyColors() {
  // Until a colour is set the widget keeps its inherited palette. Setting one applies both, the
  // other at its stored value.
  if (!ownColors_) return;
  QPalette palette = widget_->palette();
  const QColor back = qtColor(backColor_);
  const QColor fore = qtColor(foreColor_);
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, back);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, fore);
  }
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

std::string Control::FontName() const { return fromQt(widget_->font().family()); }
void Control::SetFontName(const std::string& name) {
  QFont font = widget_->font();
  font.setFamily(toQt(name));
  widget_->setFont(font);
}
double Control::FontSize() const { return widget_->font().pointSizeF(); }
void Control::SetFontSize(double points) {
  // FontSize() gives -1 for a font sized in pixels, so a size copied from such a control is
  // ignored.
  if (points <= 0) return;
  QFont font = widget_->font();
  font.setPointSizeF(points);
  widget_->setFont(font);
}
bool Control::FontBold() const { return widget_->font().bold(); }
void Control::SetFontBold(bool bold) {
  QFont font = widget_->font();
  font.setBold(bold);
  widget_->setFont(font);
}
bool Control::FontItalic() const { return widget_->font().italic(); }
void Control::SetFontItalic(bool italic) {
  QFont font = widget_->font();
  font.setItalic(italic);
  widget_->setFont(font);
}
bool Control::FontUnderline() const { return widget_->font().underline(); }
void Control::SetFontUnderline(bool underline) {
  QFont font = widget_->font();
  font.setUnderline(underline);
  widget_->setFont(font);
}

// The screen check (platform/testing/screen_fit.cpp) reads the same property.
bool Control::Overlay() const { return widget_->property("briskoOverlay").toBool(); }
void Control::SetOverlay(bool overlay) { widget_->setProperty("briskoOverlay", overlay); }

void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
void Control::Refresh() { widget_->repaint(); }
void Control::ZOrder(int position) {
  if (position == 0) {
    widget_->raise();
  } else {
    widget_->lower();
  }
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return handleKeyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // A held key sends repeated releases; only the real one raises KeyUp, and a replayed key
      // raises none.
      if (key->isAutoRepeat() || replaying_) return false;
      int code = virtualKeyOf(key->key(), key->modifiers());
      if (code == 0) return false;
      const int shift = shiftMaskOf(key->modifiers());
      if (form_) form_->previewKeyUp(code, shift);
      if (code != 0) KeyUp(code, shift);
      return code == 0;
    }
    case QEvent::FocusIn:
      if (isControlFocusChange(event)) GotFocus();
      return false;
    case QEvent::FocusOut:
      if (isControlFocusChange(event)) LostFocus();
      return false;
    case QEvent::MouseButtonRelease:
      // A release outside the widget, after dragging off it, is no click.
      if (mouseClicks_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          widget_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Click();
      }
      return false;
    case QEvent::MouseButtonDblClick:
      if (mouseClicks_) DblClick();
      return false;
    default:
      return false;
  }
}

bool Control::handleKeyPress(QObject* target, QKeyEvent* event) {
  // The replacement sent below comes back through this filter and must reach the widget without
  // raising the events again.
  if (replaying_) return false;
  const bool control = event->modifiers() & Qt::ControlModifier;
  // Tab and Shift+Tab walk the focus order; the form run time gave them to no handler.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !control) return false;

  const int shift = shiftMaskOf(event->modifiers());
  if (int code = virtualKeyOf(event->key(), event->modifiers())) {
    // The form sees the key first, then the handlers, then the control's filter; a 0 from one
    // stops the rest and KeyPress. Another non-zero code does not change which key the widget
    // gets.
    if (form_) form_->previewKeyDown(code, shift);
    if (code != 0) KeyDown(code, shift);
    if (code != 0) filterKeyDown(code);
    if (code == 0) return true;
  }
  const int typed = keyAsciiOf(*event);
  if (typed == 0) return false;
  int keyAscii = typed;
  if (form_) form_->previewKeyPress(keyAscii);
  if (keyAscii != 0) KeyPress(keyAscii);
  if (keyAscii != 0) filterKeyPress(keyAscii);
  if (keyAscii == 0) return true;
  // Enter (13) and Esc (27) reach the form's buttons only after the handlers, so a handler can
  // keep a button from being pressed by writing 0.
  if ((keyAscii == 13 || keyAscii == 27) && form_ && form_->pressButtonFor(keyAscii, this)) {
    return true;
  }
  if (keyAscii == typed) return false;

  // Type the replacement character in place of the one pressed.
  const char byte = static_cast<char>(keyAscii & 0xFF);
  const QString text = keyAscii == 13 ? QStringLiteral("\r") : toQt(std::string_view(&byte, 1));
  // If a handler turns 97 ("a") into 65, an "A" is sent instead. Ctrl and Alt are removed so that
  // the widget takes it as plain typing and not as a shortcut.
  QKeyEvent replaced(QEvent::KeyPress, qtKeyOfAscii(keyAscii & 0xFF),
                     event->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier), text);
  replaying_ = true;
  // sendEvent returns only after the widget has handled the key, so the flag covers just this one
  // event; returning true then drops the original key.
  QCoreApplication::sendEvent(target, &replaced);
  replaying_ = false;
  return true;
}

}  // namespace brisko::forms
