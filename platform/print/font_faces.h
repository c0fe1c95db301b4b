// The three faces the suite's layouts are measured in are drawn with their metric-compatible
// stand-ins, so widths on paper stay as designed while users keep seeing the familiar names.
#pragma once

#include <string>
#include <string_view>

namespace brisko::print {

// The family to draw `face` with: "Arial" -> "Liberation Sans", "Courier New" ->
// "Liberation Mono", "Times New Roman" -> "Liberation Serif" (any letter case); others as given.
std::string drawingFace(std::string_view face);

// The name users see for an installed family: the reverse of drawingFace.
std::string listedFace(std::string_view family);

// The Symbol face's texts: its codes stand for signs and letters that no font of its encoding
// on Linux draws, so the surface draws the characters they mean (its arrows; other codes as
// Windows-1252), as UTF-8.
bool isSymbolFace(std::string_view face);
std::string symbolToUtf8(std::string_view text);

}  // namespace brisko::print
