// This program's marker. The numbers are given by the build; the text is made at compile time
// so that it stands whole in the program file, where the menu looks for it.
#include <array>

#include "platform/system/version_marker.h"

namespace brisko::system {

namespace {

constexpr std::size_t kMarkerSize = 64;

constexpr void appendNumber(std::array<char, kMarkerSize>& text, std::size_t& at, int n) {
  char digits[10] = {};
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && count < 10);
  while (count > 0) text[at++] = digits[--count];
}

constexpr void appendText(std::array<char, kMarkerSize>& text, std::size_t& at, std::string_view part) {
  for (char c : part) text[at++] = c;
}

constexpr std::array<char, kMarkerSize> markerText(int major, int minor, int revision) {
  std::array<char, kMarkerSize> text{};
  std::size_t at = 0;
  appendText(text, at, kVersionMarkerPrefix);
  appendNumber(text, at, major);
  appendText(text, at, ".");
  appendNumber(text, at, minor);
  appendText(text, at, " revision ");
  appendNumber(text, at, revision);
  return text;
}

}  // namespace

}  // namespace brisko::system

// Kept by the compiler and, through the link option of brisko_version, by the linker, even in
// a program that never reads its own version.
extern "C" __attribute__((used)) const std::array<char, brisko::system::kMarkerSize> brisko_version_marker =
    brisko::system::markerText(BRISKO_VERSION_MAJOR, BRISKO_VERSION_MINOR, BRISKO_REVISION);

namespace brisko::system {

ProgramVersionNumbers builtVersion() {
  return parseVersionMarker(std::string_view(brisko_version_marker.data())).value_or(ProgramVersionNumbers{});
}

}  // namespace brisko::system
