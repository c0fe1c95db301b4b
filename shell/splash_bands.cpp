#include "shell/splash_bands.h"

#include <algorithm>

namespace brisko::shell {

std::array<BandColor, kBandCount> splashBands() {
  std::array<BandColor, kBandCount> bands{};
  int n = 0;
  auto add = [&](int r, int g, int b) {
    bands[static_cast<std::size_t>(n++)] = {std::min(r, 255), std::min(g, 255), std::min(b, 255)};
  };
  for (int v = 0; v <= 256; v += 32) add(255, v, 0);    // red to yellow
  for (int v = 224; v >= 32; v -= 32) add(v, 255, 0);   // yellow to green
  for (int v = 0; v <= 256; v += 32) add(0, 255, v);    // green to cyan
  for (int v = 224; v >= 32; v -= 32) add(0, v, 255);   // cyan to blue
  for (int v = 0; v <= 256; v += 32) add(v, 0, 255);    // blue to magenta
  for (int v = 224; v >= 32; v -= 32) add(255, 0, v);   // magenta towards red
  return bands;
}

double bandWidth(int scaleWidth) { return scaleWidth / 48.1875 + 0.065; }

}  // namespace brisko::shell
