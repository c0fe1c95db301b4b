/*
 * Draws the pie, bar and line charts on a BudgetOutput, which is either the printer or a picture,
 * with separate coordinates for the two. Pies and bars take four prepared sets of slices and pass
 * a drawing function to printFourParts, which adds headings, page changes, footer and copies. Line
 * charts have their own loop of copies and scale one or two series into a fixed frame. A failure
 * is passed on through out.AbortPrint, which the loops and entry points test before going on.
 */
#include "budget/chart_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "budget/table_index.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

std::string chartTitle(ChartKind kind, bool includeOther) {
  // The leading space lets the printer heading put the period's name in front; the picture drops
  // it with substr(1).
  if (kind == ChartKind::Income) return " Income";
  return std::string(" Expenses as a Percentage of ") + (includeOther ? "Net " : "Operating ") + "Income";
}

std::string partTitle(const StatementRun& run, int m) {
  // Parts 1 and 2 are the period, 3 and 4 the year to date; odd parts are actual, even ones the
  // comparison.
  return (m <= 2 ? run.periodName : std::string("Y-T-D")) + " - " + (m % 2 == 1 ? "Actual" : comparisonName(run.budgeted));
}

// A chart's slice colour and, on the printer, its hatch; the picture fills solid.
int sliceColour(BudgetOutput& out, int slot) {
  // Gives 1 to 15 and never 0, the colour used for text and frames. Slot 15 starts again at 1.
  const int colour = slot % 15 + 1;
  if (out.toPrinter()) {
    // Styles 2 to 7 repeat every six slots, so neighbouring slices differ in hatch even when
    // colour is off.
    out.SetFillStyle(static_cast<print::FillStyle>(slot % 6 + 2));
    if (out.ColourOn) out.SetFillColour(colour);
  } else {
    out.SetFillStyle(print::FillStyle::Solid);
    out.SetFillColour(colour);
  }
  return colour;
}

void textAt(BudgetOutput& out, int x, int y, const std::string& text) {
  out.SetX(x);
  out.SetY(y);
  out.PrintHere(text);
}

float fractionOf(Currency value, Currency whole) {
  return static_cast<float>(value.toDouble() / whole.toDouble());
}

// ---- pies

void drawPie(BudgetOutput& out, const MeasureSlices& slices, const StatementRun& run, ChartKind kind, int m) {
  const bool printer = out.toPrinter();
  const int r = printer ? 2500 : 1500;
  const int cx = printer ? 3600 - out.PrinterOffsetX : 2160;
  const int top = out.settings.topMarginHalfLines * 120 - out.PrinterOffsetY;
  static constexpr std::array<int, 4> kPictureY = {3600, 8400, 13200, 18000};
  // A printed page holds two parts, the odd one above the even one; the picture stacks all four,
  // 4800 apart.
  const int cy = printer ? top + (m % 2 == 1 ? 4800 : 11280) : kPictureY[at(m - 1)];
  const int legendX = printer ? 6912 : 5040;
  const PiePlan plan = planPie(slices, kind, run.includeOther, printer);
  // A plan that is not drawn leaves the part blank and the report goes on, whereas one that is too
  // large stops the whole report through AbortPrint.
  if (!plan.drawn) return;
  if (plan.tooLarge) {
    out.message(kPieTooLarge, 2);
    out.AbortPrint = -1;
    return;
  }
  const int half = out.HalfDigitWidth, halfLine = out.HalfLineHeight;
  for (const PieSlice& s : plan.slices) {
    const int colour = sliceColour(out, s.slot);
    out.DrawPieSlice(cx, cy, r, -static_cast<double>(s.start), -static_cast<double>(s.end), colour);
    // The number sits just outside the rim at the slice's middle angle. The sine is subtracted
    // because y grows downwards, and the last terms shift the text back so that it is centred on
    // the point.
    const int nx = cx + static_cast<int>(std::floor(std::cos(s.mid) * (r + 6 * half))) - half;
    const int ny = cy - static_cast<int>(std::floor((r + 4 * half) * std::sin(s.mid))) - halfLine;
    textAt(out, nx, ny, std::to_string(s.number));
  }
  // Starting higher for longer legends keeps the list roughly level with the pie's centre: six
  // slices begin ten half lines above it.
  textAt(out, legendX, cy - (slices.count + 4) * halfLine, partTitle(run, m));
  out.EndReportLine();
  out.EndReportLine();
  for (std::size_t i = 0; i < plan.legend.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // Single-digit numbers move right by one digit's width to line up with 10 and above.
    out.SetX(number <= 9 ? legendX + 2 * half : legendX);
    const std::string lead = std::to_string(number) + " - ";
    if (printer) {
      out.PrintHere(lead + plan.legend[i]);
    } else {
      // Derived from the slot and not from the legend's number, using the same formula as
      // sliceColour, so that the entry matches its slice.
      const int colour = plan.legendSlots[i] % 15 + 1;
      out.SetForeColour(colour == 7 || colour == 15 ? 0 : colour);
      out.PrintHere(lead);
      out.SetForeColour(0);
      out.PrintHere(plan.legend[i]);
    }
    out.EndReportLine();
  }
  if (kind != ChartKind::Expenses) return;
  if (printer) {
    out.DrawUnderline(legendX + 7 * half, out.TextWidthOf("======"), '=');
  } else {
    textAt(out, legendX + 10 * half, out.Y(), "======");
  }
  out.EndReportLine();
  const double p = plan.profit;
  // Counts half-digit widths and indents shorter figures further. On the printer a profit of 0.25
  // gives 7 and one of 0.05 gives 9; the picture adds 3 to either.
  const int lead = 6 + (printer ? 0 : 3) + (p < 0.1 ? 2 : 0) + (p > 0 ? 1 : 0);
  textAt(out, legendX + lead * half, out.Y(), plan.profitLine);
  out.EndReportLine();
}

// ---- bars

// The block's base y on the picture follows the block before it.
struct BarState {
  // Zero for the first block; a block that returns before drawing leaves the earlier pitch in
  // force.
  int lastPitch = 0;
};

void drawBarBlock(BudgetOutput& out, const MeasureSlices& slices, const StatementRun& run, int m, BarState& state) {
  const bool printer = out.toPrinter();
  const int x0 = printer ? 4320 - out.PrinterOffsetX : 3300;
  const int W = printer ? 7200 : 5800;
  const int halfLine = out.HalfLineHeight, half = out.HalfDigitWidth;
  // The printer has two fixed places on a page, while the picture continues from the current y and
  // allows for the height of the last block's bars.
  const int F = printer ? out.settings.topMarginHalfLines * 120 - out.PrinterOffsetY + (m % 2 == 1 ? 2880 : 9360)
                        : out.Y() + state.lastPitch + 10 * halfLine;
  // Without a whole there are no shares to draw: the part keeps its heading only.
  if ((slices.parts[0].value.isZero() && slices.parts[1].value.isZero()) || slices.whole.isZero()) return;
  // Bars share a height of 4800 but grow no thicker than six half lines: 16 bars get 300 each,
  // while a single bar meets the limit. The max avoids a division by zero.
  const int p = std::min(4800 / std::max(1, slices.count), 6 * halfLine);
  state.lastPitch = p;
  textAt(out, x0, F - 2 * halfLine - 510, partTitle(run, m));
  out.SetY(F - 800);
  out.SetFillStyle(print::FillStyle::Transparent);
  out.DrawBox(x0, F - 480, x0 + W, F - 240, 0);
  // Marks at 20, 40, 60 and 80 percent. Multiplying before dividing keeps the integer result
  // exact: a width of 7200 puts the first mark 1440 from the left edge.
  for (int i = 2; i <= 8; i += 2) out.DrawLine(x0 + W * i / 10, F - 480, x0 + W * i / 10, F - 240, -1);
  const std::string ofIncome = "% of Income";
  textAt(out, x0 - 72 - out.TextWidthOf(ofIncome), F - 480, ofIncome);
  for (int i = 2; i <= 8; i += 2) textAt(out, x0 + W * i / 10 - 5 * half, F - 480, std::to_string(i * 10));
  textAt(out, x0 + W - 7 * half, F - 480, "100");
  int b = 0;
  for (int i = 0; i < kChartSlots; ++i) {
    const ChartSlot& slot = slices.parts[at(i)];
    // Zero and negative parts get no bar. As b counts only the bars drawn, they leave no gap,
    // while the colour still follows the slot number i.
    if (!(slot.value > Currency())) continue;
    const int colour = sliceColour(out, i);
    if (!printer) out.GrowViewPicture();
    const float f = fractionOf(slot.value, slices.whole);
    const int u = barLength(slot.value, slices.whole, W);
    // Shortened from the end until it fits its width limit, which covers the name alone; the
    // percentage is put in front later.
    std::string label = slot.label;
    while (!label.empty() && out.TextWidthOf(label) > 2736) label.pop_back();
    const int y = F + b * p;
    if (printer && out.ColourOn) out.SetForeColour(colour);
    out.DrawBox(x0, y, x0 + u, y + p, 0);
    // Back to 0 so that only the bar's outline is coloured and the label stays in the text colour.
    if (printer) out.SetForeColour(0);
    out.SetY(F + b * p + p / 2 - halfLine);
    // Shares under a tenth start one digit further right, so that the units line up.
    out.PrintTextAt(f < 0.1f ? 720 + 2 * half : 720, percentText(f) + " - " + label);
    ++b;
  }
}

using PartDrawer = std::function<void(int m)>;

// The frame both pies and bars share: headings, four parts, footer, copies.
void printFourParts(BudgetOutput& out, const StatementRun& run, ChartKind kind, const std::string& frameCaption,
                    const PartDrawer& draw, bool pies) {
  if (out.AbortPrint != 0) return;
  out.progress("Preparing " + frameCaption + " ... ");
  const std::string T = chartTitle(kind, run.includeOther);
  const bool printer = out.toPrinter();
  const int copies = std::max(1, run.copies);
  for (int copy = 0; copy < copies; ++copy) {
    out.SetDrawWidth(2);
    for (int m = 1; m <= 4; ++m) {
      // The picture is headed once, above part 1. The printer begins a second page at part 3 and
      // needs the heading again.
      if (m == 1 || (printer && m == 3)) {
        if (m == 3) out.NextPrinterPage();
        out.MoveToPageTop();
        out.PrintCentred(trimText(run.company));
        out.PrintCentred(printer ? (m == 1 ? run.periodName : std::string("Y-T-D")) + T : T.substr(1));
        out.PrintCentred(trimText(run.dateText));
        out.EndReportLine();
        out.PrintTitleRule(false);
      }
      if (out.aborted()) return;
      draw(m);
      // The drawing function may have set AbortPrint; leaving here skips the footer and the
      // remaining copies.
      if (out.AbortPrint != 0) return;
    }
    // Clears the fill left by the last slice or bar, which would otherwise carry over into what is
    // drawn next.
    out.SetFillColour(0);
    out.SetFillStyle(print::FillStyle::Transparent);
    out.EndReportLine();
    if (pies && out.toPicture()) out.SetY(out.Y() + 12 * out.HalfLineHeight);
    out.PrintReportFooter();
    // A new page only between copies, so none follows the last one.
    if (copy + 1 < copies) out.NextPrinterPage();
  }
  out.progress("");
}

// ---- lines

int seriesY(Currency v, std::int64_t S, int T, int H, int Z, bool bothSigns) {
  // An all-zero series has scale 0; its share is then taken as 0 instead of dividing by it.
  const double share = S == 0 ? 0 : std::abs(v.toDouble()) / static_cast<double>(std::llabs(S));
  // With one sign only, size alone counts: a full-scale value lies at T and zero at T + H, and
  // negative series rise in the same way.
  if (!bothSigns) return T + static_cast<int>(std::lround(H * (1 - share)));
  const int sign = v > Currency() ? 1 : v < Currency() ? -1 : 0;
  // With both signs zero lies at Z. A value equal to the scale lands 2999 above it and its
  // negative 2999 below.
  return Z + static_cast<int>(std::lround(sign * (1 - 3000 * share)));
}

void drawLineChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, const LineSeries& series,
                   int kind) {
  const int P = std::clamp(run.periods, 1, kMaxBudgetPeriods);
  const bool withActual = kind != 9, withComparison = kind != 8;
  // Both start at zero, so the range includes zero, and a series that is not shown adds only
  // zeros.
  Currency largest, smallest;
  for (int p = 1; p <= P; ++p) {
    for (const Currency v : {withActual ? series.actual[at(p)] : Currency(), withComparison ? series.comparison[at(p)] : Currency()}) {
      largest = std::max(largest, v);
      smallest = std::min(smallest, v);
    }
  }
  // After roundWhole the division by 10000 is exact and gives the whole units the scale works in.
  const std::int64_t S = lineChartScale(roundWhole(largest).raw() / 10000, roundWhole(smallest).raw() / 10000);
  const int L = static_cast<int>(formatNumber(static_cast<double>(S), "#,##0;(#,##0)").size());
  const int half = out.HalfDigitWidth, halfLine = out.HalfLineHeight;
  const bool printer = out.toPrinter();
  // The left margin grows with the length of the formatted scale value, leaving room for the
  // labels beside the axis.
  const int x0 = printer ? 2 * half * L - out.PrinterOffsetX + 756 : 2 * half * (L + 2);
  const int x1 = printer ? out.RightEdge - out.PrinterOffsetX - 3 * half : 9100 - 3 * half;
  const int T = out.Y() + 12 * halfLine;
  std::array<int, kBudgetSlots> X{};
  // Integer steps lose a remainder, so the last period is set to the right edge itself: 8000 over
  // 11 steps of 727 would stop 3 short.
  for (int i = 1; i <= P; ++i) X[at(i)] = i == P && P > 1 ? x1 : x0 + (i - 1) * ((x1 - x0) / std::max(1, P - 1));
  const bool bothSigns = smallest < Currency() && largest > Currency();
  // With both signs each half gets 3000 of the 6000 high frame. Otherwise the zero line stays four
  // half lines above the bottom edge.
  const int H = bothSigns ? 3000 : 6000 - 4 * halfLine;
  const int Z = bothSigns ? T + 3000 : T + H;
  for (const auto& [a, b, c, d] : {std::array<int, 4>{x0, T, x0, T + 6000}, {x0, T + 6000, x1, T + 6000},
                                   {x1, T, x1, T + 6000}, {x0, Z, x1, Z}, {x0, T, x1, T}}) {
    out.DrawLine(a, b, c, d, 0);
  }
  out.SetDrawWidth(1);
  out.SetDrawStyle(2);
  // Text is right-aligned against the axis and y is its top, so callers subtract half a line to
  // bring the grid line through its middle.
  auto label = [&](const std::string& text, int y) {
    textAt(out, x0 - 36 - out.TextWidthOf(text), y, text);
    out.DrawLine(x0, y + halfLine, x1, y + halfLine, 0);
  };
  const double M = static_cast<double>(std::llabs(S));
  for (const ScaleLabel& l : scaleLabels(S, bothSigns)) {
    if (l.value == 0) {
      label(l.text, Z - halfLine);
    } else if (!bothSigns) {
      // Value and scale have the same sign here, so the quotient is positive and agrees with the
      // absolute share in seriesY.
      label(l.text, T + static_cast<int>(std::lround(H * (1 - static_cast<double>(l.value) / static_cast<double>(S)))) - halfLine);
    } else if (l.value > 0) {
      label(l.text, T + static_cast<int>(std::lround((1 - static_cast<double>(l.value) / M) * 3000)) - halfLine);
    } else {
      label(l.text, Z + static_cast<int>(std::lround(-static_cast<double>(l.value) / M * 3000)) - halfLine);
    }
  }
  int q = run.firstPeriodMonth - 1;
  for (int k = 1; k <= P; ++k) {
    if (k > 1 && k < P) out.DrawLine(X[at(k)], T, X[at(k)], T + 6000, 0);
    // Headings start at the first month and wrap after P: 12 periods from month 4 run 4 to 12 and
    // then 1 to 3.
    q = q + 1 > P ? 1 : q + 1;
    const std::string heading = trimText(t.PeriodHeadings[at(std::clamp(q, 1, kMaxPeriodHeadings))]);
    const int hx = X[at(k)] - out.TextWidthOf(heading) / 2;
    textAt(out, hx, T - 5 * halfLine, heading);
    textAt(out, hx, T + 6000 + 3 * halfLine, heading);
  }
  out.SetDrawWidth(4);
  out.SetDrawStyle(0);
  auto drawSeries = [&](const std::array<Currency, kBudgetSlots>& values, int last, int colour, int legendY,
                        const std::string& legend) {
    out.SetForeColour(colour);
    int px = X[1], py = seriesY(values[1], S, T, H, Z, bothSigns);
    // A single period has no second point to join, so a short stroke marks it.
    if (last <= 1) out.DrawLine(px, py, px + 100, py, -1);
    for (int p = 2; p <= last; ++p) {
      const int y = seriesY(values[at(p)], S, T, H, Z, bothSigns);
      out.DrawLine(px, py, X[at(p)], y, -1);
      px = X[at(p)];
      py = y;
    }
    // Only the chart with both series needs a legend to tell them apart.
    if (kind == 10) {
      const int y = T + 6000 + legendY * halfLine;
      out.DrawLine(x0, y, x0 + 720, y, -1);
      textAt(out, x0 + 720 + 2 * half, y - halfLine, legend);
    }
  };
  // Actual figures stop at the selected period, while the comparison below runs through the whole
  // year.
  if (withActual) drawSeries(series.actual, std::clamp(run.selectedPeriod, 1, P), 1, 10, "Actual");
  if (withComparison) {
    if (kind == 10) {
      // A thinner line in another style keeps the comparison distinct from the actual series where
      // colour does not show.
      out.SetDrawWidth(1);
      out.SetDrawStyle(1);
    }
    drawSeries(series.comparison, P, 4, 14, comparisonName(run.budgeted));
  }
  out.SetDrawStyle(0);
  out.SetForeColour(0);
  // The legends lie 10 and 14 half lines below the frame, so this continues beneath both.
  out.SetY(T + 6000 + 16 * halfLine);
}

ChartInput chartInput(const StatementRun& run) {
  ChartInput in;
  in.comparison = run.comparison;
  in.budgeted = run.budgeted;
  in.includeOther = run.includeOther;
  in.selectedPeriod = run.selectedPeriod;
  return in;
}

}  // namespace

void PrintPieChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, ChartKind kind) {
  const std::array<MeasureSlices, 4> slices = BuildChartSlices(t, chartInput(run), kind);
  printFourParts(
      out, run, kind, "Pie Charts", [&](int m) { drawPie(out, slices[at(m - 1)], run, kind, m); }, true);
}

void PrintBarChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, ChartKind kind) {
  const std::array<MeasureSlices, 4> slices = BuildChartSlices(t, chartInput(run), kind);
  // Lives outside the drawing function because each picture block is placed by the pitch of the
  // one before.
  BarState state;
  printFourParts(
      out, run, kind, "Bar Charts", [&](int m) { drawBarBlock(out, slices[at(m - 1)], run, m, state); }, false);
}

void PrintLineChart(BudgetOutput& out, const BudgetTables& t, const StatementRun& run, int kind) {
  if (out.AbortPrint != 0) return;
  // Two periods or fewer are refused with a message, and AbortPrint is set so that the caller's
  // further output stops too.
  if (run.periods <= 2) {
    out.message(kTooFewPeriods, 2);
    out.AbortPrint = -1;
    return;
  }
  out.progress("Preparing Line Charts ... ");
  const LineSeries series =
      BuildLineSeries(t, *run.comparison, run.budgeted, run.includeOther, std::min(run.periods, kMaxBudgetPeriods), kind, run.line);
  const int copies = std::max(1, run.copies);
  const std::string title = kind == 8 ? "Actual" : kind == 9 ? comparisonName(run.budgeted) : "Comparison";
  for (int copy = 0; copy < copies; ++copy) {
    // Set again for each copy, since drawLineChart changes the width for its grid and series and
    // does not restore it.
    out.SetDrawWidth(2);
    out.MoveToPageTop();
    out.PrintCentred(trimText(run.company));
    out.PrintCentred(title);
    out.PrintCentred(trimText(run.line.entry));
    out.PrintCentred(trimText(run.dateText));
    out.EndReportLine();
    out.PrintTitleRule(false);
    if (out.aborted()) return;
    drawLineChart(out, t, run, series, kind);
    out.SetFillColour(0);
    out.SetFillStyle(print::FillStyle::Transparent);
    out.EndReportLine();
    if (out.toPicture()) out.SetY(out.Y() + 12 * out.HalfLineHeight);
    out.PrintReportFooter();
    if (copy + 1 < copies) out.NextPrinterPage();
  }
  out.progress("");
}

}  // namespace brisko::budget
