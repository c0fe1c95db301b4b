// A picture to print: pixels as 0xAARRGGBB, row by row from the top left.
#pragma once

#include <cstdint>
#include <vector>

namespace brisko::print {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width x height

  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace brisko::print
