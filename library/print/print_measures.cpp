/*
 * Reports text, page and offset measures in twips, lines or characters without changing the print
 * state. Most functions read what PRNSELECT and PRNPREPARE stored there; GETOFFSETS asks the
 * device it is given, and PADTOFILESTR only calculates.
 */
#include "library/print/print_measures.h"

#include <cmath>

#include "library/print/print_state.h"

using brisko::prn::PrintState;
using brisko::prn::printState;
using brisko::prn::twipsAcross;
using brisko::prn::twipsDown;

std::int32_t brisko::prn::PRNTEXTWIDTH(const std::string& text) {
  const PrintState& s = printState();
  return s.device ? s.device->textWidth(text) : 0;
}

std::int32_t PRNTWPTEXTWIDTH(std::string& text) {
  return twipsAcross(brisko::prn::PRNTEXTWIDTH(text));
}

std::int32_t PRNLINESLEFT() {
  const PrintState& s = printState();
  if (!s.device || s.lineHeight <= 0) return 0;
  // Drops a partly fitting line: 50 units left at a line height of 100 give 0. Far enough past the
  // bottom the result is negative, so test for 0 or less.
  return (s.device->printableHeight() - s.y) / s.lineHeight;
}

std::int32_t PRNPAGELINES() {
  const PrintState& s = printState();
  if (!s.device || s.lineHeight <= 0) return 0;
  return s.device->printableHeight() / s.lineHeight;
}

std::int32_t PRNPAGEWIDTH() {
  const PrintState& s = printState();
  return s.device ? twipsAcross(s.device->printableWidth()) : 0;
}

std::int32_t PRNTWPLINEHEIGHT() { return twipsDown(printState().lineHeight); }
std::int32_t PRNCURRENTTWPYPOS() { return twipsDown(printState().y); }
std::int32_t PRNGETTWPXOFFSET() { return twipsAcross(printState().offsetX); }
std::int32_t PRNGETTWPYOFFSET() { return twipsDown(printState().offsetY); }

std::int32_t PRNRES() {
  // The same as 1440 / tpy, the vertical dots per inch: 2.4 gives 600.
  const PrintState& s = printState();
  return s.tpy > 0 ? static_cast<std::int32_t>(std::lround(240.0 / s.tpy * 6)) : 0;
}

void PRNSETBORDER(std::int32_t& charsPerLine, std::int32_t& rightEdge) {
  std::int32_t available = PRNPAGEWIDTH() - 1008;
  // Without a device the width is 0, which makes this -1008, so the fixed width is used.
  if (available > 10872 || available < 0) available = 10872;
  std::string rule = "=";
  const std::int32_t ruleWidth = PRNTWPTEXTWIDTH(rule);
  charsPerLine = ruleWidth > 0 ? available / ruleWidth : 0;
  std::string twoDigits = "00";
  std::string line(static_cast<std::size_t>(std::max(charsPerLine, 0)), '=');
  // Takes off two digits because decimal alignment in PRNPRINTTEXT ends text two character widths
  // right of x; amounts placed here end flush with a rule starting at 720.
  rightEdge = 720 - PRNTWPTEXTWIDTH(twoDigits) + PRNTWPTEXTWIDTH(line);
}

void GETOFFSETS(const brisko::print::PrintSurface& device, std::int16_t& x, std::int16_t& y) {
  const double tpx = brisko::prn::twipsPerUnit(device.dpiX());
  const double tpy = brisko::prn::twipsPerUnit(device.dpiY());
  x = static_cast<std::int16_t>(std::lround(device.offsetX() * tpx));
  y = static_cast<std::int16_t>(std::lround(device.offsetY() * tpy));
}

std::int16_t PADTOFILESTR(std::int32_t toFile, std::int32_t x, std::int32_t twipsPerChar,
                          std::int32_t len1, std::int32_t len2, std::int32_t negative) {
  if (toFile != 0) x -= 720;
  // To a file, x 5040 at 120 twips a character gives 36; lengths 10 and 5 leave 36 - 15 + 3 = 24
  // blanks, or 25 when negative.
  std::int32_t n = (twipsPerChar > 0 ? x / twipsPerChar : 0) - len1 - len2 + 3;
  if (n < 0) n = 0;
  if (negative != 0) ++n;
  return static_cast<std::int16_t>(n);
}
