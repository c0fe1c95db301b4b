/*
 * Supplies the titles, sizes, paper sources and font entries that printer dialogs offer, mostly
 * chosen by a numeric form type. Fixed-pitch fonts are marked by square brackets in their list
 * entry, and the functions for adding, removing and finding entries share that convention.
 */
#include "library/setup/printer_setup_choices.h"

#include <algorithm>

namespace brisko::setup {

std::string formsGroupTitle(int type) {
  switch (type) {
    case 0: return "Checks / W-2's / W-3's";
    case 2: return "Checks / 1099's";
    case 3: return "Statements / Invoices";
    default: return "";
  }
}

std::string reportsGroupTitle(int type) { return type == 5 ? "Labels" : "Reports"; }

bool showsTopMargin(int type) { return type != 5; }

std::vector<std::string> fontSizes(int type) {
  // Type 0 offers 8, 9 and 10; every other type goes up to 12.
  const int last = type == 0 ? 10 : 12;
  std::vector<std::string> sizes;
  for (int s = 8; s <= last; ++s) sizes.push_back(std::to_string(s));
  return sizes;
}

const std::vector<PaperSource>& paperSources() {
  static const std::vector<PaperSource> sources = {
      {"Auto (Default Bin)", 7}, {"Upper Bin", 1},     {"Lower Bin", 2},
      {"Middle Bin", 3},         {"Manual Feed", 4},   {"Small Format", 9},
      {"Large Format", 10},      {"Large Capacity", 11}, {"Cassette", 14}};
  return sources;
}

const std::vector<std::string>& fontStyles() {
  static const std::vector<std::string> styles = {"Regular", "Italic", "Bold", "Bold Italic"};
  return styles;
}

std::string listedFontItem(const std::string& face, bool fixedPitch) {
  return fixedPitch ? "[" + face + "]" : face;
}

std::string withoutBrackets(const std::string& item) {
  std::string out;
  for (char c : item) {
    // Brackets are dropped wherever they stand, so a face name containing one would lose it too.
    if (c != '[' && c != ']') out += c;
  }
  return out;
}

int fontItemFor(const std::vector<std::string>& items, const std::string& wanted) {
  if (items.empty()) return -1;
  // Tried in order: the plain name, its fixed-pitch entry, then Arial. "Courier New" thus finds
  // "[Courier New]". The comparison is exact, including case, and when all three fail the first
  // item is taken.
  for (const std::string& candidate : {wanted, "[" + wanted + "]", std::string("Arial")}) {
    const auto it = std::find(items.begin(), items.end(), candidate);
    if (it != items.end()) return static_cast<int>(it - items.begin());
  }
  return 0;
}

}  // namespace brisko::setup
