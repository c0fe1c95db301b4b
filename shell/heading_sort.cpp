/*
 * Swaps a column heading for a drawn button face while the pointer is on it and runs the caller's
 * sort when that face is clicked. Event filters on the headings and on picture 0 lead to showOver
 * and hide, and the picture's click leads to press. column_ remembers which heading is hidden, and
 * pressed_ shuts out pointer events and further clicks while the sort runs.
 */
#include "shell/heading_sort.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "platform/forms/twips.h"
#include "shell/screen_scale.h"

namespace brisko::shell {

namespace {

constexpr int kPictureWidth = 810;
constexpr int kPictureHeight = 435;

// A small button face reading "Sort", raised or pressed in.
QPixmap sortFace(const QWidget* widget, bool pressed) {
  const int w = forms::twipsToPixels(kPictureWidth, forms::dpiX(widget));
  const int h = forms::twipsToPixels(kPictureHeight, forms::dpiY(widget));
  QPixmap face(w, h);
  const QPalette palette = QApplication::palette();
  face.fill(palette.color(QPalette::Button));
  QPainter p(&face);
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  // Light top and left edges with dark bottom and right ones look raised; swapping the two pens
  // makes the same face look pushed in.
  p.setPen(pressed ? dark : light);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(pressed ? light : dark);
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  p.setPen(palette.color(QPalette::ButtonText));
  QFont font = widget->font();
  font.setBold(true);
  p.setFont(font);
  const int shift = pressed ? 1 : 0;
  p.drawText(QRect(shift, shift, w, h), Qt::AlignCenter, QStringLiteral("Sort"));
  return face;
}

}  // namespace

HeadingSort::HeadingSort(forms::Form& form, forms::ControlArray<forms::Label>& headings, int columns,
                         forms::ControlArray<forms::Image>& pictures, std::function<void(int)> sort)
    : QObject(&form),
      form_(form),
      headings_(headings),
      columns_(columns),
      pictures_(pictures),
      sort_(std::move(sort)) {
  for (int i = 0; i <= 1; ++i) {
    forms::Image& picture = pictures_.Load(i);
    // The face is drawn once from the plain twip size, while showOver sizes the picture through
    // ScaledTwips; stretching fits one to the other.
    picture.SetStretch(true);
    picture.SetPicture(sortFace(&form_, i == 1));
    picture.SetVisible(false);
    picture.SetOverlay(true);  // stands over its heading on purpose
  }
  pictures_(0).Click = [this] { press(); };
  pictures_(0).hWnd()->installEventFilter(this);
  for (int c = 1; c <= columns_; ++c) headings_(c).hWnd()->installEventFilter(this);
}

void HeadingSort::showOver(int column) {
  if (pressed_ || column < 1 || column > columns_) return;
  // Only one heading is remembered, so the one covered before must come back first or it would
  // stay hidden.
  hide();
  const forms::Label& first = headings_(1);
  const int width = ScaledTwips(form_, kPictureWidth);
  const int height = ScaledTwips(form_, kPictureHeight);
  // A heading at 600 that is 255 high, with a picture 435 high, gives 600 + 255 - 435 = 420: both
  // end at 855.
  const int top = first.Top() + first.Height() - height;
  // Both pictures move, so that press can swap them in place.
  for (int i = 0; i <= 1; ++i) pictures_(i).Move(headings_(column).Left(), top, width, height);
  pictures_(0).SetVisible(true);
  pictures_(0).ZOrder(0);
  headings_(column).SetVisible(false);
  column_ = column;
}

void HeadingSort::hide() {
  if (column_ > 0) headings_(column_).SetVisible(true);
  pictures_(0).SetVisible(false);
  pictures_(1).SetVisible(false);
  column_ = 0;
}

void HeadingSort::press() {
  if (column_ == 0 || pressed_) return;
  pressed_ = true;
  pictures_(1).SetVisible(true);
  pictures_(1).ZOrder(0);
  pictures_(0).SetVisible(false);
  // sort_ runs before control returns to the event loop, so the pressed face is painted now.
  pictures_(1).Refresh();
  const int column = column_;
  sort_(column);
  pressed_ = false;
  hide();
}

bool HeadingSort::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter && !pressed_) {
    for (int c = 1; c <= columns_; ++c) {
      if (watched == headings_(c).hWnd()) showOver(c);
    }
  } else if (event->type() == QEvent::Leave && watched == pictures_(0).hWnd() && !pressed_) {
    hide();
  }
  // The events are only watched: the base class returns false, and the widgets still get them.
  return QObject::eventFilter(watched, event);
}

}  // namespace brisko::shell
