/*
 * A captioned box over a QGroupBox that takes no focus of its own; the box's title is the only
 * store of the caption, so nothing needs syncing.
 */
#include "platform/forms/frame.h"

#include <QtWidgets/QGroupBox>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

Frame::Frame(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QGroupBox) {
  hWnd()->setFocusPolicy(Qt::NoFocus);
  setMouseClicks(true);
}

std::string Frame::Caption() const { return fromQt(static_cast<QGroupBox*>(hWnd())->title()); }
void Frame::SetCaption(const std::string& caption) {
  static_cast<QGroupBox*>(hWnd())->setTitle(toQt(caption));
}

}  // namespace brisko::forms
