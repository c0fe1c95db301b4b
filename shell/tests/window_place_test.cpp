/*
 * Checks the arithmetic of placing and scaling the main window against a made-up screen, without
 * opening a window. keepWindowPlace turns a position into the saved left and top, placeMainWindow
 * turns them back, and one test runs both in that order. Lengths are in twips, 15 to a pixel at 96
 * dpi, so 1280 pixels are 19200.
 */
#include "shell/window_place.h"

#include <gtest/gtest.h>

namespace {

using namespace brisko::shell;

// A 1280 x 1024 pixel screen at 96 dpi.
constexpr int kScreenW = 19200;
constexpr int kScreenH = 15360;
constexpr int kCentre = (kScreenW - kFrameWidth) / 2;
constexpr int kMenu = 300;

// The rejected places miss by little: a left of -kCentre - 1 puts the frame at -1, 8401 + 10800 is
// one more than 19200, and the low top overshoots by 15 twips. Each falls back to the centred
// place, as does 0, 0.
TEST(PlaceMainWindow, SavedPlaceIsUsedOnlyWhenTheFrameStaysOnScreen) {
  struct Case {
    const char* what;
    int left, top;
    WindowPlace expected;
  } cases[] = {
      {"no saved place", 0, 0, {kCentre, (kScreenH - kMenu - kFrameHeight) / 2, false}},
      {"saved place", -500, 600, {kCentre - 500, 600, false}},
      {"left beyond the screen's left", -kCentre - 1, 600,
       {kCentre, (kScreenH - kMenu - kFrameHeight) / 2, false}},
      {"left + 10800 beyond the width", kScreenW - 10800 + 1, 600,
       {kCentre, (kScreenH - kMenu - kFrameHeight) / 2, false}},
      {"top + 7200 below the screen", 0, kScreenH - kFrameHeight + 15,
       {kCentre, (kScreenH - kMenu - kFrameHeight) / 2, false}},
      {"maximised", 1200, -1, {kCentre, -1, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlace p = placeMainWindow(c.left, c.top, kScreenW, kScreenH, kMenu);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.maximized, c.expected.maximized);
  }
}

TEST(KeepWindowPlace, MaximisedKeepsLeftAndStoresTopMinusOne) {
  std::int16_t left = 345, top = 200;
  keepWindowPlace(true, 0, 0, 20000, kScreenW, left, top);
  EXPECT_EQ(left, 345);
  EXPECT_EQ(top, -1);
}

TEST(KeepWindowPlace, PlaceIsRelativeToTheCentredLeftAndOffScreenResets) {
  std::int16_t left = 0, top = 0;
  keepWindowPlace(false, kCentre - 300, 450, kFrameWidth, kScreenW, left, top);
  EXPECT_EQ(left, -300);
  EXPECT_EQ(top, 450);
  // The round trip puts the window back where it was.
  const WindowPlace back = placeMainWindow(left, top, kScreenW, kScreenH, kMenu);
  EXPECT_EQ(back.left, kCentre - 300);
  EXPECT_EQ(back.top, 450);

  // One pixel off the left edge is enough to store 0, 0, which placeMainWindow reads as no saved
  // place.
  keepWindowPlace(false, -15, 450, kFrameWidth, kScreenW, left, top);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
}

TEST(ScaleRatio, HeightRatioUnlessTheWidthIsTighter) {
  EXPECT_FLOAT_EQ(scaleRatioOf(19200, 13000, 9600, 6500), 2.0f);
  // Wide screen: height 1.5, width 2.0 -> 1.5.
  EXPECT_FLOAT_EQ(scaleRatioOf(19200, 9750, 9600, 6500), 1.5f);
  // Tall screen: height 2.0 above width 1.5 -> just under the width ratio.
  EXPECT_FLOAT_EQ(scaleRatioOf(14400, 13000, 9600, 6500), 1.4f);
  EXPECT_FLOAT_EQ(scaleRatioOf(9600, 6500, 9600, 6500), 1.0f);
}

// 1.3f is slightly below 1.3, so 6000 x 1.3f falls just short of 7800; cutting off the fraction
// would give 7799.
TEST(ScaleRatio, ScaledDesignSizeIsTheNearestWholeTwip) {
  struct Case {
    int base;
    float ratio;
    int size;
  } cases[] = {{6000, 1.3f, 7800}, {6240, 1.3f, 8112}, {6330, 1.3f, 8229}, {6510, 1.1f, 7161}, {9480, 1.0f, 9480}};
  for (const auto& c : cases) EXPECT_EQ(scaledSize(c.base, c.ratio), c.size) << c.base << " x " << c.ratio;
}

}  // namespace
