/*
 * Builds MICR text as one filled path by scaling each character's grid rectangles to the font's
 * size.
 */
#include "platform/print/micr_painter.h"

#include <QtGui/QPainter>

#include "platform/print/micr_font.h"

namespace brisko::print {

QPainterPath micrTextPath(int x, int top, std::string_view text, int fontHeight) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);  // overlapping strokes stay solid
  // The rounded height is divided by the nine rows, so the outline fills it exactly: an em of 200
  // gives 140 units and cells of about 15.56.
  const double cell = static_cast<double>(micrCharHeight(fontHeight)) / kMicrGridRows;
  const int pitch = micrPitch(fontHeight);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Position follows the index, so a character without an outline still leaves its gap.
    const double left = x + static_cast<double>(i) * pitch;
    for (const MicrCell& c : micrOutline(text[i])) {
      path.addRect(QRectF(left + c.left * cell, top + c.top * cell, (c.right - c.left) * cell,
                          (c.bottom - c.top) * cell));
    }
  }
  return path;
}

void paintMicrText(QPainter& painter, int x, int top, std::string_view text, int fontHeight,
                   const QColor& color) {
  painter.fillPath(micrTextPath(x, top, text, fontHeight), color);
}

}  // namespace brisko::print
