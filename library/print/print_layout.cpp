/*
 * Turns positions in twips into drawing calls on the selected device and keeps the current line in
 * the shared PrintState. The positioning functions set that line; text, rules and bands are placed
 * by it, and some of them move it on. PRNPREPARE must have run first, since the scales, offsets
 * and line height come from there. Without a device the drawing functions do nothing.
 */
#include "library/print/print_layout.h"

#include <cmath>

#include "library/dialogs/message_box.h"
#include "library/print/print_state.h"

using brisko::prn::PrintState;
using brisko::prn::printState;
using brisko::prn::unitsAcross;
using brisko::prn::unitsDown;
using brisko::prn::yFromPageTop;

namespace {

brisko::print::PenSpec rulePen(bool dotted = false) {
  // Hairlines vanish on fine printers: 300 units an inch or finer get a heavier pen.
  return brisko::print::PenSpec{printState().tpy <= 4.8 ? 4 : 1, dotted};
}

std::string withoutTrailingBlanks(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t roundedToInt(double v) { return static_cast<std::int32_t>(std::lround(v)); }

}  // namespace

void PRNINCRLINES(std::int32_t n) {
  PrintState& s = printState();
  // Steps by the measured font height, not the 240-twip grid, so it can drift from positions set
  // by PRNGOLINE. A negative n moves back up.
  s.y += n * s.lineHeight;
}

void PRNGOLINE(float lines, std::int32_t halfLines) {
  printState().y = yFromPageTop(120.0 * halfLines + 240.0 * static_cast<double>(lines));
}

void PRNSETTOPLOCATION(std::int32_t halfLines) {
  printState().y = yFromPageTop(120.0 * halfLines + 480.0);
}

void PRNSETYPOS(std::int32_t twips) { printState().y = yFromPageTop(twips); }

void PRNPRINTTEXT(std::int32_t x, std::int32_t y, std::string& text, std::int32_t yMode,
                  std::int32_t align, std::int32_t useOffset) {
  PrintState& s = printState();
  if (!s.device) return;
  const std::string t = withoutTrailingBlanks(text);
  std::int32_t top = 0;
  if (yMode == 0) {
    top = s.y;
  } else if (yMode == 1) {
    s.y = yFromPageTop(y);
    top = s.y;
  }
  // Measured after the trailing blanks are gone, so padded text aligns on its last visible
  // character.
  const std::int32_t width = s.device->textWidth(t);
  std::int32_t left = unitsAcross(x);
  brisko::print::TextAlign how = brisko::print::TextAlign::Left;
  switch (align) {
    case 1:
      left -= width;
      how = brisko::print::TextAlign::Right;
      break;
    case 2:
      left = roundedToInt((s.device->printableWidth() - width) / 2.0);
      if (useOffset != 0) left += roundedToInt(s.offsetX / 2.0);
      how = brisko::print::TextAlign::Center;
      break;
    case 3:
      // With x at 1000, digits 50 wide and "12.00)" 270 wide of which ")" takes 30, left is 1000 +
      // 100 - 270 + 30 = 860. A plain "12.00" of 240 also starts at 860, so the digits line up.
      left += 2 * s.charWidth - width;
      if (!t.empty() && t.back() == ')') left += s.device->textWidth(")");
      how = brisko::print::TextAlign::Decimal;
      break;
    default:
      break;
  }
  // Device positions start at the printable area, so a distance from the paper's edge must lose
  // the unprintable margin.
  if (useOffset > 0) left -= s.offsetX;
  s.device->drawText(left, top, t, how);
}

void PRNPRINTLINE(std::int32_t x, std::int32_t width, std::int32_t charCount, std::int32_t type) {
  PrintState& s = printState();
  if (!s.device) return;
  std::int32_t start = 0;
  std::int32_t length = 0;
  if (charCount > 0) {
    start = roundedToInt(720.0 / s.tpx - s.offsetX);
    length = s.device->textWidth(std::string(static_cast<std::size_t>(charCount), '='));
  } else {
    start = x > 0 ? unitsAcross(x) : 0;
    length = width > 0 ? unitsAcross(width) : 0;
  }
  const bool dotted = type == 5;
  // The pen already knows it is dotted, so type 5 can share the spacing of type 1.
  if (dotted) type = 1;
  const auto pen = rulePen(dotted);
  // Reads the current line at the time of the call, so rules must be drawn before the line is
  // moved.
  auto rule = [&](int below) {
    const std::int32_t at = s.y + unitsDown(below);
    s.device->drawLine(start, at, start + length, at, pen);
  };
  switch (type) {
    case 0:
      rule(40);
      rule(80);
      s.y += unitsDown(140);
      break;
    case 1:
      rule(180);
      s.y += unitsDown(140);
      break;
    case 2:
      // Here width is no length but the stroke's lower end, counted from the top of the printable
      // area and not from the current line.
      s.device->drawLine(start, s.y + unitsDown(200), start, unitsDown(width), pen);
      s.y += unitsDown(140);
      break;
    case 3:
      rule(40);
      break;
    case 4:
      rule(40);
      rule(80);
      break;
    default:
      break;
  }
}

void PRINTVERTLINE(float fromLine, std::int32_t x, float toLine, std::int32_t halfLines) {
  PrintState& s = printState();
  if (!s.device || s.tpy <= 0) return;
  const double shift = halfLines != 0 ? unitsDown(120.0 * halfLines) : 0;
  // Both ends sit 60 twips, a quarter line, above their grid line. The current line is already in
  // device units, so it takes neither the shift nor the offset.
  const double a = fromLine == 0 ? s.y - 60.0 / s.tpy
                                 : shift + (240.0 * fromLine - 60.0) / s.tpy - s.offsetY;
  const double b = shift + (240.0 * toLine - 60.0) / s.tpy - s.offsetY;
  const std::int32_t at = unitsAcross(x);
  s.device->drawLine(at, roundedToInt(b), at, roundedToInt(a), rulePen());
}

void PRNFILLRECT(std::int32_t xLeft, std::int32_t xRight, std::int32_t height,
                 std::int32_t hatch) {
  PrintState& s = printState();
  if (!s.device || s.tpy <= 0) return;
  // At 2.4 twips a unit, a height of 240 reaches 100 units above the current line.
  s.device->fillRect(unitsAcross(xLeft), roundedToInt(s.y - height / s.tpy), unitsAcross(xRight),
                     s.y, hatch);
}

void PRNPRINTPIC(const brisko::print::Picture& picture, std::int32_t width, std::int32_t height,
                 std::string& text, std::int32_t yTwips) {
  PrintState& s = printState();
  if (height == 0 || !s.device || s.tpx <= 0 || s.tpy <= 0) return;
  if (!s.device->canStretchPictures()) {
    MBPLAINMSG("Cannot print logo");
    return;
  }
  double w = width / s.tpx;
  double h = height / s.tpy;
  const double maxH = 1800 / s.tpy;
  const double maxW = 5760 / s.tpx;
  // Height is cut first, then width; the second cut only shrinks, so both limits hold. A logo of
  // 14400 x 3600 twips becomes 7200 x 1800, then 5760 x 1440.
  if (h > maxH) {
    w = std::round(w * maxH / h);
    h = std::round(maxH);
  }
  if (w > maxW) {
    h = std::round(h * maxW / w);
    w = std::round(maxW);
  }
  const std::int32_t left =
      roundedToInt(720.0 / s.tpx - s.offsetX + s.device->textWidth(text) - w);
  const std::int32_t top = roundedToInt((720.0 - yTwips) / s.tpy - s.offsetY);
  s.device->drawPicture(left, top, roundedToInt(w), roundedToInt(h), picture);
}
