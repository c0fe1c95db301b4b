// Screen geometry in twips: 1440 to the inch, so 15 to a pixel at 96 dpi.
#pragma once

class QWidget;

namespace brisko::forms {

constexpr int kTwipsPerInch = 1440;

// Rounded to the nearest pixel at `dpi`.
int twipsToPixels(int twips, double dpi);
int pixelsToTwips(int pixels, double dpi);

// The logical dpi of the screen the widget is on (96 when it has none).
double dpiX(const QWidget* widget);
double dpiY(const QWidget* widget);

}  // namespace brisko::forms
