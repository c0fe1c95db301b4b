/*
 * Checks the arithmetic that sizes and places dialogs: the font size for a screen, the position
 * over an owner, and the scale from dialog units to pixels. The first two are checked against
 * fixed numbers, the last against the metrics of the font in use, so it does not depend on the
 * fonts installed.
 */
#include "platform/dialogs/dialog_metrics.h"

#include <gtest/gtest.h>

#include "platform/testing/qstring_print.h"

namespace brisko::dialogs {
namespace {

TEST(DialogMetrics, FontSizeByScreen) {
  struct Case {
    int dpi, width, points;
  };
  // The widths 800 and 801 mark the step from 8 to 10 points. At 144 dpi and 800 pixels scaling
  // would give 0.67 x 8 = 5.36, yet 8 is expected, so small sizes are held at 8.
  const Case cases[] = {
      {96, 1280, 12}, {120, 1280, 10},  // 0.8 x 12 = 9.6
      {96, 800, 8},   {96, 1024, 10},  {96, 801, 10},
      {120, 1024, 8}, {144, 1280, 8},  // 0.67 x 12 = 8.04
      {144, 800, 8},  {72, 1280, 12},  // below 96 dpi nothing is scaled
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogFontSize({c.dpi, c.width}), c.points) << c.dpi << " dpi, " << c.width << " px";
  }
}

TEST(DialogMetrics, LocatesAboveTheOwnersCentre) {
  // left 100 + (800 - 200) / 2; top 50 + 0.7 x ((600 - 100) / 2 + 20 / 2) = 50 + 182
  EXPECT_EQ(locateOverOwner(QRect(0, 0, 200, 100), QRect(100, 50, 800, 600), 20), QPoint(400, 232));
  // Odd differences: integer halving across, real numbers down (0.7 x 50.5 = 35.35).
  EXPECT_EQ(locateOverOwner(QRect(0, 0, 201, 99), QRect(0, 0, 300, 200), 0), QPoint(49, 35));
}

TEST(DialogMetrics, DialogUnitsFollowTheFont) {
  const QFont font = dialogFont(12);
  const QFontMetrics fm(font);
  const DialogUnits du(font);
  EXPECT_EQ(du.x(4), fm.averageCharWidth());
  EXPECT_EQ(du.y(8), fm.height());
  EXPECT_TRUE(font.bold());
  EXPECT_GT(dialogFont(12).pointSize(), dialogFont(8).pointSize());
}

}  // namespace
}  // namespace brisko::dialogs
