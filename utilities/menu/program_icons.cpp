/*
 * Paints the icons with vector code: the lookup by name finds a drawing function in a table, runs
 * it at four sizes on a painter scaled so that the grid fills the pixmap, and gathers the results
 * into one QIcon. The drawing functions share that painter and leave their pen, brush and font
 * set, so each sets what it needs before it paints.
 */
#include "utilities/menu/program_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace brisko::menu {

namespace {

// Each picture is drawn on a 32 x 32 grid, at any size.
using Drawing = void (*)(QPainter&);

void page(QPainter& p, const QColor& edge) {
  p.setPen(QPen(edge, 1.2));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}));
  p.drawLine(QPointF(20, 3), QPointF(20, 9));
  p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void dollar(QPainter& p, const QColor& colour, const QRectF& box) {
  QFont f(QStringLiteral("Liberation Sans"));
  // The pixel size counts in grid units because the painter is scaled: a box 15 high gives 15,
  // which comes out as 30 pixels on the 64-pixel icon.
  f.setPixelSize(static_cast<int>(box.height()));
  f.setBold(true);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, QStringLiteral("$"));
}

void arrow(QPainter& p, const QColor& colour, bool inwards) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // Drawn pointing left, into the page; mirrored it points right, out of it.
  QPolygonF a({{14, 23}, {21, 17}, {21, 21}, {31, 21}, {31, 25}, {21, 25}, {21, 29}});
  if (!inwards) {
    // The points span x 14 to 31, and 14 + 31 = 45, so the mirrored arrow keeps its place: the tip
    // moves from 14 to 31 and the tail from 31 to 14.
    for (QPointF& point : a) point.setX(45 - point.x());
  }
  p.drawPolygon(a);
}

void ledger(QPainter& p) {
  p.setPen(QPen(QColor(20, 70, 30), 1.2));
  p.setBrush(QColor(40, 130, 60));
  p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
  p.setBrush(QColor(250, 248, 235));
  p.drawRect(QRectF(10, 6, 14, 20));
  p.setPen(QPen(QColor(90, 90, 90), 1));
  for (int y = 10; y <= 22; y += 4) p.drawLine(QPointF(12, y), QPointF(22, y));
  p.setPen(QPen(QColor(200, 40, 40), 1));
  p.drawLine(QPointF(18, 7), QPointF(18, 25));
}

void budget(QPainter& p) {
  const QRectF circle(3, 3, 26, 26);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(QColor(40, 90, 180));
  // Pie angles are in sixteenths of a degree, counterclockwise from three o'clock. The slices run
  // from 90 to 240, 240 to 310 and 310 to 450, which is 90 again, so 150 + 70 + 140 closes the
  // circle.
  p.drawPie(circle, 90 * 16, 150 * 16);
  p.setBrush(QColor(230, 170, 30));
  p.drawPie(circle, 240 * 16, 70 * 16);
  p.setBrush(QColor(60, 160, 80));
  // Moved 1.5 to the right and, as y grows downwards, 1.5 up, so this slice stands off from the
  // other two.
  p.drawPie(circle.translated(1.5, -1.5), 310 * 16, 140 * 16);
}

void payables(QPainter& p) {
  page(p, QColor(80, 80, 80));
  dollar(p, QColor(190, 30, 30), QRectF(7, 5, 13, 15));
  arrow(p, QColor(190, 30, 30), false);
}

void receivables(QPainter& p) {
  page(p, QColor(80, 80, 80));
  dollar(p, QColor(30, 130, 50), QRectF(7, 5, 13, 15));
  arrow(p, QColor(30, 130, 50), true);
}

void payroll(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 90, 160));
  p.drawEllipse(QRectF(10, 2, 12, 12));
  QPainterPath body;
  body.moveTo(4, 30);
  body.cubicTo(4, 17, 28, 17, 28, 30);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(QColor(120, 190, 110));
  p.setPen(QPen(QColor(40, 100, 40), 1));
  p.drawRect(QRectF(14, 21, 16, 9));
  dollar(p, QColor(30, 90, 30), QRectF(14, 20, 16, 11));
}

void labels(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 40), 1.2));
  p.setBrush(QColor(250, 235, 190));
  p.drawRect(QRectF(2, 8, 28, 18));
  p.drawLine(QPointF(2, 8), QPointF(16, 19));
  p.drawLine(QPointF(30, 8), QPointF(16, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 50, 50));
  p.drawRect(QRectF(23, 11, 5, 5));
}

void program(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 70, 150));
  p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPixelSize(24);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("B"));
}

QPixmap render(Drawing draw, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's contents are undefined, so it must be cleared before shapes that leave parts of
  // the square uncovered are drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size / 32.0, size / 32.0);
  draw(p);
  return pixmap;
}

}  // namespace

QIcon programIcon(const std::string& name) {
  static const struct {
    const char* name;
    Drawing draw;
  } kIcons[] = {{"XGL", ledger},       {"XBUD", budget}, {"XAP", payables},   {"XPR", payroll},
                {"XAR", receivables}, {"XLBL", labels}, {"PROGRAM", program}};
  for (const auto& icon : kIcons) {
    // The match is exact, letter case included.
    if (name != icon.name) continue;
    QIcon result;
    for (int size : {16, 32, 48, 64}) result.addPixmap(render(icon.draw, size));
    return result;
  }
  return {};
}

}  // namespace brisko::menu
