// The E-13B characters of a check's MICR line. No MICR font ships on Linux, so every surface
// draws them itself from outlines when a job selects the face "Brisko": the digits draw the
// E-13B digits, "D" the transit symbol and "C" the on-us symbol; a blank and any other
// character draw nothing but still take their place.
//
// Outlines are rectangles on the E-13B design grid of 0.013 inch cells: a character is nine
// cells high (0.117 inch at 12 points) and at most seven wide, and characters stand at the
// standard pitch of eight to the inch (at 12 points).
#pragma once

#include <span>
#include <string_view>

namespace brisko::print {

inline constexpr std::string_view kMicrFace = "Brisko";

// Whether `face` is the MICR face (any letter case, blanks around it ignored).
bool isMicrFace(std::string_view face);

// Metrics at a font whose em is `fontHeight` device units (12 points = 1/6 inch).
int micrCharHeight(int fontHeight);  // 0.702 em
int micrCharWidth(int fontHeight);   // the seven columns of a character's cell
int micrPitch(int fontHeight);       // 0.75 em, from one character to the next
// What a text covers: from its first character's left edge to its last cell's right edge,
// so characters printed one by one at the pitch keep their gaps.
int micrTextWidth(std::string_view text, int fontHeight);

// One rectangle of an outline, in grid cells from the top left of the character.
struct MicrCell {
  float left, top, right, bottom;
};
inline constexpr int kMicrGridRows = 9;

// The outline of `c`; empty for characters without a shape.
std::span<const MicrCell> micrOutline(char c);

}  // namespace brisko::print
