/*
 * Converts lengths between twips and whole pixels and supplies the dpi to do it with.
 */
#include "platform/forms/twips.h"

#include <QtWidgets/QWidget>
#include <cmath>

namespace brisko::forms {

int twipsToPixels(int twips, double dpi) {
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

int pixelsToTwips(int pixels, double dpi) {
  // Dividing needs a positive dpi; with the fallback of 96, 10 pixels give 150 twips.
  if (dpi <= 0) dpi = 96;
  return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

double dpiX(const QWidget* widget) {
  const int dpi = widget ? widget->logicalDpiX() : 0;
  return dpi > 0 ? dpi : 96;
}

double dpiY(const QWidget* widget) {
  const int dpi = widget ? widget->logicalDpiY() : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace brisko::forms
