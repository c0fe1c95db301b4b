// The MICR characters on a QPainter, for the surfaces that paint through Qt.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <string_view>

class QPainter;

namespace brisko::print {

// The outlines of `text` as one path: left edge at x, top of the characters at `top`, at a
// font whose em is `fontHeight` units.
QPainterPath micrTextPath(int x, int top, std::string_view text, int fontHeight);

// Fills that path in `color`.
void paintMicrText(QPainter& painter, int x, int top, std::string_view text, int fontHeight,
                   const QColor& color);

}  // namespace brisko::print
