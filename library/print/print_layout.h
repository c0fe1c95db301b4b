// Positioning and drawing on the current page. Vertical positions are twips from the physical
// top of the page on a grid of 240-twip lines and 120-twip half lines; the current line is
// kept in device units from the top of the printable area. The engine never breaks a page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print/picture.h"

void PRNINCRLINES(std::int32_t n);
// Line `lines` (fractions allowed) plus `halfLines` half lines from the top of the page.
void PRNGOLINE(float lines, std::int32_t halfLines);
// The standard top of a report: 480 twips plus the half lines of top margin.
void PRNSETTOPLOCATION(std::int32_t halfLines);
void PRNSETYPOS(std::int32_t twips);

// Prints the text without its trailing blanks. yMode 0: on the current line; 1: moves the line
// to y first; other: at the top of the printable area, line unchanged. align 0 left edge at x,
// 1 right edge at x, 2 centred on the page (x ignored), 3 decimal: the text ends two character
// widths right of x, a closing ")" standing outside the column. useOffset above 0 measures x
// from the paper's left edge.
void PRNPRINTTEXT(std::int32_t x, std::int32_t y, std::string& text, std::int32_t yMode,
                  std::int32_t align, std::int32_t useOffset);

// Rules under the current line. charCount above 0: as wide as that many "=" from half an inch
// off the paper's edge; otherwise from x, width twips long. type 0 double, moves down 140
// twips; 1 single (5 dotted), moves down; 2 vertical stroke down to the twip position
// `width`, moves down; 3 single close under the text; 4 double; neither moves.
void PRNPRINTLINE(std::int32_t x, std::int32_t width, std::int32_t charCount, std::int32_t type);
// A vertical rule at x between two grid lines, both shifted by the half lines; fromLine 0 is
// the current line.
void PRINTVERTLINE(float fromLine, std::int32_t x, float toLine, std::int32_t halfLines);
// A band from xLeft to xRight reaching `height` twips up from the current line; hatch 0 or less
// light grey, else that hatch style in black.
void PRNFILLRECT(std::int32_t xLeft, std::int32_t xRight, std::int32_t height,
                 std::int32_t hatch);
// A logo width x height twips, cut down to at most 1.25 inches high and 4 inches wide keeping
// its shape, its right edge where `text` printed from the half-inch margin would end, its top
// yTwips above the half-inch line.
void PRNPRINTPIC(const brisko::print::Picture& picture, std::int32_t width, std::int32_t height,
                 std::string& text, std::int32_t yTwips);
