/*
 * Maps font names between what users choose and what is drawn, and turns Symbol text into Unicode.
 * One table serves both directions: drawingFace searches it by the listed name and listedFace by
 * the drawn one, and a name found in neither column passes through unchanged.
 */
#include "platform/print/font_faces.h"

#include <algorithm>
#include <cctype>

#include "runtime/cp1252.h"

namespace brisko::print {

namespace {

struct FacePair {
  std::string_view listed;
  std::string_view drawn;
};

constexpr FacePair kPairs[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

bool sameName(std::string_view a, std::string_view b) {
  // The sizes must match first, since std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The Symbol face's arrows, codes 171 to 175 and 219 to 223, in UTF-8.
constexpr std::string_view kArrows[] = {"\u2194", "\u2190", "\u2191", "\u2192", "\u2193"};
// Both arrow tables run left-right, left, up, right, down, because the code's distance from the
// start of its range is the index.
constexpr std::string_view kDoubleArrows[] = {"\u21D4", "\u21D0", "\u21D1", "\u21D2", "\u21D3"};

}  // namespace

bool isSymbolFace(std::string_view face) { return sameName(face, "Symbol"); }

std::string symbolToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A plain char may be signed and make codes above 127 negative, missing both ranges. Code 174
    // gives index 3, the right arrow.
    const int code = static_cast<unsigned char>(c);
    if (code >= 171 && code <= 175) {
      out += kArrows[code - 171];
    } else if (code >= 219 && code <= 223) {
      out += kDoubleArrows[code - 219];
    } else {
      out += cp1252ToUtf8(std::string_view(&c, 1));
    }
  }
  return out;
}

std::string drawingFace(std::string_view face) {
  if (isSymbolFace(face)) return "DejaVu Sans";
  for (const FacePair& p : kPairs) {
    if (sameName(face, p.listed)) return std::string(p.drawn);
  }
  return std::string(face);
}

std::string listedFace(std::string_view family) {
  for (const FacePair& p : kPairs) {
    if (sameName(family, p.drawn)) return std::string(p.listed);
  }
  return std::string(family);
}

}  // namespace brisko::print
