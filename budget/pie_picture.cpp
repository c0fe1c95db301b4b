/*
 * Paints a page of four pies, one below the other, with numbered slices and a legend beside each.
 * drawPieChart prints the heading, then asks planPie for the angles and legend lines of each
 * measure and hands them to Canvas, which works in twips on whatever device it is given. Slice and
 * legend entry are tied together by number and by a colour computed from the same slot. The first
 * plan that is too large ends the drawing, leaving what was already painted on the device.
 */
#include "budget/pie_picture.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <cmath>

#include "platform/forms/qt_text.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

QColor colourOf(int n) { return QColor::fromRgb(paletteColour(n)); }

// Drawing in twips on the device.
class Canvas {
 public:
  explicit Canvas(QPaintDevice& device) : painter_(&device) {
    painter_.setRenderHint(QPainter::Antialiasing);
    // 1440 twips make an inch, so the device's own resolution gives the factor, and every later
    // coordinate and font measure is in twips.
    const double scale = device.logicalDpiX() / 1440.0;
    painter_.scale(scale, device.logicalDpiY() / 1440.0);
    QFont font("Arial");
    font.setPixelSize(200);  // 10 points in twips
    painter_.setFont(font);
  }
  QPainter& painter() { return painter_; }
  int textWidth(const std::string& text) { return painter_.fontMetrics().horizontalAdvance(forms::toQt(text)); }
  int lineHeight() { return painter_.fontMetrics().height(); }
  void text(int x, int y, const std::string& text, const QColor& colour = Qt::black) {
    painter_.setPen(colour);
    // Callers give the top of the line, but drawText wants the baseline, hence the ascent.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), forms::toQt(text));
  }
  void centred(int y, const std::string& t) { text((kPiePictureWidth - textWidth(t)) / 2, y, t); }
  void line(int x1, int y1, int x2, int y2) {
    painter_.setPen(QPen(Qt::black, 20));
    painter_.drawLine(x1, y1, x2, y2);
  }
  // A closed slice counter-clockwise from `start` to `end` (radians, 0 at three o'clock).
  void slice(int cx, int cy, int r, float start, float end, const QColor& fill) {
    double span = (end - start) * 180 / M_PI;
    // A slice that passes three o'clock has its end wrapped below its start; adding a full turn
    // restores the true span.
    if (span < 0) span += 360;
    painter_.setPen(QPen(Qt::black, 15));
    painter_.setBrush(fill);
    // drawPie takes sixteenths of a degree, so a quarter circle is 1440.
    painter_.drawPie(QRect(cx - r, cy - r, 2 * r, 2 * r), static_cast<int>(std::lround(start * 180 / M_PI * 16)),
                     static_cast<int>(std::lround(span * 16)));
    painter_.setBrush(Qt::NoBrush);
  }

 private:
  QPainter painter_;
};

}  // namespace

// The mask keeps the index within the table for any n.
std::uint32_t paletteColour(int n) { return kPalette[static_cast<std::size_t>(n & 15)]; }

bool drawPieChart(QPaintDevice& device, const PieChartPage& page, const std::array<MeasureSlices, 4>& slices) {
  Canvas c(device);
  c.painter().fillRect(QRect(0, 0, kPiePictureWidth, kPiePictureHeight), Qt::white);
  const int lh = c.lineHeight();
  c.centred(240, trimText(page.company));
  c.centred(240 + lh, ltrimText(page.title));
  c.centred(240 + 2 * lh, trimText(page.dateText));
  c.line(720, 240 + 4 * lh, kPiePictureWidth - 720, 240 + 4 * lh);
  constexpr int r = 1500, cx = 2160, legendX = 5040;
  constexpr std::array<int, 4> centreY = {3600, 8400, 13200, 18000};
  // Half a digit's width serves as the unit for small horizontal offsets.
  const int half = c.textWidth("3") / 2;
  for (int m = 0; m < 4; ++m) {
    const int cy = centreY[static_cast<std::size_t>(m)] + 600;
    const PiePlan plan = planPie(slices[static_cast<std::size_t>(m)], page.kind, page.includeOther, false);
    if (plan.tooLarge) return false;
    // Centres the text block on the pie: a title, a blank line, one line per slice and two for the
    // profit. Six slices make ten lines, so the block starts five lines above the centre.
    int y = cy - (slices[static_cast<std::size_t>(m)].count + 4) * lh / 2;
    c.text(legendX, y, page.partTitles[static_cast<std::size_t>(m)]);
    // An empty measure keeps its title and the other pies still follow.
    if (!plan.drawn) continue;
    for (const PieSlice& s : plan.slices) {
      // The result runs from 1 to 15, so slices are never filled with entry 0, black; slots 0 and
      // 15 share a colour.
      c.slice(cx, cy, r, s.start, s.end, colourOf(s.slot % 15 + 1));
      // The number sits just outside the rim at the slice's middle angle, shifted back by half its
      // size to centre it. The sine is subtracted because y grows downwards.
      const int nx = cx + static_cast<int>(std::floor(std::cos(s.mid) * (r + 6 * half))) - half;
      const int ny = cy - static_cast<int>(std::floor((r + 4 * half) * std::sin(s.mid))) - lh / 2;
      c.text(nx, ny, std::to_string(s.number));
    }
    y += 2 * lh;
    for (std::size_t i = 0; i < plan.legend.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const int colour = plan.legendSlots[i] % 15 + 1;
      // These two palette colours would hardly show as text on the white page, so their numbers
      // are black.
      const QColor mark = colour == 7 || colour == 15 ? QColor(Qt::black) : colourOf(colour);
      const std::string lead = std::to_string(number) + " - ";
      // One-digit numbers move right by a digit's width to line up with two-digit ones.
      const int x = number <= 9 ? legendX + 2 * half : legendX;
      c.text(x, y, lead, mark);
      c.text(x + c.textWidth(lead), y, plan.legend[i]);
      y += lh;
    }
    if (!plan.profitLine.empty()) {
      c.text(legendX + 10 * half, y, "======");
      c.text(legendX + 9 * half, y + lh, plan.profitLine);
    }
  }
  return true;
}

}  // namespace brisko::budget
