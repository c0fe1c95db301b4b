// The colour bands of the background screen: 48 vertical bands running red, yellow,
// green, cyan, blue, magenta and back towards red.
#pragma once

#include <array>
#include <cstdint>

namespace brisko::shell {

struct BandColor {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const BandColor&) const = default;
};

inline constexpr int kBandCount = 48;

std::array<BandColor, kBandCount> splashBands();

// Width of one band in pixels for a screen `scaleWidth` pixels wide.
double bandWidth(int scaleWidth);

}  // namespace brisko::shell
