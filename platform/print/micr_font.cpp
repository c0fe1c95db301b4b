#include "platform/print/micr_font.h"

#include <cctype>
#include <cmath>

namespace brisko::print {

namespace {

// Thin strokes are one cell wide; the heavy strokes that let a magnetic reader tell the
// digits apart are two and a half.
constexpr MicrCell k0[] = {{1, 0, 6, 1}, {1, 8, 6, 9}, {1, 0, 2, 9}, {5, 0, 6, 9}};
constexpr MicrCell k1[] = {{2, 0, 4, 1}, {3, 0, 4, 5}, {2, 5, 5, 9}};
constexpr MicrCell k2[] = {{1, 0, 6, 1}, {5, 0, 6, 5}, {1, 4, 6, 5}, {1, 4, 3.5f, 9}, {1, 8, 6, 9}};
constexpr MicrCell k3[] = {{1, 0, 5, 1}, {4, 0, 5, 5}, {2, 4, 6, 5}, {3.5f, 4, 6, 9}, {1, 8, 6, 9}};
constexpr MicrCell k4[] = {{1, 0, 2, 6}, {1, 5, 6, 6}, {3.5f, 2, 6, 9}};
constexpr MicrCell k5[] = {{1, 0, 6, 1}, {1, 0, 2, 5}, {1, 4, 6, 5}, {3.5f, 4, 6, 9}, {1, 8, 6, 9}};
constexpr MicrCell k6[] = {{1, 0, 5, 1}, {1, 0, 2, 5}, {1, 4, 3.5f, 9}, {1, 4, 6, 5}, {5, 4, 6, 9},
                           {1, 8, 6, 9}};
constexpr MicrCell k7[] = {{1, 0, 6, 1}, {5, 0, 6, 4}, {3.5f, 3, 6, 9}};
constexpr MicrCell k8[] = {{1.5f, 0, 5.5f, 1}, {1.5f, 0, 2.5f, 5}, {4.5f, 0, 5.5f, 5}, {1, 4, 6, 5},
                           {1, 4, 3.5f, 9},    {5, 4, 6, 9},       {1, 8, 6, 9}};
constexpr MicrCell k9[] = {{1, 0, 6, 1}, {1, 0, 2, 5}, {5, 0, 6, 5}, {1, 4, 6, 5}, {3.5f, 4, 6, 9}};
// Transit: a full bar with two blocks beside it.
constexpr MicrCell kTransit[] = {{0.5f, 0, 2.5f, 9}, {4, 1, 6.5f, 3.5f}, {4, 5.5f, 6.5f, 8}};
// On-us: two bars over a base.
constexpr MicrCell kOnUs[] = {{0.5f, 0, 2, 6}, {3, 0, 4.5f, 6}, {0.5f, 7, 6.5f, 9}};

constexpr std::span<const MicrCell> kDigits[10] = {k0, k1, k2, k3, k4, k5, k6, k7, k8, k9};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool isMicrFace(std::string_view face) {
  face = trimmed(face);
  if (face.size() != kMicrFace.size()) return false;
  for (std::size_t i = 0; i < face.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(face[i])) !=
        std::tolower(static_cast<unsigned char>(kMicrFace[i]))) {
      return false;
    }
  }
  return true;
}

// At 12 points (an em of 1/6 inch) a character is 0.117 inch high and the pitch 1/8 inch.
int micrCharHeight(int fontHeight) { return static_cast<int>(std::lround(fontHeight * 0.702)); }
int micrPitch(int fontHeight) { return static_cast<int>(std::lround(fontHeight * 0.75)); }

int micrCharWidth(int fontHeight) {
  return static_cast<int>(std::lround(fontHeight * 0.702 * 7 / kMicrGridRows));
}

int micrTextWidth(std::string_view text, int fontHeight) {
  if (text.empty()) return 0;
  return static_cast<int>(text.size() - 1) * micrPitch(fontHeight) + micrCharWidth(fontHeight);
}

std::span<const MicrCell> micrOutline(char c) {
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c == 'D') return kTransit;
  if (c == 'C') return kOnUs;
  return {};
}

}  // namespace brisko::print
