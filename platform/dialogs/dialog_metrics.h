// Sizes shared by the suite's small dialogs: the dialog font's point size from the screen, dialog
// units (x = a quarter of the font's average character width, y = an eighth of its height), and
// the place of a dialog over its owner.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

namespace brisko::dialogs {

struct ScreenMetrics {
  int dpiX = 96;     // horizontal pixels per inch
  int widthPx = 0;   // screen width in pixels
};

ScreenMetrics primaryScreenMetrics();

// 12, 10 or 8 points by screen width, the first two scaled down on screens above 96 dpi.
int dialogFontSize(const ScreenMetrics& screen);

// The dialogs' face "MS Sans Serif" (substituted by a sans face present here), bold.
QFont dialogFont(int pointSize);

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  int x(int units) const;
  int y(int units) const;
  QRect rect(int left, int top, int width, int height) const;

 private:
  int avgCharWidth_;
  int charHeight_;
};

// Top-left for a dialog of `dialog` size over `owner`: centred across, and above the centre by
// 0.7 of the way down (so the box sits a little high), counting half the owner's caption.
QPoint locateOverOwner(const QRect& dialog, const QRect& owner, int captionHeight);

// The height of a window caption in pixels.
int captionHeight();

// Moves `dialog` over `owner` (nullptr: the active window; no window: centre of the screen)
// without resizing it, kept on the screen.
void moveOverOwner(QWidget* dialog, QWidget* owner);

}  // namespace brisko::dialogs
