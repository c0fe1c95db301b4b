// A pie chart drawn with QPainter on any paint device (the viewer's picture, a PDF page) in
// twips, in the picture's layout: four pies down the page with numbered slices, the legends
// to their right in the palette's colours, and the expenses' profit or loss line.
#pragma once

#include <array>
#include <string>

#include "budget/chart_slices.h"

class QPaintDevice;

namespace brisko::budget {

// The classic 16-colour palette, 0x00RRGGBB.
std::uint32_t paletteColour(int n);

struct PieChartPage {
  std::string company;
  std::string title;     // " Income", " Expenses as a Percentage of Operating Income" ...
  std::string dateText;
  std::array<std::string, 4> partTitles;
  ChartKind kind = ChartKind::Income;
  bool includeOther = false;
};

// Draws the four pies of `slices`; false when the slices pass 378 degrees (nothing more is
// drawn then: the run stops with kPieTooLarge).
bool drawPieChart(QPaintDevice& device, const PieChartPage& page, const std::array<MeasureSlices, 4>& slices);

// The picture's height in twips for the four pies and their legends.
inline constexpr int kPiePictureHeight = 20400;
inline constexpr int kPiePictureWidth = 11600;

}  // namespace brisko::budget
