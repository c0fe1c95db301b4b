#include "platform/print/font_faces.h"

#include <algorithm>
#include <cctype>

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
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string drawingFace(std::string_view face) {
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
