/*
 * Puts a budget report on the printer, the viewer's picture or the text file through one set of
 * calls. One of useText, usePrinter and usePicture chooses the target, its surface and the
 * measures the layout needs. Positions are in twips, 1440 to the inch, and turn into device units
 * only as they reach the surface. On a surface, printing text moves x_ right, and EndReportLine
 * sets x_ to 0 and moves y_ down. DrawBox, DrawLine and DrawPieSlice take their coordinates as
 * given, without the shift PrintTextAt applies.
 */
#include "budget/budget_output.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

// The picture's text starts this far left of where the page's would.
constexpr int kPictureShift = 660;

constexpr std::array<std::uint32_t, 16> kPaletteBgr = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Rounds to the nearest whole, halves away from zero: 5 over 2 gives (10 + 2) / 4 = 3, and -5 over
// 2 gives -3. The divisor must be positive. The long long arguments keep twips times resolution
// from overflowing an int.
int roundedDiv(long long a, long long b) {
  return static_cast<int>(a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b)));
}

}  // namespace

// The mask keeps the index inside the table for any n: 17 gives entry 1 and -1 gives entry 15.
std::uint32_t paletteBgr(int n) { return kPaletteBgr[static_cast<std::size_t>(n & 15)]; }

BudgetOutput::BudgetOutput() = default;

// Without a surface the measuring methods return 0, so the edge and the rule are set from
// constants here.
void BudgetOutput::useText() {
  target_ = OutputTarget::TextFile;
  surface_ = nullptr;
  RightEdge = 11600;
  RuleWidth = (2 * kReportTwipsPerCol + 10880) / kReportTwipsPerCol;
  PrinterOffsetX = PrinterOffsetY = 0;
}

// The order matters: twipsX and twipsY read the resolution from surface_, so it is set before the
// offsets, and the widths are measured in the font, so setFont comes before them. Kinds 1 to 3
// take 8 points whatever size is configured.
void BudgetOutput::usePrinter(print::PrintSurface& surface, int kind) {
  target_ = OutputTarget::Printer;
  surface_ = &surface;
  PrinterOffsetX = twipsX(surface.offsetX());
  PrinterOffsetY = twipsY(surface.offsetY());
  const bool annual = kind >= 1 && kind <= 3;
  setFont(rtrimText(settings.fontName), annual ? 8 : settings.fontSize, settings.bold, settings.italic);
  const int left = annual ? PrinterOffsetX : kReportLeft;
  const int equals = std::max(1, TextWidthOf("="));
  // The rule is as many whole '=' as fit. RightEdge is then measured from that rule, so a page
  // number ends flush with it: with left at 0 and an '=' 120 twips wide, 96 fit and the edge is
  // about 11520.
  RuleWidth = (11592 - left) / equals;
  RightEdge = left + TextWidthOf(std::string(static_cast<std::size_t>(std::max(0, RuleWidth)), '='));
  HalfDigitWidth = TextWidthOf("3") / 2;
  HalfLineHeight = lineHeight() / 2;
  x_ = y_ = 0;
  foreColour_ = fillColour_ = 0;
  fillStyle_ = print::FillStyle::Transparent;
  drawWidth_ = 1;
  drawStyle_ = 0;
}

void BudgetOutput::usePicture(print::PrintSurface& surface) {
  target_ = OutputTarget::Picture;
  surface_ = &surface;
  RightEdge = 11600;
  RuleWidth = (2 * kReportTwipsPerCol + 10880) / kReportTwipsPerCol;
  PrinterOffsetX = PrinterOffsetY = 0;
  setFont("Courier New", 8.25, true, false);
  HalfDigitWidth = TextWidthOf("3") / 2;
  HalfLineHeight = lineHeight() / 2;
  PictureHeight = kPictureStartHeight;
  // Told at the start too, so that the owner goes back to the starting height after a report that
  // changed it.
  if (PictureGrown) PictureGrown(PictureHeight);
  x_ = y_ = 0;
  foreColour_ = fillColour_ = 0;
  fillStyle_ = print::FillStyle::Transparent;
  drawWidth_ = 1;
  drawStyle_ = 0;
}

// ---- conversions

int BudgetOutput::ux(int twips) const { return roundedDiv(static_cast<long long>(twips) * surface_->dpiX(), 1440); }
// Like ux, it reads surface_ without a test, so a surface has to be set. At 600 dpi, 720 twips
// become 300 units.
int BudgetOutput::uy(int twips) const { return roundedDiv(static_cast<long long>(twips) * surface_->dpiY(), 1440); }
int BudgetOutput::twipsX(int units) const {
  return roundedDiv(static_cast<long long>(units) * 1440, std::max(1, surface_->dpiX()));
}
int BudgetOutput::twipsY(int units) const {
  return roundedDiv(static_cast<long long>(units) * 1440, std::max(1, surface_->dpiY()));
}

int BudgetOutput::lineHeight() { return surface_ ? twipsY(surface_->textHeight("3")) : 0; }
int BudgetOutput::scaleWidth() const { return surface_ ? twipsX(surface_->printableWidth()) : 0; }
int BudgetOutput::scaleHeight() const { return surface_ ? twipsY(surface_->printableHeight()) : 0; }

void BudgetOutput::setFont(const std::string& face, double points, bool bold, bool italic) {
  font_ = print::FontSpec{};
  font_.face = face.empty() ? "Arial" : face;
  // A point is 1/72 inch: 8.25 points at 96 dpi give 11 units.
  font_.height = std::max(1, static_cast<int>(std::lround(points * surface_->dpiY() / 72)));
  font_.weight = bold ? 700 : 400;
  font_.italic = italic;
  font_.color = 0;
  surface_->setFont(font_);
}

// The colour setters only note the colour; the surface's font is set again here, just before text
// is drawn, and only when the colour differs.
void BudgetOutput::applyForeColour() {
  if (!surface_ || font_.color == foreColour_) return;
  font_.color = foreColour_;
  surface_->setFont(font_);
}

print::PenSpec BudgetOutput::pen(std::uint32_t colour) const {
  print::PenSpec p;
  p.width = std::max(1, drawWidth_);
  p.dashed = drawStyle_ == 1;
  p.dotted = drawStyle_ == 2;
  p.color = colour;
  return p;
}

int BudgetOutput::TextWidthOf(const std::string& text) { return surface_ ? twipsX(surface_->textWidth(text)) : 0; }

// ---- text

void BudgetOutput::PrintHere(const std::string& text) {
  applyForeColour();
  surface_->drawText(ux(x_), uy(y_), text, print::TextAlign::Left);
  x_ += TextWidthOf(text);
}

void BudgetOutput::PrintTextAt(int x, const std::string& text) {
  switch (target_) {
    case OutputTarget::TextFile:
      this->text.PrintTextAt(x, text);
      return;
    case OutputTarget::Printer:
      // PrintHere works in the surface's own coordinates, so the printer's offset comes off here.
      x_ = x - PrinterOffsetX;
      break;
    case OutputTarget::Picture:
      // Grown before the text is drawn, so that the line has room.
      GrowViewPicture();
      x_ = x - kPictureShift;
      break;
  }
  PrintHere(text);
}

// The text file aligns by itself, as TextWidthOf gives 0 without a surface and the text would
// start at x instead of ending there.
void BudgetOutput::PrintRightAt(int x, const std::string& text) {
  if (target_ == OutputTarget::TextFile) {
    this->text.PrintRightAt(x, text);
    return;
  }
  PrintTextAt(x - TextWidthOf(text), text);
}

void BudgetOutput::PrintCentred(const std::string& text) {
  if (target_ != OutputTarget::Printer) {
    // The picture's font is fixed-pitch: it is centred as the text file's line is. A text wider
    // than the page starts at its left edge.
    const std::string trimmed = trimText(text);
    // Centres in a line of 96 columns: 20 characters get 38 spaces in front.
    const int pad = std::max(0, (96 - static_cast<int>(trimmed.size())) / 2);
    PrintTextAt(kReportLeft, std::string(static_cast<std::size_t>(pad), ' ') + trimmed);
    EndReportLine();
    return;
  }
  const std::string trimmed = trimText(text);
  // Already in the surface's coordinates, so PrintHere is called directly; PrintTextAt would take
  // the offset off.
  x_ = (scaleWidth() - TextWidthOf(trimmed)) / 2 + 72;
  PrintHere(trimmed);
  EndReportLine();
}

void BudgetOutput::EndReportLine() {
  switch (target_) {
    case OutputTarget::TextFile:
      text.EndReportLine();
      return;
    case OutputTarget::Picture:
      GrowViewPicture();
      break;
    case OutputTarget::Printer:
      break;
  }
  x_ = 0;
  y_ += lineHeight();
}

void BudgetOutput::PrintAmountAt(int x, Currency value, bool isPercent) {
  if (target_ == OutputTarget::TextFile) {
    text.PrintAmountAt(x, value, isPercent);
    return;
  }
  bool negative = false;
  const std::string shown = amountText(value, isPercent, negative);
  const int end = toPrinter() ? x - PrinterOffsetX : x - kPictureShift;
  // The too-large mark is not right-aligned but starts 900 left of the column's end on both
  // surfaces: for the picture, x - 1560 is x - 660 - 900.
  if (shown == kTooLarge) {
    x_ = toPrinter() ? end - 900 : x - 1560;
  } else {
    // The last character of a negative amount is left out of the width, so it hangs past the
    // column and the digits line up with those of positive amounts.
    x_ = end - TextWidthOf(negative ? shown.substr(0, shown.size() - 1) : shown);
  }
  if (toPicture()) GrowViewPicture();
  PrintHere(shown);
}

void BudgetOutput::PrintPageNumber(int n) {
  if (!toPrinter()) return;
  const std::string t = "Page " + std::to_string(n);
  PrintTextAt(RightEdge - TextWidthOf(t), t);
}

void BudgetOutput::PrintTitleRule(bool atOffset) {
  const int left = atOffset ? PrinterOffsetX : kReportLeft;
  const std::string rule(static_cast<std::size_t>(std::max(0, RuleWidth)), '=');
  // The printer gets a drawn double line as wide as the '=' text would be, and one line end. The
  // other targets get the characters themselves and a blank line after them.
  if (toPrinter()) {
    DrawUnderline(left, TextWidthOf(rule), '=');
    EndReportLine();
    return;
  }
  PrintTextAt(left, rule);
  EndReportLine();
  EndReportLine();
}

void BudgetOutput::DrawUnderline(int x, int width, char ch) {
  if (!toPrinter()) return;
  // Width and style are put back at the end, so a caller's own pen settings survive the underline.
  const int savedWidth = drawWidth_;
  const double twipsPerPixel = 1440.0 / std::max(1, surface_->dpiX());
  // Below 300 dpi a pixel is more than 4.8 twips and the line is one pixel wide; from 300 dpi up
  // it is 4 pixels, or 7 with a bold font.
  drawWidth_ = twipsPerPixel > 4.8 ? 1 : font_.weight >= 700 ? 7 : 4;
  const int savedStyle = drawStyle_;
  drawStyle_ = 0;
  const int left = x - PrinterOffsetX;
  surface_->drawLine(ux(left), uy(y_ + 40), ux(left + width), uy(y_ + 40), pen(0));
  if (ch == '=') surface_->drawLine(ux(left), uy(y_ + 60), ux(left + width), uy(y_ + 60), pen(0));
  drawWidth_ = savedWidth;
  drawStyle_ = savedStyle;
}

void BudgetOutput::PrintReportFooter() {
  const std::string footer = footerText(settings.footer, settings.today, settings.dateFmt);
  if (footer.empty()) return;
  if (toPrinter()) {
    // One and a half lines above the bottom of the printable area, wherever the report stopped.
    y_ = scaleHeight() - 3 * HalfLineHeight;
    PrintTextAt(kReportLeft, footer);
    return;
  }
  EndReportLine();
  EndReportLine();
  PrintTextAt(kReportLeft, footer);
  EndReportLine();
  if (toPicture()) {
    // Fits the height to what was printed, which can make the picture shorter as well as taller.
    PictureHeight = y_ + 1000;
    if (PictureGrown) PictureGrown(PictureHeight);
  }
}

// ---- pages

void BudgetOutput::MoveToPageTop() {
  // With a margin of 6 half lines and an offset of 240 this gives 720 - 240 + 480 = 960.
  if (toPrinter()) y_ = settings.topMarginHalfLines * 120 - PrinterOffsetY + 480;
}

int BudgetOutput::LinesLeftOnPage() {
  // The other targets have no pages, so the count stays at 100 however much is printed.
  if (!toPrinter()) return 100;
  const int height = std::max(1, twipsY(surface_->textHeight("1")));
  return (scaleHeight() - y_) / height;
}

void BudgetOutput::NextPrinterPage() {
  if (!toPrinter()) return;
  surface_->endPage();
  // On refusal the position stays as it was, and aborted() returns true from then on, since no
  // method here sets AbortPrint back to 0.
  if (!surface_->beginPage()) {
    // The printer refused the page: the run stops.
    AbortPrint = -1;
    return;
  }
  surface_->setFont(font_);
  x_ = y_ = 0;
}

void BudgetOutput::EndPrintJob() {
  if (!toPrinter()) return;
  surface_->endPage();
  surface_->endDocument();
}

void BudgetOutput::GrowViewPicture() {
  // At a height of 20000 nothing happens up to y 15000; at 15001 the height becomes 25000. Each
  // call adds one step at most, so the text methods call it as they go.
  if (!toPicture() || y_ <= PictureHeight - kPictureGrowth) return;
  PictureHeight += kPictureGrowth;
  if (PictureGrown) PictureGrown(PictureHeight);
}

// ---- drawing

void BudgetOutput::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  if (!surface_) return;
  surface_->drawFilledBox(ux(x1), uy(y1), ux(x2), uy(y2), pen(paletteBgr(colour)),
                          print::FillSpec{fillStyle_, fillColour_});
}

void BudgetOutput::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  if (!surface_) return;
  std::uint32_t c = foreColour_;
  // A negative colour means the current drawing colour. A printer run without colour draws any
  // given colour in black.
  if (colour >= 0) c = toPrinter() && !ColourOn ? 0 : paletteBgr(colour);
  surface_->drawLine(ux(x1), uy(y1), ux(x2), uy(y2), pen(c));
}

void BudgetOutput::DrawPieSlice(int cx, int cy, int r, double a1, double a2, int colour) {
  if (!surface_) return;
  std::uint32_t outline = foreColour_;
  if (toPrinter()) {
    // The drawing colour goes to the slice's colour and back; the outline stays black.
    if (ColourOn) foreColour_ = paletteBgr(colour);
    outline = 0;
    foreColour_ = 0;
  }
  // The radius is scaled by the horizontal resolution alone.
  const int radius = std::max(0, ux(r));
  surface_->drawPieSlice(ux(cx), uy(cy), radius, std::abs(a1), std::abs(a2), pen(outline),
                         print::FillSpec{fillStyle_, fillColour_});
}

void BudgetOutput::SetForeColour(int n) {
  // Without colour the printer keeps the black that usePrinter set.
  if (toPrinter() && !ColourOn) return;
  foreColour_ = paletteBgr(n);
}

void BudgetOutput::SetFillColour(int n) { fillColour_ = paletteBgr(n); }
void BudgetOutput::SetFillStyle(print::FillStyle style) { fillStyle_ = style; }
void BudgetOutput::SetDrawWidth(int pixels) { drawWidth_ = pixels; }
void BudgetOutput::SetDrawStyle(int style) { drawStyle_ = style; }

// ---- the run's hooks

void BudgetOutput::progress(const std::string& text) const {
  if (Progress) Progress(text);
}

bool BudgetOutput::aborted() const {
  // Events run first, so a stop requested in one of them is seen by this same call.
  if (PendingEvents) PendingEvents();
  return AbortPrint != 0;
}

void BudgetOutput::message(const std::string& text, int size) const {
  if (Message) Message(text, size);
}

}  // namespace brisko::budget
