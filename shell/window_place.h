// Where the main window goes and what of its place is kept, in twips, and the scale of
// screens in a maximised window. Plain arithmetic over sizes, no windows.
#pragma once

#include <cstdint>

namespace brisko::shell {

inline constexpr int kFrameWidth = 9600;
inline constexpr int kFrameHeight = 7200;

struct WindowPlace {
  int left = 0;
  int top = 0;
  bool maximized = false;
};

// The saved WindowLeft/WindowTop on a screen of screenWidth x screenHeight: WindowTop < 0
// opens maximised; a saved place that keeps the frame on the screen is used (relative to
// the centred left); anything else, and no saved place (both 0), is centred.
WindowPlace placeMainWindow(int windowLeft, int windowTop, int screenWidth, int screenHeight,
                            int menuHeight);

// What is kept at exit: maximised keeps WindowLeft and stores WindowTop -1; otherwise the
// left edge relative to the centred left, and a negative result puts both to 0.
void keepWindowPlace(bool maximized, int left, int top, int width, int screenWidth,
                     std::int16_t& windowLeft, std::int16_t& windowTop);

// Rounded to one decimal as the scale ratios are (ten times the value, to a whole number).
float roundTenth(double value);

// The ratio of a client area to the design size: the height ratio, unless the width
// ratio is smaller, then just under the width ratio.
float scaleRatioOf(int clientWidth, int clientHeight, int baseWidth, int baseHeight);

// A design size scaled by a ratio, to the nearest whole twip (half to even), so that a
// product such as 6000 x 1.3f, just under 7800 in float, still gives 7800.
int scaledSize(int base, float ratio);

}  // namespace brisko::shell
