/*
 * Gives each text alignment a fixed lower-case name.
 */
#include "platform/print/print_surface.h"

namespace brisko::print {

const char* textAlignName(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return "left";
    case TextAlign::Right: return "right";
    case TextAlign::Center: return "center";
    case TextAlign::Decimal: return "decimal";
  }
  // Reached only by a value outside the enum.
  return "left";
}

}  // namespace brisko::print
