/*
 * Works out the main window's place and the scaling of its contents from plain numbers. The saved
 * left is an offset from the centred left, a saved top of -1 marks a maximised window, and 0, 0
 * means no saved place; keepWindowPlace and placeMainWindow must agree on these.
 */
#include "shell/window_place.h"

#include <cmath>

namespace brisko::shell {

WindowPlace placeMainWindow(int windowLeft, int windowTop, int screenWidth, int screenHeight,
                            int menuHeight) {
  const int centre = (screenWidth - kFrameWidth) / 2;
  if (windowTop < 0) return {centre, windowTop, true};
  // No saved place: a left that fails the test below, so the window is centred.
  if (windowLeft == 0 && windowTop == 0) windowLeft = kFrameWidth - screenWidth;
  if (windowLeft + centre >= 0 && windowLeft + 10800 <= screenWidth &&
      windowTop + kFrameHeight <= screenHeight) {
    return {windowLeft + centre, windowTop, false};
  }
  return {centre, (screenHeight - menuHeight - kFrameHeight) / 2, false};
}

void keepWindowPlace(bool maximized, int left, int top, int width, int screenWidth,
                     std::int16_t& windowLeft, std::int16_t& windowTop) {
  if (maximized) {
    windowTop = -1;
    return;
  }
  const int centredLeft = (screenWidth - width) / 2;
  windowLeft = static_cast<std::int16_t>(left - centredLeft);
  windowTop = static_cast<std::int16_t>(top);
  if (windowTop < 0 || left < 0) {
    windowLeft = 0;
    windowTop = 0;
  }
}

float roundTenth(double value) { return static_cast<float>(std::round(value * 10.0) / 10.0); }

float scaleRatioOf(int clientWidth, int clientHeight, int baseWidth, int baseHeight) {
  // A base size of zero or less gives no scaling and avoids a division by zero.
  if (baseWidth <= 0 || baseHeight <= 0) return 1;
  const float hr = roundTenth(static_cast<double>(clientHeight) / baseHeight);
  const float wr = roundTenth(static_cast<double>(clientWidth) / baseWidth);
  // When the width is tighter, the result is a tenth below its ratio: 1.5 gives (15 - 1) / 10 =
  // 1.4.
  return hr > wr ? (10 * wr - 1) / 10 : hr;
}

int scaledSize(int base, float ratio) { return static_cast<int>(std::nearbyint(base * ratio)); }

}  // namespace brisko::shell
