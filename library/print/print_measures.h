// What callers measure to lay out and break pages, in twips unless said otherwise.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::print {
class PrintSurface;
}

std::int32_t PRNTWPTEXTWIDTH(std::string& text);
// Lines of the current line height left below the current line, and on a whole page.
std::int32_t PRNLINESLEFT();
std::int32_t PRNPAGELINES();
std::int32_t PRNPAGEWIDTH();
std::int32_t PRNTWPLINEHEIGHT();
// The current line from the top of the printable area.
std::int32_t PRNCURRENTTWPYPOS();
std::int32_t PRNGETTWPXOFFSET();
std::int32_t PRNGETTWPYOFFSET();
// Device units per inch down.
std::int32_t PRNRES();
// A report line on this printer and font: how many "=" fit, and the x where an amount column
// ending at the line's end goes.
void PRNSETBORDER(std::int32_t& charsPerLine, std::int32_t& rightEdge);
// The physical offsets of a printer the caller holds.
void GETOFFSETS(const brisko::print::PrintSurface& device, std::int16_t& x, std::int16_t& y);
// Blanks that put a right-aligned amount of len1 characters, after len2 characters already on
// the line, into the text-file column matching x on paper. toFile takes the 720-twip left
// margin off x; a negative amount gets one more, for its closing parenthesis.
std::int16_t PADTOFILESTR(std::int32_t toFile, std::int32_t x, std::int32_t twipsPerChar,
                          std::int32_t len1, std::int32_t len2, std::int32_t negative);

namespace brisko::prn {
// Width of a text in the current font, in device units.
std::int32_t PRNTEXTWIDTH(const std::string& text);
}  // namespace brisko::prn
