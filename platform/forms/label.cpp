/*
 * Shows fixed text in a QLabel that takes no focus. The caption is kept as it was set, and show()
 * derives the displayed text from it, so the setters for caption, autosizing and mnemonics all end
 * in show(). The remaining settings go straight to the widget.
 */
#include "platform/forms/label.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

#include "platform/forms/caption_text.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"

namespace brisko::forms {

Label::Label(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QLabel) {
  auto* label = static_cast<QLabel*>(hWnd());
  // Without this QLabel would guess the format and could render a caption such as "<b>x</b>" as
  // markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  setMouseClicks(true);
}

// Raises MouseDown first, then hands the event to Control's filter, whose result decides whether
// the widget still receives it.
bool Label::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched == hWnd()) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    MouseDown(mouseButtonOf(mouse->button()), shiftMaskOf(mouse->modifiers()),
              pixelsToTwips(at.x(), dpiX(hWnd())), pixelsToTwips(at.y(), dpiY(hWnd())));
  }
  return Control::eventFilter(watched, event);
}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  show();
}

void Label::show() {
  auto* label = static_cast<QLabel*>(hWnd());
  QString shown = useMnemonic_ ? plainCaption(caption_) : toQt(caption_);
  // Only the displayed copy is changed; Caption() still returns the original line ends.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  label->setText(shown);
  // This runs after setText so that the size fits the new text. Turning autosizing off leaves the
  // last size.
  if (autoSize_) label->adjustSize();
}

void Label::SetAlignment(int alignment) {
  alignment_ = alignment;
  // Values other than right and center are shown as left.
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == vbRightJustify) horizontal = Qt::AlignRight;
  if (alignment == vbCenter) horizontal = Qt::AlignHCenter;
  static_cast<QLabel*>(hWnd())->setAlignment(horizontal | Qt::AlignTop);
}

bool Label::WordWrap() const { return static_cast<QLabel*>(hWnd())->wordWrap(); }
void Label::SetWordWrap(bool wrap) { static_cast<QLabel*>(hWnd())->setWordWrap(wrap); }

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  show();
}

void Label::SetBorderStyle(int style) {
  static_cast<QLabel*>(hWnd())->setFrameStyle(style == 0 ? QFrame::NoFrame
                                                         : QFrame::Box | QFrame::Plain);
}

void Label::SetBackStyle(int style) {
  if (style == 0) {
    hWnd()->setAutoFillBackground(false);
  } else {
    ensureOwnColors();
  }
}

void Label::SetUseMnemonic(bool on) {
  useMnemonic_ = on;
  show();
}

}  // namespace brisko::forms
