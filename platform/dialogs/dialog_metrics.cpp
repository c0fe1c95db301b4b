/*
 * Works out the font, scale and position of the small dialogs. The screen's metrics give a point
 * size, the font made from it gives the dialog units, and those turn layout numbers into pixels.
 * Placement is separate: locateOverOwner is pure arithmetic, while moveOverOwner finds the
 * rectangles, calls it and keeps the outcome on the screen.
 */
#include "platform/dialogs/dialog_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace brisko::dialogs {

ScreenMetrics primaryScreenMetrics() {
  ScreenMetrics m;
  // Without a screen the defaults stand, 96 dpi and width 0, which leads dialogFontSize to 8
  // points.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    m.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
    m.widthPx = screen->geometry().width();
  }
  return m;
}

int dialogFontSize(const ScreenMetrics& screen) {
  // The factor in whole hundredths, worked in integers so that halves round the same way always.
  int factor100 = 100;
  // At 120 dpi this gives (19200 + 120) / 240 = 80, so a screen wider than 1024 gets (80 * 12 +
  // 50) / 100 = 10 points.
  if (screen.dpiX > 96) factor100 = (9600 * 2 + screen.dpiX) / (2 * screen.dpiX);
  if (screen.widthPx > 1024) return (factor100 * 12 + 50) / 100;
  if (screen.widthPx > 800) return (factor100 * 10 + 50) / 100;
  return 8;
}

QFont dialogFont(int pointSize) {
  // A function-local static runs the lambda once, so repeated calls don't add the substitutes
  // again.
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Sans Serif")});
    return true;
  }();
  (void)substituted;
  QFont font(QStringLiteral("MS Sans Serif"), pointSize, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  QFontMetrics fm(font);
  avgCharWidth_ = fm.averageCharWidth();
  charHeight_ = fm.height();
}

int DialogUnits::x(int units) const {
  return static_cast<int>(std::lround(units * avgCharWidth_ / 4.0));
}

int DialogUnits::y(int units) const {
  return static_cast<int>(std::lround(units * charHeight_ / 8.0));
}

QRect DialogUnits::rect(int left, int top, int width, int height) const {
  // Edges are mapped, not sizes, so that controls that meet in dialog units meet in pixels.
  return QRect(QPoint(x(left), y(top)), QPoint(x(left + width) - 1, y(top + height) - 1));
}

// With an owner 600 high, a dialog 200 high and a caption of 20, the drop is 0.7 * (200 + 10) =
// 147, where true centring would give 200.
QPoint locateOverOwner(const QRect& dialog, const QRect& owner, int captionHeight) {
  const int left = owner.left() + (owner.width() - dialog.width()) / 2;
  const double drop =
      0.7 * ((owner.height() - dialog.height()) / 2.0 + captionHeight / 2.0);
  const int top = owner.top() + static_cast<int>(std::lround(drop));
  return QPoint(left, top);
}

int captionHeight() {
  return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

void moveOverOwner(QWidget* dialog, QWidget* owner) {
  if (!owner) owner = QApplication::activeWindow();
  QRect ownerRect;
  if (owner && owner != dialog) {
    ownerRect = owner->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    ownerRect = screen->availableGeometry();
  }
  QPoint at = locateOverOwner(dialog->frameGeometry(), ownerRect, captionHeight());
  // A box taller or wider than its owner stays on the screen.
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect room = screen->availableGeometry();
    const QSize size = dialog->frameGeometry().size();
    // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper bound from
    // falling below the lower, which std::clamp requires; an oversized dialog is then pinned to
    // the left edge, and likewise to the top.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
  }
  dialog->move(at);
}

}  // namespace brisko::dialogs
