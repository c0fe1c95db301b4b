// The three faces the suite's layouts are measured in are drawn with their metric-compatible
// stand-ins, so widths on paper stay as designed while users keep seeing the familiar names.
// Each face the suite draws with is drawn with a family named outright, from a package the
// suite installs, that holds every character drawn with it: a name left to the font
// configuration could become another machine's font.
#pragma once

#include <string>
#include <string_view>

namespace brisko::print {

// The family to draw `face` with: "Arial" -> "Liberation Sans", "Courier New" ->
// "Liberation Mono", "Times New Roman" -> "Liberation Serif" (fonts-liberation), "Symbol" ->
// "DejaVu Sans" (fonts-dejavu-core), in any letter case; others as given.
std::string drawingFace(std::string_view face);

// The name users see for an installed family: the reverse of drawingFace.
std::string listedFace(std::string_view family);

// The Symbol face's texts: its codes stand for signs and letters that no font of its encoding
// on Linux draws, so the surface draws the characters they mean (its arrows; other codes as
// Windows-1252), as UTF-8. A font called Symbol that a machine may have (ghostscript's) keeps
// its own encoding and draws other signs for them, so they are drawn in Symbol's drawing face.
bool isSymbolFace(std::string_view face);
std::string symbolToUtf8(std::string_view text);

}  // namespace brisko::print
