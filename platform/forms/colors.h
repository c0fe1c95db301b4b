// Colours as the screens give them: 0x00BBGGRR, red in the low byte. A value with
// the high bit set names a system colour (0x8000000F the button face, ...).
#pragma once

#include <QtGui/QColor>
#include <cstdint>

namespace brisko::forms {

QColor qtColor(std::uint32_t windowsColor);
std::uint32_t windowsColor(const QColor& color);
constexpr std::uint32_t rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

}  // namespace brisko::forms
