/*
 * Converts between 0x00BBGGRR values and QColor, looking system colours up in the application's
 * palette.
 */
#include "platform/forms/colors.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace brisko::forms {
namespace {

QPalette::ColorRole systemRole(std::uint32_t index) {
  switch (index) {
    case 5: return QPalette::Base;             // window background
    case 8: return QPalette::Text;             // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 18: return QPalette::ButtonText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;          // 15, the button face, and the rest
  }
}

}  // namespace

QColor qtColor(std::uint32_t value) {
  if (value & 0x80000000u) {
    // 0x8000000F leaves index 15, the palette's Button colour as it is at this call; a later
    // palette change does not reach the returned QColor.
    return QGuiApplication::palette().color(systemRole(value & 0xFF));
  }
  // 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::uint32_t windowsColor(const QColor& color) {
  return rgb(color.red(), color.green(), color.blue());
}

}  // namespace brisko::forms
